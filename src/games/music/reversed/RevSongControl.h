#pragma once
// The reversed song: each round plays the opening of a hidden song backwards, from its 9 s
// mark towards the start, and the player names it among the options before the round's
// countdown runs out (29 s in the first round, one second less each round, never below 5). A
// right answer scores base points that grow with the round plus a time bonus, plays the song
// forwards and starts the next round 3 s later; a wrong answer (after a 3 s forward reveal) or
// the time running out ends the game on the game-over panel.
#include <string>
#include <vector>

#include "games/common/QuizSongs.h"
#include "games/common/SongClips.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"

namespace eng {
class AudioPlayer;
class TextLabel;
}  // namespace eng

class QuizOptions;
class TimerControl;

class RevSongControl : public eng::Component {
public:
    // The backwards passage starts here and runs towards the song's start.
    static constexpr double kReverseFrom = 9;
    static constexpr float kAnswerPause = 0.5f;
    static constexpr float kRevealSeconds = 3;
    static constexpr float kTimeUpPause = 0.5f;
    static constexpr float kShortestLimit = 5;
    // Start value of the round limit and of the time bonus.
    static constexpr float kBonusBase = 30;

    // Base points and time bonus of a right answer in round `round`, `measured` seconds after
    // the question opened (rounded up to a tenth first).
    struct RoundPoints {
        int base = 0, bonus = 0;
        int total() const { return base + bonus; }
    };
    static RoundPoints PointsFor(int round, float measured);
    // The countdown of round `round` (1 for the first).
    static float LimitFor(int round);

    // ---- scene settings ----
    QuizOptions* _OptionsManager = nullptr;
    TimerControl* _TIMER = nullptr;
    eng::Object* _PlayUI = nullptr;
    eng::Object* _Pregame = nullptr;
    eng::Object* _Loading = nullptr;
    eng::Object* _CTNTimer = nullptr;
    eng::Object* _CTNScore = nullptr;
    eng::TextLabel* _TxtRoundScore = nullptr;
    eng::TextLabel* _TxtRoundBonus = nullptr;
    eng::TextLabel* _TXTRoundNumber = nullptr;
    // Where the songs come from; the current group's manager unless a test gives its own.
    QuizSongSource _TakeSongs = TakeCurrentGroupSongs;

    // ---- game state ----
    int _SCORE = 0;
    int qCount = 0;
    int pBaseForACorrect = 100;
    float tRoundLimit = 0;
    float tStartOfQuestion = 0;
    float tBonusCalculationBase = kBonusBase;
    eng::Bundle* _ABSONG = nullptr;
    std::vector<std::string> _LibSongs;
    std::vector<int> rdSongOrder;
    eng::AudioPlayer* mPlayers = nullptr;

    void MakeANewGame();
    void UserAnswer(bool crr);
    void onTimeUp();

    bool ready() const { return ready_; }
    // A question is open: the countdown runs and a pick is taken.
    bool questionOpen() const { return questionOpen_; }
    // The song of the current round, or -1.
    int roundSong() const { return song_; }
    // Games that reached the game-over panel since the scene started.
    int gamesOver() const { return gamesOver_; }

    void OnCreate() override;
    void OnStart() override;

private:
    eng::FrameTask RunSceneStart();
    eng::FrameTask RunAnswer(bool crr);
    eng::FrameTask RunTimeUp();
    void StartRound();
    void EndGame();
    void ShowScreens(const std::vector<eng::Object*>& shown);

    SongClips clips_;
    eng::TaskHandle roundTask_;
    int song_ = -1;
    bool ready_ = false, questionOpen_ = false;
    int gamesOver_ = 0;
};
