/*
 * Starts the shakes and the error sound together, waits, then swaps the play ground for the score
 * panel, skipping objects that are absent.
 */
#include "games/action/common/GameOverSequence.h"

#include "games/common/GameOverHandOver.h"
#include "games/common/GameServices.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace action {

// Taken by value, so the coroutine owns its copy and the caller's steps may go away during the
// pause.
eng::FrameTask RunGameOverSequence(GameOverSteps steps) {
    if (eng::Object* cam = steps.camera.get()) {
        const auto& s = steps.shake;
        eng::ShakePosition(*cam, steps.shakeSeconds, s.strength, s.vibrato, s.randomness,
                           s.snapping, s.fadeOut);
    }
    if (eng::Object* play = steps.canvasPlay.get())
        if (auto* rt = play->get<eng::RectTransform>())
            eng::ui::ShakeAnchorPos(*rt, steps.shakeSeconds, steps.shake);
    gamekit::PlayError();
    co_await eng::Seconds(steps.pauseSeconds);
    if (eng::Object* ground = steps.playGround.get()) ground->SetActive(false);
    gamekit::ShowGameOverPanel(steps.score);
}

}  // namespace action
