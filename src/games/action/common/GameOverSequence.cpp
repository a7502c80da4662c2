#include "games/action/common/GameOverSequence.h"

#include "games/action/common/ActionShared.h"

namespace action {

eng::FrameTask RunGameOverSequence(GameOverSteps steps) {
    if (eng::Object* cam = steps.camera.get()) {
        const auto& s = steps.shake;
        eng::ShakePosition(*cam, steps.shakeSeconds, s.strength, s.vibrato, s.randomness,
                           s.snapping, s.fadeOut);
    }
    PlayError();
    co_await eng::Seconds(steps.pauseSeconds);
    if (eng::Object* ground = steps.playGround.get()) ground->SetActive(false);
    ShowGameOverPanel(steps.score);
}

}  // namespace action
