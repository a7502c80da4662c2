/*
 * Runs the round game from loading to game over. After the one-time setup, MakeANewGame resets the
 * state and shows the pre-game panel, and ClickStartGame starts the timer, the slots' checking and
 * the first spin. From then on OnUpdate judges each accepted tap by comparing _CurrentPointingID,
 * written by the slots' triggers, with currentMemOrder, the member asked for. A hit runs
 * RunSuccess, which may enlarge the ring before spinning again; a miss or the timer leads to
 * MakeGameOver. The ring, the names and the pictures all depend on rdArray, whose first
 * currentAmount entries are the members now on the ring.
 */
#include "games/action/round/GameRoundControl.h"

#include <algorithm>

#include "core/MyUtilities.h"
#include "core/OverlayFace.h"
#include "core/RandomizeGlobal.h"
#include "core/TimerControl.h"
#include "games/action/round/GameRoundCharacter.h"
#include "games/common/GameOverHandOver.h"
#include "games/common/GameServices.h"
#include "games/common/GroupContent.h"
#include "games/common/SceneStart.h"
#include "games/common/TimedPlay.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Tween.h"
#include "platform/ui/TextLabel.h"

using namespace eng;

namespace {
// Member names are shown in capitals; names outside ASCII keep their letters as they are.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}
}  // namespace

void GameRoundControl::OnStart() {
    StartTask(RunSceneStart());
}

GameRoundCharacter* GameRoundControl::Slot(size_t i) const {
    return i < _Characters.size() && _Characters[i] ? _Characters[i]->get<GameRoundCharacter>()
                                                    : nullptr;
}

FrameTask GameRoundControl::RunSceneStart() {
    const std::vector<Object*> screens{_Pregame, _PlayUI};
    co_await gamekit::BeginSceneStart(screens, _Loading);

    engine().service<PhysicsWorld>().SetGravity({0, 0});
    _MemsAvatars = gamekit::TakeGroupContent(engine()).avatars;
    const int n = int(_MemsAvatars.size());
    // The entries index both _MemsAvatars and _NamesOfMember, so all three must cover the same n
    // members.
    rdArray = RandomizeGlobal::CreatAnSimpleIntArray(n, false);
    _NamesOfMember = gamekit::GroupMemberNames(engine(), n);
    _AmountMaximum = n;

    gamekit::RegisterWithGameOver(object());
    if (theTimer) theTimer->theControl = object().ref();
    MakeANewGame();
}

void GameRoundControl::MakeANewGame() {
    gamekit::ShowOnly({_Pregame, _PlayUI, _Loading}, {});
    gamekit::ShowOverlayElements(
        {OverlayFace::_UINameGroupHomeHeader, OverlayFace::_UINameScoreGroup});

    // A group of fewer members than the ring's minimum fills the ring with what it has.
    currentAmount = std::min(_AmountMinimum, _AmountMaximum);
    theSCORE = 0;
    _FORCE_Current = _FORCE_Ori;
    // The last game may have ended by time with both still coasting: start from rest.
    StopBodies();
    // A game that ends while the ring is shrinking for a new member never reaches the step that
    // grows it back, so the scale is restored here.
    if (_MemGroup) {
        _MemGroup->localScale = {1, 1};
        _MemGroup->localRotation = 0;
    }
    // Spokes count from 0 degrees, so with three members at 0, 120 and 240 the hand starts midway
    // between two of them, 60 degrees from each.
    if (_ClockCircle) _ClockCircle->localRotation = 180;

    RemixCharacter();
    OrderAMember();
    ArrangeMemsCircle();

    if (theTimer) theTimer->MyDisplayReset(totalTime);
    gamekit::ShowScoreHeader(0);
    gamekit::ShowOnly({}, {_Pregame, _PlayUI});
}

// Shuffles the whole group, then gives slot i the member rdArray[i]. With eight members and six
// slots, the last two entries have no slot, and a later shuffle can bring them in. Whoever calls
// this must also call OrderAMember afterwards, since the member asked for may have left the ring's
// part of the array.
void GameRoundControl::RemixCharacter() {
    rdArray = RandomizeGlobal::ShuffleInt(rdArray, 2);
    for (size_t i = 0; i < size_t(_AmountMaximum) && i < _Characters.size(); ++i)
        if (GameRoundCharacter* slot = Slot(i))
            slot->SetMeUp(rdArray[i], _MemsAvatars[size_t(rdArray[i])]);
}

void GameRoundControl::OrderAMember() {
    // With an empty group there is no entry to draw, and the label keeps its text.
    if (currentAmount <= 0) return;
    // Draws only from the entries whose spokes are active, so the member named can be found on the
    // ring. The same member may come up twice running.
    const int k = engine().random().Range(0, currentAmount);
    currentMemOrder = rdArray[size_t(k)];
    if (_OrderText) _OrderText->text = Upper(_NamesOfMember[size_t(currentMemOrder)]);
}

void GameRoundControl::ArrangeMemsCircle() {
    for (Object* spoke : _MemCircles)
        if (spoke) spoke->SetActive(false);
    for (size_t i = 0; i < size_t(currentAmount) && i < _MemCircles.size(); ++i) {
        if (Object* spoke = _MemCircles[i]) {
            spoke->SetActive(true);
            // Spreads the active spokes evenly: four members stand at 0, 90, 180 and 270 degrees.
            spoke->localRotation = 360.0f / float(currentAmount) * float(i);
        }
    }
}

void GameRoundControl::ClickStartGame() {
    if (_Pregame) _Pregame->SetActive(false);
    if (theTimer) theTimer->StartCountDown(totalTime);
    SetChecking(true);
    canTap = true;
    wePlaying = true;
    RotateThem();
}

void GameRoundControl::SetChecking(bool on) {
    for (size_t i = 0; i < _Characters.size(); ++i)
        if (GameRoundCharacter* slot = Slot(i)) slot->needChecking = on;
}

// Kicks the ring and the hand in opposite directions with separately drawn strengths. At the
// opening force of 90 and a spread of 15, each lies between 75 and 105. The torque adds to
// whatever spin a body has, so callers bring both to rest first.
void GameRoundControl::RotateThem() {
    Random& r = engine().random();
    const float a = r.Range(_FORCE_Current - _FORCE_Vari, _FORCE_Current + _FORCE_Vari);
    const float b = r.Range(_FORCE_Current - _FORCE_Vari, _FORCE_Current + _FORCE_Vari);
    if (_BodyMems) _BodyMems->AddTorque(clWise ? a : -a);
    if (_BodyClock) _BodyClock->AddTorque(clWise ? -b : b);
}

void GameRoundControl::StopBodies() {
    for (RigidBody2D* body : {_BodyMems, _BodyClock})
        if (body) body->SetAngularVelocity(0);
}

void GameRoundControl::OnUpdate() {
    if (!wePlaying || !engine().input().pointerPressed()) return;
    if (!canTap) return;
    // Closes the tap window until RunSuccess opens it again, so a quick second tap can't be judged
    // against the same pointing.
    canTap = false;
    StopBodies();
    if (_CurrentPointingID == currentMemOrder) {
        gamekit::PlayCorrect();
        // The handle is kept so that MakeGameOver can stop this sequence if time runs out during
        // its wait.
        success_ = StartTask(RunSuccess());
    } else {
        gamekit::PlayError();
        if (theTimer) theTimer->onPause();
        MakeGameOver();
    }
}

// Scores the hit and prepares the next spin. Only a hit that adds a member waits; any other goes
// straight on to the kick.
FrameTask GameRoundControl::RunSuccess() {
    theSCORE += 1;
    if (_OrderText) gamekit::PunchScale(_OrderText->object(), 2 * fxTime);
    gamekit::ShowScoreHeader(theSCORE);

    const bool joins = theSCORE == 2 || theSCORE == 4 || theSCORE == 7;
    // Three joins take the ring from three members to six, the number of slots the scene builds. A
    // group of four stops growing after the first, and a group of three or fewer never grows.
    if (currentAmount < _AmountMaximum && joins) {
        SetChecking(false);
        // The slots vanish with the ring and their exits go unheard: the hand is over none.
        _CurrentPointingID = kPointingNone;
        currentAmount += 1;
        if (_MemGroup) ScaleTo(*_MemGroup, 0.0f, fxTime);
        RemixCharacter();
        ArrangeMemsCircle();
        co_await Seconds(fxTime);
        if (_MemGroup) ScaleTo(*_MemGroup, 1.0f, fxTime);
        // Nothing waits for the ring to finish growing: checking, taps and the next spin resume
        // while it scales back up.
        SetChecking(true);
    }

    canTap = true;
    // Raised before RotateThem so that the next kick already uses it. From 90, eighteen hits bring
    // it to 180, where it stays.
    if (_FORCE_Current < _FORCE_Max) _FORCE_Current += 5;
    if (MyUtilities::ChanceByPercentage(50, engine().random())) clWise = !clWise;
    RotateThem();
    OrderAMember();
}

void GameRoundControl::onTimeUp() {
    MakeGameOver();
}

void GameRoundControl::MakeGameOver() {
    if (!wePlaying) return;  // a wrong tap and the time running out in one frame end it once
    canTap = false;
    wePlaying = false;
    // A member-count change still waiting would spin the ring again under the panel.
    success_.Stop();
    // Comes after the stop, so the sequence can't start another tween once these are finished.
    gamekit::CompleteAllTweens(engine());
    ++gamesOver_;
    StartTask(RunGameOver());
}

FrameTask GameRoundControl::RunGameOver() {
    co_await Seconds(0.5f);
    gamekit::EndOnGameOverPanel(_PlayUI, theSCORE);
}
