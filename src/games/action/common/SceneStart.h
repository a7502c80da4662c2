#pragma once
// The first steps of every action game's scene-start task: hide the game's screens and the
// overlay's elements, show the loading view and wait one frame, so the loading view is drawn
// before the heavier set-up that follows.
//
//   eng::FrameTask MyGame::RunSceneStart() {
//       co_await action::BeginSceneStart({_Pregame, _PlayGround}, _Loading);
//       ...   // pools, relays, CallSetUp, MakeANewGame
//   }
#include <vector>

#include "platform/scene/FrameTask.h"
#include "platform/scene/Object.h"

namespace action {

// Screens that are gone by the time the task resumes are skipped.
eng::FrameTask BeginSceneStart(std::vector<eng::ObjRef> screens, eng::ObjRef loading);

// Hides every given screen, then shows the ones named in `show` (nulls are skipped).
void ShowOnly(const std::vector<eng::Object*>& screens, const std::vector<eng::Object*>& show);

}  // namespace action
