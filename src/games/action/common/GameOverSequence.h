#pragma once
// The end of a lost action game: the camera shakes, the error sound plays, and after a pause
// the play ground goes and the game-over panel opens with the score. The game stops its own
// play (its playing flag) before starting this.
#include "platform/scene/FrameTask.h"
#include "platform/scene/Object.h"
#include "platform/scene/Tween.h"

namespace action {

struct GameOverSteps {
    eng::ObjRef camera;  // shaken in place; may be absent
    // A game laid out on a canvas has no camera over its play: this UI object (its anchored
    // position) is shaken instead, by shake.strength canvas units. May be absent.
    eng::ObjRef canvasPlay;
    float shakeSeconds = 0.4f;
    eng::ShakeSettings shake{0.4f, 10, 90, false, true};
    float pauseSeconds = 1.0f;  // from the shake's start to the panel
    eng::ObjRef playGround;     // hidden when the panel opens
    int score = 0;
};

eng::FrameTask RunGameOverSequence(GameOverSteps steps);

}  // namespace action
