#pragma once
// The music quiz: a random passage of one of the group's songs plays and the player names it
// among the options. 30 seconds for the whole game; a right answer earns 20 points plus a
// bonus when it comes within 5 seconds, and the first wrong answer ends the game. The result
// list then shows every answered question, one row at a time, and its button opens the
// shared game-over panel.
//
// Screens: loading -> start (_Pregame) -> play (_PlayUI) -> results (_PerformanceCTN) ->
// game-over panel, whose replay calls "MakeANewGame" by name.
#include <string>
#include <vector>

#include "games/common/QuizSongs.h"
#include "games/common/SongClips.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"

namespace eng {
class AudioPlayer;
class RectTransform;
}  // namespace eng

class QuizOptions;
class TimerControl;

class GameMusicQuiz : public eng::Component {
public:
    static constexpr int kResultRows = 80;
    // Seconds: the pause after each answer, between result rows, and before the list shows.
    static constexpr float kAnswerPause = 0.3f;
    static constexpr float kRowPause = 0.3f;
    static constexpr float kResultsDelay = 0.5f;
    static constexpr int kBasePoints = 20;

    // ---- scene settings ----
    QuizOptions* _OptionsManager = nullptr;
    eng::Object* _PlayUI = nullptr;
    eng::Object* _Loading = nullptr;
    eng::Object* _Pregame = nullptr;
    eng::Object* _PerformanceCTN = nullptr;
    eng::Template _PRFResultItem;  // one result row, carrying a PerformanceItem
    eng::Object* _BTNShowGameOver = nullptr;
    eng::Object* _TxtNoAnswer = nullptr;  // on the results when nothing was answered
    eng::RectTransform* _CTNResultScrollContent = nullptr;
    eng::RectTransform* _CTNPoolResul = nullptr;  // hidden holder of the row pool
    TimerControl* theTimer = nullptr;
    float totalTime = 30;
    float bonusLimitTimeOnAnswer = 5;
    // Where the songs come from; the current group's manager unless a test gives its own.
    QuizSongSource _TakeSongs = TakeCurrentGroupSongs;

    // ---- game state ----
    int _SCORE = 0;
    int qCount = 0;
    float _QStartTime = 0;
    bool _ImPlaying = false;
    // One entry per question: the song name is logged when the question is asked, the other
    // three when it is answered, so an open question has a name and nothing else.
    std::vector<std::string> _LOG_SongName;
    std::vector<std::string> _LOG_TimeTook;
    std::vector<bool> _LOG_Correction;
    std::vector<int> _LOG_ScoreGet;
    eng::Bundle* _ABSONG = nullptr;
    std::vector<std::string> _LibSongs;
    std::vector<int> rdSongOrder;
    eng::AudioPlayer* mPlayers = nullptr;
    std::vector<eng::Object*> _PoolResulItem;

    void MakeANewGame();
    // The option presenter's callbacks: true from the correct one, false from the wrong one.
    void UserAnswer(bool crr);
    void onTimeUp();
    void ClickShowGameover();

    // Points for a right answer that took t seconds (already rounded up to a tenth).
    static int PointsForAnswer(float t, float bonusLimit = 5);
    // The time as the list shows it before its "s": 1.3, or 2 for 2.0.
    static std::string TimeText(float t);

    // The song index of the question on screen (-1 before the first).
    int currentSong() const { return currentSong_; }
    // The result rows filled so far in this game.
    int rowsShown() const { return rowsShown_; }
    bool ready() const { return ready_; }

    void OnCreate() override;
    void OnStart() override;

private:
    eng::FrameTask RunSceneStart();
    eng::FrameTask RunUserAnswer(bool crr);
    eng::FrameTask RunShowResults();
    void AskAQuestion();
    void HideAllScreens();
    void StopGameTasks();
    // Scrolls the result list to its end, so the row just added shows.
    void KeepNewestRowInView();

    SongClips clips_;  // the songs of _ABSONG, decoded once each
    eng::TaskHandle answerTask_, resultsTask_;
    double questionStart_ = 0;  // _QStartTime at the clock's full precision
    int currentSong_ = -1;
    int rowsShown_ = 0;
    bool ready_ = false;
};
