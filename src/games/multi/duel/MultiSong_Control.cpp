/*
 * Drives the duel from the ready screen through countdown, open question and score pause, then
 * back to the countdown or on to the win. OnUpdate ends the countdown and reads the keys; a
 * coroutine carries the score pause. Touches and keys both reach AnUserAnswer through a panel's
 * UserAnswer, and canAnswer is the gate they share: opened once both panels hold their options,
 * closed by the first answer. Nothing runs until the scene start has taken the songs and set
 * ready_.
 */
#include "games/multi/duel/MultiSong_Control.h"

#include "core/MyUtilities.h"
#include "core/RandomizeGlobal.h"
#include "core/SoundManager.h"
#include "economy/AdsNetwork.h"
#include "games/common/GameServices.h"
#include "games/common/SceneSongs.h"
#include "games/common/SceneStart.h"
#include "games/common/SongPlayer.h"
#include "games/multi/duel/MultiSong_Player.h"
#include "platform/audio/AudioPlayer.h"

namespace {
void Show(eng::Object* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void MultiSong_Control::OnCreate() {
    ops.on("LetStartANewGame", [this] { LetStartANewGame(); });
    _PRPTotal = 3;
}

void MultiSong_Control::OnStart() {
    StartTask(RunSceneStart());
}

eng::FrameTask MultiSong_Control::RunSceneStart() {
    const std::vector<eng::Object*> screens{_Pregame, _PlayUI};
    co_await gamekit::BeginSceneStart(screens, _Loading);

    rdSongOrder = TakeSceneSongs(engine(), _TakeSongs, "songduel", _ABSONG, _LibSongs, clips_);
    mPlayers = &AddSongPlayer(object(), true);
    // One point per score mark, so a panel with 5 marks makes a game to 5.
    thePointOfWinning = _PLAYERs[0] ? int(_PLAYERs[0]->_MyScoreDisplay.size()) : 0;
    for (int p = 0; p < kPlayers; ++p)
        if (_PLAYERs[size_t(p)]) _PLAYERs[size_t(p)]->SetMeUp(p);
    Show(_Loading, false);
    // Must come before the call below, which returns at once while ready_ is false.
    ready_ = true;
    LetStartANewGame();
}

void MultiSong_Control::LetStartANewGame() {
    if (!ready_) return;
    // A score pause still running would otherwise resume in the new game and start a countdown
    // over the ready screen.
    scoreTask_.Stop();
    if (mPlayers) mPlayers->Stop();
    countingToNextQuestion = false;
    canAnswer = false;
    winner_ = -1;
    roundsDecided_ = 0;
    _RoundCount = 0;
    rdSongOrder = RandomizeGlobal::ShuffleInt(rdSongOrder, 2);
    for (int p = 0; p < kPlayers; ++p) {
        const size_t i = size_t(p);
        _PScores[i] = 0;
        uReady[i] = false;
        ShowReadiness(p);
        Show(_LoserNotes[i], false);
        if (MultiSong_Player* player = _PLAYERs[i]) {
            // Win hid the loser's whole panel, so both are switched on again here.
            player->object().SetActive(true);
            player->DisplayThePoints(0);
            Show(player->_CTNWon, false);
        }
    }
    gamekit::ShowOnly({_Pregame, _PlayUI}, {_Pregame});
    gamekit::ShowOverlayElements({});
}

void MultiSong_Control::ShowReadiness(int p) {
    const size_t i = size_t(p);
    Show(_PNot[i], !uReady[i]);
    Show(_PReady[i], uReady[i]);
}

// A second press withdraws the readiness. Once the play screen is up, presses are ignored, so the
// countdown can't be started twice.
void MultiSong_Control::ClickPreReady(int p) {
    if (p < 0 || p >= kPlayers || !_Pregame || !_Pregame->activeInHierarchy()) return;
    const size_t i = size_t(p);
    uReady[i] = !uReady[i];
    ShowReadiness(p);
    if (uReady[0] && uReady[1]) CallTheNextPreparation();
}

int MultiSong_Control::SongOfRound(int round) const {
    // A game may need more rounds (up to twice the winning score less one) than the group
    // has songs: the order comes round again.
    const int n = int(rdSongOrder.size());
    // With 4 songs, round index 5 takes entry 5 % 4 = 1. An empty order gives -1, which callers
    // must check before indexing.
    return n > 0 ? rdSongOrder[size_t(round % n)] : -1;
}

void MultiSong_Control::CallTheNextPreparation() {
    gamekit::ShowOnly({_Pregame, _PlayUI}, {_PlayUI});
    // An end time rather than a running remainder: 1.2 s into a 3 s countdown, left is 1.8, so the
    // panels read 2 with the ring at 0.6.
    _PRPEnd = engine().time() + _PRPTotal;
    for (MultiSong_Player* player : _PLAYERs) {
        if (!player) continue;
        Show(player->_CTNPreparing, true);
        Show(player->_CTNQuiz, false);
        Show(player->_CTNWon, false);
        player->DisplayTheTimer(_PRPTotal);
    }
    countingToNextQuestion = true;
    // The round's song decodes during the countdown.
    if (const int song = SongOfRound(_RoundCount); song >= 0) clips_.Prefetch(song);
}

void MultiSong_Control::OnUpdate() {
    if (!ready_) return;
    if (countingToNextQuestion) {
        const double left = _PRPEnd - engine().time();
        if (left <= 0) {
            // Cleared first so that one countdown opens one question.
            countingToNextQuestion = false;
            LetCreateTheQuestion();
        } else {
            for (MultiSong_Player* player : _PLAYERs)
                if (player) player->DisplayTheTimer(left);
        }
    }
    TakeKeys();
}

void MultiSong_Control::TakeKeys() {
    const eng::Input& in = engine().input();
    if (_Pregame && _Pregame->activeInHierarchy()) {
        for (int p = 0; p < kPlayers; ++p)
            if (in.keyDown(_ReadyKeys[size_t(p)])) ClickPreReady(p);
        return;
    }
    if (winner_ >= 0) {
        for (const std::string& key : _ReadyKeys)
            if (in.keyDown(key)) {
                LetStartANewGame();
                // Leaves at once, so both keys in one frame restart only once and the same press
                // doesn't also count as ready.
                return;
            }
        return;
    }
    for (MultiSong_Player* player : _PLAYERs) {
        if (!player) continue;
        for (size_t k = 0; k < player->_OptionKeys.size(); ++k)
            if (canAnswer && in.keyDown(player->_OptionKeys[k])) player->UserAnswer(int(k));
    }
}

void MultiSong_Control::LetCreateTheQuestion() {
    const int song = SongOfRound(_RoundCount);
    currentSong_ = song;
    if (song < 0 || size_t(song) >= _LibSongs.size()) return;
    const std::string& right = _LibSongs[size_t(song)];
    if (mPlayers) {
        const eng::ClipRef clip = clips_.Get(song);
        passageStart_ = clip ? RandomPassageStart(*clip, engine().random(), kPassageTail) : 0;
        PlaySongFrom(*mPlayers, clip, passageStart_);
    }
    const int labels = _PLAYERs[0] ? _PLAYERs[0]->optionCount() : 0;
    // Built once so both panels get the same names; each panel then shuffles its own copy and
    // finds the right name's place in it.
    const std::vector<std::string> options =
        MyUtilities::MakeQuizOptionsFromList(right, _LibSongs, labels);
    for (MultiSong_Player* player : _PLAYERs)
        if (player) player->ShowTheOptions(options);
    canAnswer = true;
}

void MultiSong_Control::AnUserAnswer(int p, bool right) {
    if (!canAnswer || p < 0 || p >= kPlayers) return;
    canAnswer = false;
    ++roundsDecided_;
    if (mPlayers) mPlayers->Stop();
    if (MultiSong_Player* other = _PLAYERs[size_t(1 - p)]) Show(other->_AnswerableLock, true);
    if (right)
        gamekit::PlayCorrect();
    else
        gamekit::PlayWrong();
    // The point goes to p or to the opponent: a wrong answer from player 0 gives receiver 1 - 0 =
    // 1.
    scoreTask_ = StartTask(RunScoreStep(right ? p : 1 - p));
}

eng::FrameTask MultiSong_Control::RunScoreStep(int receiver) {
    const size_t r = size_t(receiver);
    ++_PScores[r];
    if (MultiSong_Player* player = _PLAYERs[r]) player->DisplayThePoints(_PScores[r]);
    // canAnswer stays false through the pause, so no second answer can replace this task.
    co_await eng::Seconds(kScorePause);
    if (_PScores[r] < thePointOfWinning) {
        ++_RoundCount;
        CallTheNextPreparation();
    } else {
        Win(receiver);
    }
}

void MultiSong_Control::Win(int p) {
    winner_ = p;
    const size_t w = size_t(p), l = size_t(1 - p);
    if (MultiSong_Player* player = _PLAYERs[w]) {
        Show(player->_CTNWon, true);
        Show(player->_CTNQuiz, false);
    }
    if (_PLAYERs[l]) _PLAYERs[l]->object().SetActive(false);
    // The note sits beside the panel, not inside it, so it survives the hiding; its score text is
    // filled in as it becomes active, after the last point is counted.
    Show(_LoserNotes[l], true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundApplause();
    if (AdsNetwork* ads = AdsNetwork::Instance()) ads->ShowTheInterstial(kInterstitialDelay);
}
