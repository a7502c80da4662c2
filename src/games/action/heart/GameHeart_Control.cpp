/*
 * Runs a timed picking game as a loop. CreatAQuestion fills _ChosenIDs, correct picks remove
 * entries, and emptying the list starts RunPick, which scores, pauses and builds the next
 * question. canTap closes the input during that pause and once time is up. The countdown waits
 * until the first question is solved, and the score alone sets how hard each question is.
 */
#include "games/action/heart/GameHeart_Control.h"

#include <algorithm>

#include "core/LiteMove_RotateFull.h"
#include "core/OverlayFace.h"
#include "core/RandomizeGlobal.h"
#include "core/TimerControl.h"
#include "games/common/GameOverHandOver.h"
#include "games/common/GameServices.h"
#include "games/common/GroupContent.h"
#include "games/common/SceneStart.h"
#include "games/common/TimedPlay.h"
#include "platform/scene/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

using namespace eng;

namespace {
// Seconds: the shake of a heart or of the countdown, and the rest after a solved question.
constexpr float kShake = 0.3f;
constexpr float kNextQuestionPause = 0.3f;
constexpr float kBoardTurn = 0.2f;

void Show(Object* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void GameHeart_Control::OnStart() {
    StartTask(RunSceneStart());
}

FrameTask GameHeart_Control::RunSceneStart() {
    const std::vector<Object*> screens{_Instruction, _PlayUI};
    co_await gamekit::BeginSceneStart(screens, _Loading);

    _MemsAvatars = gamekit::TakeGroupContent(engine()).avatars;
    // These are indices into _MemsAvatars, so the avatars must be taken first and the list must
    // keep one entry for each.
    rdArray = RandomizeGlobal::CreatAnSimpleIntArray(int(_MemsAvatars.size()), false);
    gamekit::RegisterWithGameOver(object());
    if (theTimer) theTimer->theControl = object().ref();
    MakeANewGame();
}

void GameHeart_Control::MakeANewGame() {
    // A RunPick still in its pause would add a point and a question to the new game.
    pick_.Stop();
    gamekit::ShowOnly({_Instruction, _PlayUI, _Loading}, {});
    gamekit::ShowOverlayElements(
        {OverlayFace::_UINameGroupHomeHeader, OverlayFace::_UINameScoreGroup});

    _SCORE = 0;
    _AvaChangeCount = 0;
    rdArray = RandomizeGlobal::ShuffleInt(rdArray, 2);
    if (LiteMove_RotateFull* board = _RotatingScript) {
        board->_ENABLE = false;
        board->_VariDirection = false;
        // The last game may have left the board turned; questions below a score of 4 do not touch
        // it, so it has to be stopped and levelled here.
        board->SetMyAngle(0);
    }
    _NAngle = 0;

    if (theTimer) theTimer->MyDisplayReset(totalTime);
    gamekit::ShowScoreHeader(_SCORE);
    gamekit::ShowOnly({}, {_PlayUI, _Instruction});
    CreatAQuestion();
}

// Difficulty grows in steps of the score: one heart at 0 and 1, two at 2 and 3, then two or three
// on a turning board. The steps from 7 and 10 build on the earlier ones, so at 10 the board also
// keeps _VariDirection.
void GameHeart_Control::CreatAQuestion() {
    Random& random = engine().random();
    const int s = _SCORE;
    if (s <= 1) {
        _HAmount = 1;
    } else if (s <= 3) {
        _HAmount = 2;
    } else {
        // The upper end is excluded, as in the index draw below, so this gives 2 or 3.
        _HAmount = random.Range(2, 4);
        _RAngle = {-0.2f, -0.1f, 0.1f, 0.2f};
        if (s >= 7) {
            _RAngle = {-0.3f, -0.2f, -0.1f, 0.1f, 0.2f, 0.3f};
            _NAngle = random.Range(-60.0f, 60.0f);
            if (_RotatingScript) _RotatingScript->_VariDirection = true;
        }
        if (s >= 10) {
            // Replaces the list set for 7 and above, dropping the slow 0.1 turns, while the
            // starting angle may now be anywhere in the circle.
            _RAngle = {-0.2f, -0.3f, 0.3f, 0.2f};
            _NAngle = random.Range(0.0f, 360.0f);
        }
        if (LiteMove_RotateFull* board = _RotatingScript) {
            // At scores 4 to 6 _NAngle is still 0, so each question brings the board back upright
            // before it turns on.
            LocalRotateTo(board->object(), _NAngle, kBoardTurn, RotateMode::Shortest);
            board->rAngle = _RAngle[size_t(random.Range(0, int(_RAngle.size())))];
            board->_ENABLE = true;
        }
    }

    _ChosenIDs.clear();
    const std::vector<int> order = RandomizeGlobal::ShuffleInt(
        RandomizeGlobal::CreatAnSimpleIntArray(int(_SampleHearts.size()), false), 2);
    for (Object* h : _SampleHearts) Show(h, false);
    for (Object* h : _PLHearts) Show(h, false);
    for (Button* b : _BTNHeartPicker)
        if (b) b->interactable = true;
    // The second test caps the hearts at the number of places, so order is not read past its end.
    for (int k = 0; k < _HAmount && k < int(order.size()); ++k) {
        const int id = order[size_t(k)];
        _ChosenIDs.push_back(id);
        if (Object* heart = _SampleHearts[size_t(id)]) {
            heart->SetActive(true);
            gamekit::PunchScale(*heart, kShake);
        }
    }
    ChangeTheAvatar();
    canTap = true;
}

void GameHeart_Control::ChangeTheAvatar() {
    if (rdArray.empty()) return;
    currentMember_ = rdArray[size_t(_AvaChangeCount)];
    for (Image* img : _CAvatars)
        if (img) img->picture = _MemsAvatars[size_t(currentMember_)];
    // Wraps after the last member: with 5 avatars the index runs 0 to 4 and then starts again at
    // 0. The early return on an empty list also keeps this from dividing by zero.
    _AvaChangeCount = (_AvaChangeCount + 1) % int(_MemsAvatars.size());
}

void GameHeart_Control::UserPickAHeart(int hID) {
    // An empty list means the question is solved and the next is not built yet, so a tap then is
    // ignored, not counted as a miss.
    if (!canTap || _ChosenIDs.empty()) return;
    auto it = std::find(_ChosenIDs.begin(), _ChosenIDs.end(), hID);
    if (it == _ChosenIDs.end()) {
        gamekit::PlayWrong();
        // The tutorial is free; afterwards a miss costs time, and may end the game.
        if (_SCORE > 0 && theTimer) {
            theTimer->penaltyTime(penaltySeconds);
            // Read after the penalty, which may have ended the countdown; the shake is then
            // skipped.
            if (theTimer->counting && theTimer->txtCount)
                gamekit::PunchScale(theTimer->txtCount->object(), kShake);
        }
        return;
    }
    _ChosenIDs.erase(it);
    gamekit::PlayCorrect();
    if (size_t(hID) < _PLHearts.size() && _PLHearts[size_t(hID)]) {
        _PLHearts[size_t(hID)]->SetActive(true);
        gamekit::PunchScale(*_PLHearts[size_t(hID)], kShake);
    }
    // A found place has left _ChosenIDs, so a second tap on it would count as a miss if its button
    // stayed active.
    if (size_t(hID) < _BTNHeartPicker.size() && _BTNHeartPicker[size_t(hID)])
        _BTNHeartPicker[size_t(hID)]->interactable = false;
    if (_ChosenIDs.empty()) pick_ = StartTask(RunPick());
}

FrameTask GameHeart_Control::RunPick() {
    // Raised before CreatAQuestion, which reads it to choose the difficulty.
    _SCORE += 1;
    gamekit::ShowScoreHeader(_SCORE);
    canTap = false;
    co_await Seconds(kNextQuestionPause);
    CreatAQuestion();
    // True once a game, after the tutorial. The clock starts when the second question is already
    // up, so the pause costs no time.
    if (_SCORE == 1) {
        if (theTimer) theTimer->StartCountDown(totalTime);
        Show(_Instruction, false);
    }
}

void GameHeart_Control::onTimeUp() {
    canTap = false;
    // A question still waiting to come would open under the panel.
    pick_.Stop();
    // Jumps running shakes and turns to their end values, so nothing stays half scaled behind the
    // panel.
    gamekit::CompleteAllTweens(engine());
    ++gamesOver_;
    gamekit::EndOnGameOverPanel(_PlayUI, _SCORE);
}
