#include "games/music/quiz/GameMusicQuiz.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/MyUtilities.h"
#include "core/OverlayFace.h"
#include "core/QuizOptions.h"
#include "core/RandomizeGlobal.h"
#include "core/TimerControl.h"
#include "games/common/GameOverHandOver.h"
#include "games/common/GameServices.h"
#include "games/common/Pool.h"
#include "games/common/SceneSongs.h"
#include "games/common/SceneStart.h"
#include "games/common/SongPlayer.h"
#include "games/common/SongQuiz.h"
#include "games/music/quiz/PerformanceItem.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/UiTweens.h"

namespace {

void SetShown(eng::Object* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void GameMusicQuiz::OnCreate() {
    ops.on("MakeANewGame", [this] { MakeANewGame(); });
    ops.on("onTimeUp", [this] { onTimeUp(); });
}

void GameMusicQuiz::OnStart() {
    StartTask(RunSceneStart());
}

void GameMusicQuiz::HideAllScreens() {
    SetShown(_Pregame, false);
    SetShown(_PlayUI, false);
    SetShown(_Loading, false);
    SetShown(_PerformanceCTN, false);
}

void GameMusicQuiz::StopGameTasks() {
    answerTask_.Stop();
    resultsTask_.Stop();
}

eng::FrameTask GameMusicQuiz::RunSceneStart() {
    // A named list: g++ 12 cannot keep a braced list's array alive across a co_await.
    const std::vector<eng::Object*> screens{_Pregame, _PlayUI, _PerformanceCTN};
    co_await gamekit::BeginSceneStart(screens, _Loading);

    rdSongOrder = TakeSceneSongs(engine(), _TakeSongs, "musicquiz", _ABSONG, _LibSongs, clips_);

    mPlayers = &AddSongPlayer(object(), true);

    if (_OptionsManager) {
        _OptionsManager->soundOnAnswer = false;
        _OptionsManager->showTheCorrectAnswer = true;
    }

    gamekit::RegisterWithGameOver(object(), "MakeANewGame");

    _PoolResulItem.clear();
    if (_CTNPoolResul) {
        _PoolResulItem = gamekit::MakePool(engine(), _PRFResultItem, _CTNPoolResul->object(),
                                           kResultRows, "ResultRow");
        for (eng::Object* row : _PoolResulItem) row->SetActive(false);
    }

    SetShown(_Pregame, true);
    SetShown(_Loading, false);
    ready_ = true;
}

void GameMusicQuiz::MakeANewGame() {
    if (!ready_) return;
    StopGameTasks();
    HideAllScreens();
    gamekit::ShowOverlayElements({});

    _SCORE = 0;
    qCount = 0;
    _ImPlaying = false;
    if (theTimer) theTimer->MyDisplayReset(totalTime);
    rdSongOrder = RandomizeGlobal::ShuffleInt(rdSongOrder, 2);

    // Shown rows go back to the hidden holder, out of the list's layout.
    for (eng::Object* row : _PoolResulItem) {
        row->SetActive(false);
        if (_CTNPoolResul && row->parent() != &_CTNPoolResul->object())
            if (auto* rt = row->get<eng::RectTransform>())
                rt->Reparent(&_CTNPoolResul->object(), false);
    }
    rowsShown_ = 0;
    _LOG_SongName.clear();
    _LOG_TimeTook.clear();
    _LOG_Correction.clear();
    _LOG_ScoreGet.clear();

    // The overlay's score pill stays hidden in this game: the play screen shows its own.
    gamekit::ShowOverlayElements({OverlayFace::_UINameGroupHomeHeader});
    gamekit::ShowScoreHeader(0);
    SetShown(_PlayUI, true);

    AskAQuestion();
    if (theTimer) theTimer->StartCountDown(totalTime);
    _ImPlaying = true;
}

void GameMusicQuiz::AskAQuestion() {
    if (rdSongOrder.empty()) return;
    // Once every song has been asked, the same shuffled order comes round again.
    if (qCount >= int(rdSongOrder.size())) qCount = 0;
    currentSong_ = rdSongOrder[size_t(qCount)];
    const std::string& name = _LibSongs[size_t(currentSong_)];
    _LOG_SongName.push_back(name);

    if (mPlayers) PlayRandomPassage(*mPlayers, clips_.Get(currentSong_), engine().random());
    if (_OptionsManager) AskWhichSong(*_OptionsManager, name, _LibSongs);
    ++qCount;
    questionStart_ = engine().time();
    _QStartTime = float(questionStart_);
    // The next question's song decodes while this one plays.
    clips_.Prefetch(rdSongOrder[size_t(qCount) % rdSongOrder.size()]);
}

void GameMusicQuiz::UserAnswer(bool crr) {
    answerTask_ = StartTask(RunUserAnswer(crr));
}

int GameMusicQuiz::PointsForAnswer(float t, float bonusLimit) {
    if (!(t < bonusLimit)) return kBasePoints;
    // t and the limit carry one decimal, so the whole part of (limit - t) x 10 is a count of
    // tenths; counting them as integers keeps 1.3 s from becoming 36.99... and 36 points.
    const long tenths = std::lround(double(bonusLimit) * 10) - std::lround(double(t) * 10);
    return kBasePoints + int(std::max(0L, tenths));
}

std::string GameMusicQuiz::TimeText(float t) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, t);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(t);
}

eng::FrameTask GameMusicQuiz::RunUserAnswer(bool crr) {
    if (mPlayers) mPlayers->Stop();
    _LOG_Correction.push_back(crr);
    // The clock advances in float-sized frame steps, so a pick 30 frames after the question
    // reads 0.50000003 s; a slack far below one frame keeps that at 0.5 after rounding up.
    constexpr double kClockSlack = 1e-4;
    const double elapsed = std::max(0.0, engine().time() - questionStart_ - kClockSlack);
    const float t = MyUtilities::AFloatToCeil(float(elapsed), 1);
    _LOG_TimeTook.push_back(TimeText(t));

    int points = 0;
    if (crr) {
        points = PointsForAnswer(t, bonusLimitTimeOnAnswer);
        _SCORE += points;
        gamekit::ShowScoreHeader(_SCORE);
    } else {
        if (theTimer) theTimer->onPause();
        _ImPlaying = false;
    }
    _LOG_ScoreGet.push_back(points);
    co_await eng::Seconds(kAnswerPause);

    if (!crr) {
        resultsTask_ = StartTask(RunShowResults());
    } else if (_ImPlaying) {
        AskAQuestion();
    }
    // A right answer after which the time ran out: the time-up path shows the results.
}

void GameMusicQuiz::onTimeUp() {
    _ImPlaying = false;
    if (resultsTask_.IsRunning()) return;
    resultsTask_ = StartTask(RunShowResults());
}

eng::FrameTask GameMusicQuiz::RunShowResults() {
    if (theTimer) theTimer->onPause();
    HideAllScreens();
    gamekit::ShowOverlayElements({OverlayFace::_UINameGroupHomeHeader});
    co_await eng::Seconds(kResultsDelay);

    SetShown(_BTNShowGameOver, false);
    SetShown(_PerformanceCTN, true);
    // Only answered questions have a row: an open question at time-up logged its name alone.
    const size_t answered =
        std::min({_LOG_Correction.size(), _LOG_TimeTook.size(), _LOG_ScoreGet.size(),
                  _LOG_SongName.size(), _PoolResulItem.size()});
    SetShown(_TxtNoAnswer, answered == 0);
    for (size_t i = 0; i < answered; ++i) {
        co_await eng::Seconds(kRowPause);
        eng::Object* row = _PoolResulItem[i];
        if (auto* item = row->get<PerformanceItem>()) {
            std::string points = "+";
            points += std::to_string(_LOG_ScoreGet[i]);
            item->ShowMeUp(_LOG_SongName[i], _LOG_Correction[i], _LOG_TimeTook[i] + "s", points);
        }
        row->SetActive(true);
        if (auto* fade = row->get<eng::OpacityGroup>()) {
            fade->alpha = 0;
            eng::ui::FadeTo(*fade, 1, kRowPause * 0.6f);
        }
        if (_CTNResultScrollContent) {
            if (auto* rt = row->get<eng::RectTransform>())
                rt->Reparent(&_CTNResultScrollContent->object(), false);
            KeepNewestRowInView();
        }
        ++rowsShown_;
    }
    SetShown(_BTNShowGameOver, true);
}

void GameMusicQuiz::KeepNewestRowInView() {
    eng::Object* viewport = _CTNResultScrollContent->object().parent();
    auto* list = viewport ? viewport->get<eng::ScrollList>() : nullptr;
    if (!list || list->dragging()) return;
    // The list's size follows its rows only when the canvas lays it out.
    if (eng::Canvas* canvas = _CTNResultScrollContent->canvas()) canvas->Layout();
    list->StopMovement();
    list->SetVerticalPosition(0);
}

void GameMusicQuiz::ClickShowGameover() {
    SetShown(_PerformanceCTN, false);
    gamekit::ShowGameOverPanel(_SCORE);
}
