/*
 * Runs a game as a chain of rounds. A new game resets the state, then every round hands one song
 * to the listening component and the options, and the player's pick, the end of the listening and
 * the answer each move it one step on. The flags picking_ and answering_ guard the two player
 * steps, so a pick or an answer that comes at another moment is dropped. The start task fills the
 * song order and the clips and sets ready_ last, so no game can begin before them.
 */
#include "games/music/challenge/GameMusicChallenge_Control.h"

#include <algorithm>

#include "core/OverlayFace.h"
#include "core/QuizOptions.h"
#include "core/RandomizeGlobal.h"
#include "games/common/GameOverHandOver.h"
#include "games/common/GameServices.h"
#include "games/common/SceneSongs.h"
#include "games/common/SceneStart.h"
#include "games/common/SongQuiz.h"
#include "games/music/challenge/GameMusicChallenge_Listen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/TextLabel.h"

void GameMusicChallenge_Control::OnCreate() {
    ops.on("MakeANewGame", [this] { MakeANewGame(); });
}

void GameMusicChallenge_Control::OnStart() {
    StartTask(RunSceneStart());
}

void GameMusicChallenge_Control::ShowScreens(const std::vector<eng::Object*>& shown) {
    gamekit::ShowOnly({_Pregame, _PlayUI, _Loading, _RoundIntro, _RoundPlay, _AnswerContainer},
                      shown);
}

eng::FrameTask GameMusicChallenge_Control::RunSceneStart() {
    const std::vector<eng::Object*> screens{_Pregame, _PlayUI, _RoundIntro, _RoundPlay,
                                            _AnswerContainer};
    co_await gamekit::BeginSceneStart(screens, _Loading);

    // The order holds indexes that are used for both _LibSongs and clips_, so the two must keep
    // the same numbering.
    rdSongOrder = TakeSceneSongs(engine(), _TakeSongs, "challenge", _ABSONG, _LibSongs, clips_);
    if (_ListenManager) {
        // The listening reports its end through theControl, and RunInit makes its players, so both
        // have to be done before the first pick.
        _ListenManager->theControl = this;
        _ListenManager->RunInit();
    }
    // The answer screen's own sounds: the presenter's marks and answer sounds.
    if (_OptionsManager)
        HearSongAnswers(*_OptionsManager, true, [this](bool right) { UserAnswer(right); });
    gamekit::RegisterWithGameOver(object());

    ShowScreens({_Pregame});
    ready_ = true;
}

void GameMusicChallenge_Control::MakeANewGame() {
    if (!ready_) return;
    // A reveal still waiting from the last game would otherwise add its points and start a round
    // inside the new one.
    answerTask_.Stop();
    if (_ListenManager) {
        _ListenManager->StopPlayers();
        // StopPlayers leaves this flag set, and the frame check would then still open the answer
        // screen when the old listening's time ran out.
        _ListenManager->_Listenning = false;
    }
    countingDownBonus = false;
    answering_ = false;
    ShowScreens({});
    // qCount walks the song order and can wrap; roundCount is the one that ends the game.
    qCount = 0;
    _SCORE = 0;
    roundCount = 0;
    avaiChallenges.assign(_ChallOBJs.size(), true);
    rdSongOrder = RandomizeGlobal::ShuffleInt(rdSongOrder, 2);
    CallANewRound();
}

void GameMusicChallenge_Control::CallANewRound() {
    ShowScreens({});
    if (_RoundTxt) _RoundTxt->text = "ROUND " + std::to_string(roundCount + 1);
    const int n = int(rdSongOrder.size());
    // A library smaller than the game's rounds comes round again.
    if (qCount >= n) qCount = 0;
    // With no songs the round goes on with -1: the clip is null and the options are not asked
    // anew.
    song_ = n > 0 ? rdSongOrder[size_t(qCount)] : -1;
    if (_ListenManager) _ListenManager->theSONG = song_ >= 0 ? clips_.Get(song_) : nullptr;
    // The remainder follows the same wrap as the next round: with 3 songs and qCount 2, it fetches
    // entry 0.
    if (n > 1) clips_.Prefetch(rdSongOrder[size_t((qCount + 1) % n)]);
    // Picks are taken at once, but the options are out of reach until the answer screen shows.
    if (_OptionsManager && song_ >= 0)
        AskWhichSong(*_OptionsManager, _LibSongs[size_t(song_)], _LibSongs);
    ++qCount;
    ShowTheIntro();
}

void GameMusicChallenge_Control::ShowTheIntro() {
    for (size_t i = 0; i < _ChallOBJs.size(); ++i) {
        eng::Object* button = _ChallOBJs[i];
        if (!button) continue;
        const bool available = i < avaiChallenges.size() && avaiChallenges[i];
        if (auto* b = button->get<eng::Button>()) b->interactable = available;
        if (auto* fade = button->get<eng::OpacityGroup>()) fade->alpha = available ? 1 : kDimmed;
    }
    picking_ = true;
    ShowScreens({_RoundIntro, _PlayUI});
    gamekit::ShowOverlayElements(
        {OverlayFace::_UINameGroupHomeHeader, OverlayFace::_UINameScoreGroup});
    gamekit::ShowScoreHeader(_SCORE);
}

void GameMusicChallenge_Control::AChallengePick(int k) {
    // Drops a second pick in the same round and a challenge already used in this game.
    if (!picking_ || k < 0 || size_t(k) >= avaiChallenges.size() || !avaiChallenges[size_t(k)])
        return;
    picking_ = false;
    avaiChallenges[size_t(k)] = false;
    // Only the two steps are swapped, so the play screen with its round title stays up.
    if (_RoundIntro) _RoundIntro->SetActive(false);
    if (_RoundPlay) _RoundPlay->SetActive(true);
    if (_ListenManager) {
        _ListenManager->theChalID = k;
        _ListenManager->ShowTheMusic();
    }
}

void GameMusicChallenge_Control::FinishedListenning() {
    if (_OptionsManager) _OptionsManager->canClick = true;
    if (_RoundPlay) _RoundPlay->SetActive(false);
    if (_AnswerContainer) _AnswerContainer->SetActive(true);
    // 20 s at 10 points a second opens the bonus at 200.
    _BonusPoint = BonusFor(_FullTimeBonus);
    _EndTimeBonus = float(engine().time()) + _FullTimeBonus;
    DrawBonus(_FullTimeBonus);
    countingDownBonus = true;
    answering_ = true;
}

void GameMusicChallenge_Control::DrawBonus(float timeLeft) {
    if (txtBonusPoint) txtBonusPoint->text = std::to_string(_BonusPoint);
    if (_FillBonus) _FillBonus->fillAmount = std::clamp(timeLeft / _FullTimeBonus, 0.0f, 1.0f);
}

void GameMusicChallenge_Control::OnUpdate() {
    if (!countingDownBonus) return;
    const float t = _EndTimeBonus - float(engine().time());
    // Only the countdown ends here. answering_ stays set, so a late answer is still taken, with
    // the last bonus drawn.
    if (t < 0) {
        // The last value stays: normally 0.
        countingDownBonus = false;
        return;
    }
    // The product is cut to a whole number: 12.37 s left gives 123, so a point goes every tenth of
    // a second.
    _BonusPoint = BonusFor(t);
    DrawBonus(t);
}

void GameMusicChallenge_Control::UserAnswer(bool right) {
    if (!answering_) return;
    // Cleared before the task starts, so a second click cannot start a second reveal.
    answering_ = false;
    answerTask_ = StartTask(RunAnswer(right));
}

eng::FrameTask GameMusicChallenge_Control::RunAnswer(bool right) {
    // Freezes _BonusPoint at the moment of the answer; otherwise it would go on falling through
    // the 3 s reveal.
    countingDownBonus = false;
    if (_ListenManager) _ListenManager->PlaySongNormaly();
    if (_OptionsManager) _OptionsManager->canClick = false;
    co_await eng::Seconds(kRevealSeconds);
    if (_ListenManager) _ListenManager->StopPlayers();
    if (_AnswerContainer) _AnswerContainer->SetActive(false);
    if (right) _SCORE += _BonusPoint;
    ++roundCount;
    // The number of cards sets the number of rounds. As each pick uses up one card, every round
    // has one left to offer.
    if (roundCount < int(_ChallOBJs.size()))
        CallANewRound();
    else
        MakeGameOver();
}

void GameMusicChallenge_Control::MakeGameOver() {
    ShowScreens({});
    gamekit::ShowGameOverPanel(_SCORE);
    ++gamesOver_;
}
