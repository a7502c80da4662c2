/*
 * Runs rounds of a song quiz until the first miss. Scene start takes the songs, then MakeANewGame
 * shuffles them and calls StartRound, which plays a song, asks for it and starts the countdown.
 * Whichever of UserAnswer and onTimeUp comes first closes questionOpen_, so the other is dropped,
 * and starts a task held in roundTask_. That task ends by calling StartRound again or EndGame.
 */
#include "games/music/reversed/RevSongControl.h"

#include <algorithm>
#include <cmath>

#include "core/MyUtilities.h"
#include "core/OverlayFace.h"
#include "core/QuizOptions.h"
#include "core/RandomizeGlobal.h"
#include "core/TimerControl.h"
#include "games/common/GameOverHandOver.h"
#include "games/common/GameServices.h"
#include "games/common/SceneSongs.h"
#include "games/common/SceneStart.h"
#include "games/common/SongPlayer.h"
#include "games/common/SongQuiz.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/ui/TextLabel.h"

// In round 1 a measured 4.42 s is rounded up to 4.5, giving base 110 and bonus (30 - 4.5) * 10 =
// 255, 365 in all. From 30 s on the bonus is 0 and cannot go negative.
RevSongControl::RoundPoints RevSongControl::PointsFor(int round, float measured) {
    RoundPoints p;
    p.base = 100 + round * 10;
    const float t = MyUtilities::AFloatToCeil(measured, 1);
    p.bonus = t < kBonusBase ? int((kBonusBase - t) * 10) : 0;
    return p;
}

// Round 25 is the first at the 5 s floor (30 - 25); round 26 would get 4 and is held at 5.
float RevSongControl::LimitFor(int round) {
    return std::max(kShortestLimit, kBonusBase - float(round));
}

void RevSongControl::OnCreate() {
    ops.on("MakeANewGame", [this] { MakeANewGame(); });
    ops.on("onTimeUp", [this] { onTimeUp(); });
}

void RevSongControl::OnStart() {
    StartTask(RunSceneStart());
}

void RevSongControl::ShowScreens(const std::vector<eng::Object*>& shown) {
    gamekit::ShowOnly({_Pregame, _PlayUI, _Loading}, shown);
}

eng::FrameTask RevSongControl::RunSceneStart() {
    const std::vector<eng::Object*> screens{_Pregame, _PlayUI};
    co_await gamekit::BeginSceneStart(screens, _Loading);

    rdSongOrder = TakeSceneSongs(engine(), _TakeSongs, "revsong", _ABSONG, _LibSongs, clips_);
    mPlayers = &AddSongPlayer(object(), true);
    if (_OptionsManager)
        HearSongAnswers(*_OptionsManager, false, [this](bool crr) { UserAnswer(crr); });
    gamekit::RegisterWithGameOver(object());

    ShowScreens({_Pregame});
    // Set last: MakeANewGame does nothing until the songs and the player are in place.
    ready_ = true;
}

void RevSongControl::MakeANewGame() {
    if (!ready_) return;
    // A pause or reveal left over from the last game would otherwise go on to call StartRound or
    // EndGame inside the new one.
    roundTask_.Stop();
    if (mPlayers) mPlayers->Stop();
    _SCORE = 0;
    qCount = 0;
    rdSongOrder = RandomizeGlobal::ShuffleInt(rdSongOrder, 2);
    ShowScreens({_PlayUI});
    gamekit::ShowOverlayElements({OverlayFace::_UINameGroupHomeHeader});
    gamekit::ShowScoreHeader(_SCORE);
    StartRound();
}

void RevSongControl::StartRound() {
    gamekit::ShowOnly({_CTNScore, _CTNTimer}, {_CTNTimer});
    const int n = int(rdSongOrder.size());
    // After every song had its round the order, the round numbers and the limits start over.
    if (qCount >= n) qCount = 0;
    song_ = n > 0 ? rdSongOrder[size_t(qCount)] : -1;
    if (mPlayers) {
        mPlayers->SetPitch(-1);
        // A clip shorter than 9 s is played backwards from its end: all it has.
        PlaySongFrom(*mPlayers, song_ >= 0 ? clips_.Get(song_) : nullptr, kReverseFrom);
    }
    if (n > 1) clips_.Prefetch(rdSongOrder[size_t((qCount + 1) % n)]);
    if (_OptionsManager && song_ >= 0)
        AskWhichSong(*_OptionsManager, _LibSongs[size_t(song_)], _LibSongs);

    // Up to here qCount is the index into the order; from here it is the round number counted from
    // 1, as LimitFor and PointsFor take it.
    ++qCount;
    tRoundLimit = LimitFor(qCount);
    if (_TIMER) _TIMER->StartCountDown(tRoundLimit);
    tStartOfQuestion = float(engine().time());
    questionOpen_ = true;
}

void RevSongControl::UserAnswer(bool crr) {
    if (!questionOpen_) return;
    questionOpen_ = false;
    roundTask_ = StartTask(RunAnswer(crr));
}

eng::FrameTask RevSongControl::RunAnswer(bool crr) {
    if (_TIMER) _TIMER->onPause();
    if (mPlayers) mPlayers->Stop();
    co_await eng::Seconds(kAnswerPause);
    if (mPlayers) {
        // StartRound left the pitch at -1, so it is turned back before the same clip plays from 0.
        mPlayers->SetPitch(1);
        PlaySongFrom(*mPlayers, mPlayers->clip(), 0);
    }
    // A miss leaves before any points are added, so the panel shows the score of the rounds
    // already won.
    if (!crr) {
        co_await eng::Seconds(kRevealSeconds);
        EndGame();
        co_return;
    }
    // Measured after the pause, so the pause counts.
    const RoundPoints points = PointsFor(qCount, float(engine().time()) - tStartOfQuestion);
    if (_TXTRoundNumber) _TXTRoundNumber->text = "Round " + std::to_string(qCount) + " completed";
    if (_TxtRoundScore) _TxtRoundScore->text = "score: +" + std::to_string(points.base);
    if (_TxtRoundBonus) _TxtRoundBonus->text = "time bonus: +" + std::to_string(points.bonus);
    _SCORE += points.total();
    gamekit::ShowOnly({_CTNScore, _CTNTimer}, {_CTNScore});
    gamekit::ShowScoreHeader(_SCORE);
    co_await eng::Seconds(kRevealSeconds);
    StartRound();
}

void RevSongControl::onTimeUp() {
    if (!questionOpen_) return;
    questionOpen_ = false;
    roundTask_ = StartTask(RunTimeUp());
}

eng::FrameTask RevSongControl::RunTimeUp() {
    if (_OptionsManager) _OptionsManager->canClick = false;
    gamekit::PlayWrong2();
    co_await eng::Seconds(kTimeUpPause);
    EndGame();
}

// Both ways of losing end here; the empty list hides all three screens before the panel opens.
void RevSongControl::EndGame() {
    if (mPlayers) mPlayers->Stop();
    ShowScreens({});
    gamekit::ShowGameOverPanel(_SCORE);
    ++gamesOver_;
}
