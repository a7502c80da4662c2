#pragma once
// The first steps of every game's scene-start task: hide the game's screens and the overlay's
// elements, show the loading view and wait one frame, so the loading view is drawn before the
// heavier set-up that follows (content, pools, the game-over registration, the start screen).
//
//   eng::FrameTask MyGame::RunSceneStart() {
//       const std::vector<eng::Object*> screens{_Pregame, _PlayUI};  // g++ 12: not a braced
//       co_await gamekit::BeginSceneStart(screens, _Loading);         // list in a co_await
//       const gamekit::GroupContent content = gamekit::TakeGroupContent(engine());
//       ...   // pools, relays
//       gamekit::RegisterWithGameOver(object());
//       MakeANewGame();   // shows the start screen
//   }
#include <vector>

#include "platform/scene/FrameTask.h"
#include "platform/scene/Object.h"

namespace gamekit {

// Screens (and a loading view) that are gone by the time the task resumes are skipped; null
// entries are ignored.
eng::FrameTask BeginSceneStart(const std::vector<eng::Object*>& screens, eng::Object* loading);

// Hides every given screen, then shows the ones named in `show` (nulls are skipped).
void ShowOnly(const std::vector<eng::Object*>& screens, const std::vector<eng::Object*>& show);

}  // namespace gamekit
