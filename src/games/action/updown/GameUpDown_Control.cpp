/*
 * Runs a one-tap game in which the character flies up and down, collecting a coin while monsters
 * cross from the sides. RunSceneStart finds the components, sets the name filters of the triggers
 * and fills the monster pool once; MakeANewGame then resets everything for each game. A press on
 * the pre-game panel leads to StartPlaying, and later presses reverse the flight. CoinCollected
 * raises the score, which in turn picks the spawner's tier, while YouFailed ends the game.
 * _ImPlaying gates taps, spawning and failure, and game_ tells one game's spawner from the next.
 */
#include "games/action/updown/GameUpDown_Control.h"

#include "core/LiteMoveUI_Path.h"
#include "core/MyTRIGGER2D.h"
#include "core/MyUtilities.h"
#include "core/OverlayFace.h"
#include "games/action/common/GameOverSequence.h"
#include "games/common/GameOverHandOver.h"
#include "games/common/GameServices.h"
#include "games/common/GroupContent.h"
#include "games/common/SceneStart.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

using namespace eng;

namespace {
// Longer than any wait TierFor gives, so the player has a moment before the first monster.
constexpr float kFirstSpawnWait = 1;
constexpr float kShrinkSeconds = 0.4f;
constexpr float kGameOverPause = 1.2f;
// The play ground shakes by the share of the screen a 0.4 shake moves a camera 10 units tall:
// 0.4 / 10 of the canvas's 1920 units.
constexpr float kShakeCanvasUnits = 0.4f / 10 * 1920;
}  // namespace

// Tests the highest threshold first, so the first match is the right tier. A score of 7 fails 15
// and 10 and passes 5: waits of 0.4 to 0.6 seconds and speeds of 340 to 370.
GameUpDown_Control::SpawnTier GameUpDown_Control::TierFor(int score) {
    if (score >= 15) return {0.2f, 0.4f, 380, 420};
    if (score >= 10) return {0.3f, 0.5f, 360, 400};
    if (score >= 5) return {0.4f, 0.6f, 340, 370};
    return {0.5f, 0.7f, 320, 350};
}

void GameUpDown_Control::OnStart() {
    StartTask(RunSceneStart());
}

FrameTask GameUpDown_Control::RunSceneStart() {
    // A named list: g++ 12 cannot keep a braced list's array alive across a co_await.
    const std::vector<Object*> screens{_Pregame, _PlayGround};
    co_await gamekit::BeginSceneStart(screens, _Loading);
    engine().service<PhysicsWorld>().SetGravity({0, 0});

    _MemsAvatars = gamekit::GroupAvatars(engine());
    if (_CScaler) _SCR_Width = MyUtilities::GetUIScreenSize(*_CScaler).x;

    if (_CHA_OBJ) {
        // The triggers match by name, so the names set here and on the pooled monsters must agree
        // with the filters: the character's trigger looks for obstacles, the coin's for the
        // character.
        _CHA_OBJ->SetName(_NForCharacter);
        _CHA_Tran = _CHA_OBJ->get<RectTransform>();
        _CHA_Bodie = _CHA_OBJ->get<RigidBody2D>();
        _CHA_Trigger = _CHA_OBJ->get<MyTRIGGER2D>();
        if (_CHA_Trigger) {
            _CHA_Trigger->_MyTargetCheckType = MyTRIGGER2D::CheckTargetType::ByName;
            _CHA_Trigger->_MatchedNames = {_NForObstacle};
        }
    }
    if (_COIN_OBject) _COIN_Rect = _COIN_OBject->get<RectTransform>();
    if (_COIN_Trigger) {
        _COIN_Trigger->_MyTargetCheckType = MyTRIGGER2D::CheckTargetType::ByName;
        _COIN_Trigger->_MatchedNames = {_NForCharacter};
    }

    _PoolObs.clear();
    if (_PRFPbstacle && _OContainer)
        for (int i = 0; i < _PoolAmountPreload; ++i) {
            Object& monster = engine().Instantiate(_PRFPbstacle, _OContainer);
            monster.SetName(_NForObstacle);
            // Inactive means free: the spawner takes a monster only while it is switched off.
            monster.SetActive(false);
            _PoolObs.push_back(&monster);
        }

    gamekit::RegisterWithGameOver(object(), "MakeANewGame");
    MakeANewGame();
}

void GameUpDown_Control::MakeANewGame() {
    // Retires any spawner still waiting from an earlier game. _ImPlaying alone would not do,
    // because it may be true again by the time that spawner wakes.
    ++game_;
    _SCORE = 0;
    _ImPlaying = false;
    _GoingUp = true;

    if (_CHA_Avatar) _CHA_Avatar->picture = gamekit::RandomAvatar(_MemsAvatars, engine());
    if (_CHA_Bodie) {
        _CHA_Bodie->SetVelocity({0, 0});
        // Held still until StartPlaying makes the body dynamic again.
        _CHA_Bodie->SetKinematic(true);
    }
    if (_CHA_Tran) {
        // A size tween left running from StartPlaying would overwrite the size restored below.
        KillTweens(_CHA_Tran->object());
        _CHA_Tran->SetAnchoredPosition({0, 0});
        _CHA_Tran->SetSizeDelta(_ChaSize_Ori);
    }
    // Both triggers stay off on the pre-game panel, so moving the character and the coin into
    // place can't count as a touch.
    if (_CHA_Trigger) _CHA_Trigger->_ENABLE = false;

    _FORCE_Current = _FORCE_Ori;
    _TargetPostion = {0, yForTheCoin};
    if (_COIN_Rect) _COIN_Rect->SetAnchoredPosition(_TargetPostion);
    if (_COIN_Trigger) _COIN_Trigger->_ENABLE = false;

    gamekit::ShowOnly({_Pregame, _PlayGround, _Loading}, {});
    // Monsters from the last game were only halted where they stood; switching them off clears the
    // field and returns them to the pool.
    for (Object* monster : _PoolObs) monster->SetActive(false);
    gamekit::ShowOnly({}, {_Pregame, _PlayGround});
    // The running score shows under the header: the coins are the whole game.
    gamekit::ShowOverlayElements(
        {OverlayFace::_UINameGroupHomeHeader, OverlayFace::_UINameScoreGroup});
    gamekit::ShowScoreHeader(0);
}

void GameUpDown_Control::OnUpdate() {
    if (!engine().input().pointerPressed()) return;
    if (_ImPlaying && _PlayGround && _PlayGround->activeSelf()) {
        _GoingUp = !_GoingUp;
        PushTheCharacter();
    } else if (!_ImPlaying && _Pregame && _Pregame->activeSelf()) {
        StartPlaying();
    }
}

// Relies on the caller having checked _Pregame. The body turns dynamic before the push that has to
// move it, and _ImPlaying is set before the spawner starts, since the spawner ends when it finds
// the flag false.
void GameUpDown_Control::StartPlaying() {
    _Pregame->SetActive(false);
    if (_COIN_Trigger) _COIN_Trigger->_ENABLE = true;
    if (_CHA_Trigger) _CHA_Trigger->_ENABLE = true;
    if (_CHA_Tran) ui::SizeDeltaTo(*_CHA_Tran, _ChaSize_Play, kShrinkSeconds);
    if (_CHA_Bodie) _CHA_Bodie->SetKinematic(false);
    _ImPlaying = true;
    PushTheCharacter();
    StartTask(RunSpawner(kFirstSpawnWait, game_));
}

// A fresh start from standstill: every tap gives the same speed, whatever came before.
void GameUpDown_Control::PushTheCharacter() {
    if (!_CHA_Bodie) return;
    _CHA_Bodie->SetVelocity({0, 0});
    _CHA_Bodie->AddForce({0, _GoingUp ? _FORCE_Current : -_FORCE_Current});
}

void GameUpDown_Control::CoinCollected() {
    gamekit::PlayCorrect();
    _SCORE += 1;
    gamekit::ShowScoreHeader(_SCORE);
    // Mirrors the coin across the middle, so the next one is always on the opposite side and the
    // character has to turn back for it.
    _TargetPostion.y = -_TargetPostion.y;
    if (_COIN_Rect) _COIN_Rect->SetAnchoredPosition(_TargetPostion);
    // Takes effect at the next push; the flight under way keeps its speed. The limit is tested
    // before adding, so the last step may end above _FORCE_Max.
    if (_FORCE_Current < _FORCE_Max) _FORCE_Current += _FORCE_Add;
}

// One chain per game: each wake-up places one monster and draws the next wait. It ends at its
// first wake-up after its game is over (or replaced by a new one).
FrameTask GameUpDown_Control::RunSpawner(float firstWait, int game) {
    float wait = firstWait;
    for (;;) {
        co_await Seconds(wait);
        if (!_ImPlaying || game != game_) co_return;
        Random& random = engine().random();
        Object* monster = nullptr;
        for (Object* m : _PoolObs)
            if (!m->activeSelf()) {
                monster = m;
                break;
            }
        const int side = random.Range(0, 2);
        const float y = random.Range(-_MON_maxY, _MON_maxY);
        const SpawnTier tier = TierFor(_SCORE);
        // Drawn before the full-pool check, so a skipped turn still gets a new wait that fits the
        // current score.
        wait = random.Range(tier.waitMin, tier.waitMax);
        const float speed = random.Range(tier.speedMin, tier.speedMax);
        // Every monster still crossing: this one is skipped and the chain goes on, so the game
        // never stalls on a full pool.
        if (!monster) {
            ++spawnsSkipped_;
            continue;
        }
        // Side 0 starts on the right and side 1 on the left, and the path ends at the mirrored x.
        // With a width of 1080 and a monster size of 100, side 0 goes from 1180 to -1180 with its
        // picture flipped by a scale of -1; side 1 does the reverse, unflipped.
        const float x = side == 0 ? _SCR_Width + _MON_Size : -(_SCR_Width + _MON_Size);
        monster->localScale = {float(2 * side - 1), 1};
        if (auto* rt = monster->get<RectTransform>()) rt->SetAnchoredPosition({x, y});
        if (auto* path = monster->get<LiteMoveUI_Path>()) {
            path->_SPEED = speed;
            path->_PathPoint = {{x, y}, {-x, y}};
            path->_ENABLE = true;
        }
        // Switched on last, so the monster first appears at its new start, not where its previous
        // crossing left it.
        monster->SetActive(true);
    }
}

void GameUpDown_Control::YouFailed() {
    if (!_ImPlaying) return;
    _ImPlaying = false;  // at once: a second touch in the same frame finds the game over
    ++gamesLost_;
    StartTask(RunGameOver());
}

// Freezes the scene before the closing sequence: monsters stay visible but stop moving, and the
// character is held in place.
FrameTask GameUpDown_Control::RunGameOver() {
    for (Object* monster : _PoolObs)
        if (auto* path = monster->get<LiteMoveUI_Path>()) path->_ENABLE = false;
    if (_CHA_Bodie) {
        _CHA_Bodie->SetVelocity({0, 0});
        _CHA_Bodie->SetKinematic(true);
    }
    action::GameOverSteps steps;
    steps.canvasPlay = _PlayGround ? _PlayGround->ref() : ObjRef();
    // Comes to 76.8, in canvas units because the object shaken is the play ground itself and not a
    // camera.
    steps.shake.strength = kShakeCanvasUnits;
    steps.pauseSeconds = kGameOverPause;
    steps.playGround = steps.canvasPlay;
    steps.score = _SCORE;
    co_await action::RunGameOverSequence(steps);
}
