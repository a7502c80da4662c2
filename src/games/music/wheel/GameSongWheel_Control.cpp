/*
 * Runs a song quiz whose rounds go through three steps: a spin settles how many seconds may be
 * heard, a random passage of the song plays that long, and the player picks the song. EnterStep
 * prepares each step, and a click then starts the task that carries it out. RunSpin and RunListen
 * move on through NextStep, while RunAnswer either opens the next round's spin or ends the game.
 * _StepOfPlay makes the click handlers ignore input that belongs to another step.
 */
#include "games/music/wheel/GameSongWheel_Control.h"

#include <algorithm>

#include "core/MyUtilities.h"
#include "core/OverlayFace.h"
#include "core/QuizOptions.h"
#include "core/RandomizeGlobal.h"
#include "core/SoundManager.h"
#include "games/common/GameOverHandOver.h"
#include "games/common/GameServices.h"
#include "games/common/ListeningBar.h"
#include "games/common/SceneSongs.h"
#include "games/common/SceneStart.h"
#include "games/common/SongPlayer.h"
#include "games/common/SongQuiz.h"
#include "games/music/wheel/GameSongWheel_SpinItem.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Log.h"
#include "platform/scene/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

void GameSongWheel_Control::OnCreate() {
    ops.on("MakeANewGame", [this] { MakeANewGame(); });
}

void GameSongWheel_Control::OnStart() {
    StartTask(RunSceneStart());
}

void GameSongWheel_Control::ShowScreens(const std::vector<eng::Object*>& shown) {
    gamekit::ShowOnly({_Pregame, _PlayUI, _Loading}, shown);
}

// Tweens run in an engine service, apart from the tasks that started them, so both have to be
// stopped. A surviving task would push the new game on a step, and a surviving tween would keep
// turning the wheel after EnterStep has set it to 0.
void GameSongWheel_Control::StopGameTasks() {
    spinTask_.Stop();
    listenTask_.Stop();
    answerTask_.Stop();
    auto& tweens = engine().service<eng::Tweens>();
    if (_CircleWheel) tweens.Kill(_CircleWheel->object());
    if (_CircleItems) tweens.Kill(_CircleItems->object());
    if (_ListeningTimeProgress) tweens.Kill(_ListeningTimeProgress->object());
}

eng::FrameTask GameSongWheel_Control::RunSceneStart() {
    const std::vector<eng::Object*> screens{_Pregame, _PlayUI};
    co_await gamekit::BeginSceneStart(screens, _Loading);

    rdSongOrder = TakeSceneSongs(engine(), _TakeSongs, "songwheel", _ABSONG, _LibSongs, clips_);

    for (size_t i = 0; i < _SpinItems.size(); ++i)
        if (_SpinItems[i]) _SpinItems[i]->SetMeUp(int(i), _ClockHand, this);

    mPlayers = &AddSongPlayer(object(), true);

    if (_OptionsManager)
        HearSongAnswers(*_OptionsManager, true, [this](bool crr) { UserAnswer(crr); });
    gamekit::RegisterWithGameOver(object());

    ShowScreens({_Pregame});
    // Last, so that a new game cannot start before the songs, wheel items and player are set up.
    ready_ = true;
}

void GameSongWheel_Control::MakeANewGame() {
    if (!ready_) return;
    StopGameTasks();
    if (mPlayers) mPlayers->Stop();
    ShowScreens({_PlayUI});
    gamekit::ShowOverlayElements({OverlayFace::_UINameGroupHomeHeader});

    _SCORE = 0;
    _ROUND = 0;
    rdSongOrder = RandomizeGlobal::ShuffleInt(rdSongOrder, 2);
    EnterStep(kSpin);
}

void GameSongWheel_Control::SetSegmentsChecking(bool on) {
    for (GameSongWheel_SpinItem* item : _SpinItems)
        if (item) item->needChecking = on;
}

// The step is also the index into panels, so the array must keep the order of the step constants.
// A step outside kSpin to kQuiz shows no panel and prepares nothing.
void GameSongWheel_Control::EnterStep(int step) {
    _StepOfPlay = step;
    eng::Object* const panels[] = {_CTNSpin, _CTNListening, _CTNQuiz};
    gamekit::ShowOnly({_CTNSpin, _CTNListening, _CTNQuiz},
                      {step >= kSpin && step <= kQuiz ? panels[step] : nullptr});

    switch (step) {
        case kSpin: {
            // Once every song has had its round, the shuffled order comes round again.
            const int n = int(rdSongOrder.size());
            // _ROUND counts from 0: with 3 songs, rounds 0 to 2 use each place in the order once
            // and round 3 is back at place 0.
            _CHOSEN_SONG = n > 0 ? rdSongOrder[size_t(_ROUND % n)] : -1;
            if (mPlayers) mPlayers->SetClip(_CHOSEN_SONG >= 0 ? clips_.Get(_CHOSEN_SONG) : nullptr);
            // The next round's song decodes while this round is played.
            if (n > 0) clips_.Prefetch(rdSongOrder[size_t((_ROUND + 1) % n)]);
            if (_BTNStartSpin) _BTNStartSpin->SetActive(true);
            // RunSpin turns to absolute angles, so both parts must start from 0 for the full
            // number of turns to be seen.
            if (_CircleWheel) _CircleWheel->object().localRotation = 0;
            if (_CircleItems) _CircleItems->object().localRotation = 0;
            for (GameSongWheel_SpinItem* item : _SpinItems)
                if (item) item->ScaleMyRect(1);
            SetSegmentsChecking(false);
            break;
        }
        case kListen:
            if (_ListeningInstruct)
                _ListeningInstruct->text = "you have " + std::to_string(_SpinnedDuration) +
                                           " seconds for listening\nbe ready!";
            if (_ListeningTimeProgress) _ListeningTimeProgress->fillAmount = 1;
            // Opens the one listen this step allows; ClickListenMusic closes it again.
            canClickPlayMusic = true;
            break;
        case kQuiz:
            if (_OptionsManager && _CHOSEN_SONG >= 0)
                AskWhichSong(*_OptionsManager, _LibSongs[size_t(_CHOSEN_SONG)], _LibSongs);
            break;
        default:
            break;
    }
}

// Each call overwrites the one before, so the value left when the spin ends counts. IDs start at
// 0: ID 4 gives 5 seconds, and no ID gives less than 1.
void GameSongWheel_Control::ImOnThisID(int iID) {
    _SpinnedDuration = iID + 1;
}

// The step stays kSpin during the spin and the pause after it, so only the running check stops a
// second click from starting another spin.
void GameSongWheel_Control::ClickSpin() {
    if (_StepOfPlay != kSpin || spinTask_.IsRunning()) return;
    spinTask_ = StartTask(RunSpin());
}

eng::FrameTask GameSongWheel_Control::RunSpin() {
    if (_BTNStartSpin) _BTNStartSpin->SetActive(false);
    SetSegmentsChecking(true);

    eng::Random& random = engine().random();
    // At least 1, so the draws below still have a range when there are no items.
    const int segments = std::max(1, int(_SpinItems.size()));
    const int a = random.Range(0, segments);
    const int b = random.Range(kFewestTurns, kMostTurns + 1);
    const int c = random.Range(0, segments);
    const int d = random.Range(kFewestTurns, kMostTurns + 1);
    // The part in whole steps decides where the wheel rests, the full turns only how long it runs.
    // If a step were 30 degrees, a = 3 and b = 4 would give -(90 + 1440) = -1530. The ring gets
    // its own draws and the opposite sign, so the two turn against each other.
    wheelTurn_ = -(stepOfItemAngle * float(a) + 360.0f * float(b));
    ringTurn_ = stepOfItemAngle * float(c) + 360.0f * float(d);
    const float wheelSeconds = float(b) * kSecondsPerTurn;
    const float ringSeconds = float(d) * kSecondsPerTurn;
    // Full turns, whole turns included, with the tweens' default ease.
    if (_CircleWheel) eng::LocalRotateTo(_CircleWheel->object(), wheelTurn_, wheelSeconds);
    if (_CircleItems) eng::LocalRotateTo(_CircleItems->object(), ringTurn_, ringSeconds);
    // The two tweens run side by side with their own lengths; waiting for the longer keeps the
    // checking on until both are at rest.
    co_await eng::Seconds(std::max(wheelSeconds, ringSeconds));

    SetSegmentsChecking(false);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundCompletion();
    if (MyUtilities::RunningOnWindowsEditor())
        MyUtilities::_DebugOnEditor("_SpinnedDuration = " + std::to_string(_SpinnedDuration));
    co_await eng::Seconds(kAfterSpinPause);
    NextStep();
}

void GameSongWheel_Control::ClickListenMusic() {
    if (!canClickPlayMusic || _StepOfPlay != kListen) return;
    canClickPlayMusic = false;
    listenTask_ = StartTask(RunListen());
}

eng::FrameTask GameSongWheel_Control::RunListen() {
    const float seconds = float(_SpinnedDuration);
    if (mPlayers) PlayRandomPassage(*mPlayers, mPlayers->clip(), engine().random());
    if (_ListeningTimeProgress) RunListeningBarDown(*_ListeningTimeProgress, seconds);
    co_await eng::Seconds(seconds);
    // The passage is started without a length, so this stop is what holds it to the seconds won.
    if (mPlayers) mPlayers->Stop();
    co_await eng::Seconds(kAfterListenPause);
    NextStep();
}

// The step is still kQuiz during the answer pause and the reveal, so the running check drops
// further picks.
void GameSongWheel_Control::UserAnswer(bool crr) {
    if (_StepOfPlay != kQuiz || answerTask_.IsRunning()) return;
    answerTask_ = StartTask(RunAnswer(crr));
}

eng::FrameTask GameSongWheel_Control::RunAnswer(bool crr) {
    co_await eng::Seconds(kAnswerPause);
    if (crr) {
        ++_SCORE;
        // Must come before EnterStep, which picks the next song by _ROUND.
        ++_ROUND;
        EnterStep(kSpin);
        co_return;
    }
    // The reveal: the song from its start, then the panel.
    if (mPlayers) PlaySongFrom(*mPlayers, mPlayers->clip(), 0);
    co_await eng::Seconds(kRevealSeconds);
    // The reveal ends with the game: the panel opens on silence.
    if (mPlayers) mPlayers->Stop();
    ShowScreens({});
    gamekit::ShowGameOverPanel(_SCORE);
    ++gamesOver_;
}
