/*
 * Runs a game as a small state machine over three flags: playing, flying and ready to jump. A tap
 * launches the avatar, the late update carries it forward and raises the camera, and a planet's
 * call to APlanetLanded hangs it on that planet until the landing task allows the next tap.
 * Planets are placed one by one from a running position and counter, both at the start of a game
 * and whenever a planet asks to be reused. Either kind of failure goes through YouFailed, which
 * hands over to the game-over sequence.
 */
#include "games/action/planet/GamePlanet_Control.h"

#include <cmath>

#include "core/MyUtilities.h"
#include "core/OverlayFace.h"
#include "games/action/common/GameOverSequence.h"
#include "games/action/common/Scrolling.h"
#include "games/action/planet/GamePlanet_Planet.h"
#include "games/common/GameOverHandOver.h"
#include "games/common/GameServices.h"
#include "games/common/GroupContent.h"
#include "games/common/Pool.h"
#include "games/common/SceneStart.h"
#include "platform/physics/Camera.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SpriteRenderer.h"
#include "platform/scene/Tween.h"

using namespace eng;

namespace {

// The tiers of the column: the further up, the smaller, faster and further apart the planets,
// and the more of them traps or patrols.
struct Tier {
    float scaleMin, spinMin, spinMax, distMin, distMax;
    int trapChance, patrolChance;
};
// k is the number of planets placed before this one. The tests run from the highest threshold
// down, so the first match wins: k = 20 fails 26 and takes the row for 16. Below 8 the trap chance
// is 0.
Tier TierFor(int k) {
    if (k >= 26) return {0.12f, 180, 220, 3, 6, 20, 60};
    if (k >= 16) return {0.12f, 160, 200, 3, 5, 15, 45};
    if (k >= 8) return {0.12f, 140, 180, 2, 4, 10, 30};
    return {0.15f, 120, 160, 2, 3, 0, 20};
}

}  // namespace

void GamePlanet_Control::OnStart() {
    StartTask(RunSceneStart());
}

FrameTask GamePlanet_Control::RunSceneStart() {
    engine().service<PhysicsWorld>().SetGravity({0, 0});
    // A named list: g++ 12 cannot keep a braced list's array alive across a co_await.
    const std::vector<Object*> screens{_Pregame, _PlayGround};
    co_await gamekit::BeginSceneStart(screens, _Loading);

    if (Camera* cam = Camera::Main(engine())) _CAM_Tran = &cam->object();
    _CHA_Tran = _CHA_OBJ;
    _MemsAvatars = gamekit::TakeGroupContent(engine()).avatars;

    _PoolBlock.clear();
    if (_PalanetsContainer && _CHA_OBJ)
        for (Object* o : gamekit::MakePool(engine(), _PRFPlanet, *_PalanetsContainer, _AmountOfPool,
                                           "PLANET")) {
            auto* planet = o->get<GamePlanet_Planet>();
            if (!planet) continue;
            // InitMe must come before the first placing, because CustomizeMe skips the body and
            // the patrol while their pointers are null.
            planet->InitMe(this, *_CHA_OBJ);
            _PoolBlock.push_back(planet);
        }

    gamekit::RegisterWithGameOver(object());
    MakeANewGame();
}

void GamePlanet_Control::MakeANewGame() {
    _ImPlaying = false;
    // A landing task left running would set _JumpAble in the middle of the new game.
    landing_.Stop();
    landedOn_ = nullptr;
    if (!_MemsAvatars.empty()) {
        _PickedAVATAR = _MemsAvatars[size_t(engine().random().Range(0, int(_MemsAvatars.size())))];
        if (_CHA_Avatar) _CHA_Avatar->picture = _PickedAVATAR;
    }
    if (_CHA_Tran) {
        engine().service<Tweens>().Kill(*_CHA_Tran);
        // A game lost on a planet leaves the avatar on it: it flies from the play ground again.
        _CHA_Tran->SetParent(_PlayGround);
        _CHA_Tran->SetActive(true);
        _CHA_Tran->SetPosition({0, -3, 0});
        _CHA_Tran->localScale = _CHA_ScaleFree;
        _CHA_Tran->SetRotation(0);
    }

    if (_CAM_Tran) _CAM_Tran->localPosition = {0, 0, -50};
    // Counter and position must be reset before the loop, since each PutAPlanetOn call reads and
    // advances them. With 30 planets the loop uses k = 0 to 29, so the last four already come from
    // the hardest tier.
    _SpawnCounter = 0;
    _PForTheBlock = _StationPosition;
    for (size_t i = 0; i < _PoolBlock.size(); ++i) PutAPlanetOn(*_PoolBlock[i], i == 0);

    gamekit::ShowOnly({_Pregame, _PlayGround, _Loading}, {_Pregame, _PlayGround});
    gamekit::ShowOverlayElements({OverlayFace::_UINameGroupHomeHeader});
    _ImPlaying = _JumpAble = _Flying = false;
}

// Places the planet at the stored position, then draws the position for the following one, so a
// gap depends on the tier of the planet below it. The first planet stands at y = 1 and the second
// 2 to 3 units higher.
void GamePlanet_Control::PutAPlanetOn(GamePlanet_Planet& thatPLANET, bool theFirstOne) {
    Random& rnd = engine().random();
    const int k = _SpawnCounter;
    Tier t = TierFor(0);
    const int colours = int(_CLRForPlanets.size());
    // Entry 0 is kept for traps; with fewer than two colours a normal planet is white.
    Color colour = colours > 1 ? _CLRForPlanets[size_t(rnd.Range(1, colours))] : Color::White();
    bool trap = false, patrol = false;
    float scale = 0.2f, spin = 120;
    if (!theFirstOne) {
        t = TierFor(k);
        // Trap and patrol are drawn independently, so a trap may patrol too.
        trap = MyUtilities::ChanceByPercentage(t.trapChance, rnd);
        patrol = MyUtilities::ChanceByPercentage(t.patrolChance, rnd);
        if (trap) {
            if (colours > 0) colour = _CLRForPlanets[0];
            scale = t.scaleMin;
        } else {
            scale = rnd.Range(t.scaleMin, 0.2f);
            spin = rnd.Range(t.spinMin, t.spinMax);
            if (MyUtilities::ChanceByPercentage(50, rnd)) spin = -spin;
        }
    }
    thatPLANET.CustomizeMe(colour, spin, trap, scale, {_PForTheBlock.x, _PForTheBlock.y, 0},
                           patrol);

    _PForTheBlock.y += rnd.Range(t.distMin, t.distMax);
    _PForTheBlock.x = rnd.Range(-2.0f, 2.0f);
    _PForTheBlock.z = 0;
    _SpawnCounter += 1;
}

void GamePlanet_Control::OnUpdate() {
    if (!engine().input().pointerPressed()) return;
    // The first tap only counts while the pre-game panel is showing. After a lost game the panel
    // is hidden, so taps do nothing until MakeANewGame shows it again.
    if (!_ImPlaying && _Pregame && _Pregame->activeSelf()) {
        _Pregame->SetActive(false);
        _ImPlaying = true;
        LaunchTheBall(false);
    } else if (_ImPlaying && _JumpAble && !_Flying) {
        LaunchTheBall(true);
    }
}

// Sets no direction: the avatar leaves with the turn its planet had at the tap, and straight up
// from the start, where its rotation is 0.
void GamePlanet_Control::LaunchTheBall(bool fromAPlanet) {
    gamekit::PlayTap();
    landedOn_ = nullptr;
    _JumpAble = false;
    _Flying = true;
    if (!_CHA_Tran) return;
    _CHA_Tran->SetParent(_PlayGround);  // keeps its place, turn and size in the world
    _CHA_Tran->SetActive(true);
    // On a planet the scale was enlarged relative to the planet; from the start it is already the
    // free one.
    if (fromAPlanet) ScaleTo(*_CHA_Tran, _CHA_ScaleFree, 0.2f);
}

void GamePlanet_Control::OnLateUpdate() {
    if (!_ImPlaying || !_Flying || !_CHA_Tran) return;
    // Straight on along the avatar's own up, at the jump speed.
    const Vec2 step = Rotate(_CHA_JumpVector.xy(), _CHA_Tran->rotation()) * engine().deltaTime();
    const Vec3 p = _CHA_Tran->position();
    _CHA_Tran->SetPosition({p.x + step.x, p.y + step.y, p.z});
    if (_CAM_Tran) action::RaiseCamera(*_CAM_Tran, _CHA_Tran->position().y, 2);
    if (_CHA_Avatar && !_CHA_Avatar->isVisible()) YouFailed();
}

void GamePlanet_Control::APlanetLanded(GamePlanet_Planet& landedPLANET) {
    _JumpAble = false;
    _Flying = false;
    landedOn_ = &landedPLANET;
    if (!_CHA_Tran) return;
    // As the planet's child the avatar is carried along by its spin and patrol.
    _CHA_Tran->SetParent(&landedPLANET.object());
    landing_.Stop();
    landing_ = StartTask(RunLanding());
}

FrameTask GamePlanet_Control::RunLanding() {
    Object& avatar = *_CHA_Tran;
    // The launch's shrink may still run: the landing takes over the scale.
    engine().service<Tweens>().Kill(avatar);
    const float d = _DuraForAvatarToScale;
    // The scale is relative to the planet: 0.9 on a planet of scale 0.2 is 0.18 in the world.
    ScaleTo(avatar, _CHA_ScaleLanded, d);
    LocalMoveTo(avatar, {0, 0, -2}, d);  // the planet's middle, in front of it
    // Local rotation 0 lines the avatar's up with the planet's, so the next launch follows the
    // planet's turn. The shortest way from 350 degrees is 10 forward.
    LocalRotateTo(avatar, 0, d, RotateMode::Shortest);
    co_await Seconds(d);
    // Set only after the wait, which lasts as long as the three moves; until then OnUpdate ignores
    // taps.
    _JumpAble = true;
}

int GamePlanet_Control::HeightScore() const {
    // Uses the world height, so it also holds while the avatar is a planet's child. 7.9 gives 7,
    // and heights below zero round down too.
    return _CHA_Tran ? int(std::floor(_CHA_Tran->position().y)) : 0;
}

void GamePlanet_Control::YouFailed() {
    // Clearing the flag at once makes a second call in the same game do nothing, so the loss is
    // counted once and one sequence starts.
    if (!_ImPlaying) return;
    _ImPlaying = false;
    ++gamesLost_;
    StartTask(RunGameOver());
}

FrameTask GamePlanet_Control::RunGameOver() {
    // Everything stops where it is: a landing half done stays half done.
    engine().service<Tweens>().KillAll(false);
    landing_.Stop();
    action::GameOverSteps steps;
    steps.camera = _CAM_Tran ? _CAM_Tran->ref() : ObjRef();
    steps.playGround = _PlayGround ? _PlayGround->ref() : ObjRef();
    // Read before the sequence is awaited, so nothing the sequence moves can change the score.
    steps.score = HeightScore();
    co_await action::RunGameOverSequence(steps);
}
