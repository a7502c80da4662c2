#pragma once
// The song wheel: each round the player spins a prize wheel whose six segments stand for 1 to
// 6 seconds, listens to a passage of a hidden song for as long as the segment under the
// pointer says, then names the song among the options. A right answer scores a point and
// starts the next round with the next song of a shuffled order; the first wrong answer plays
// the song from its start for 2 s and ends the game on the game-over panel.
//
// One play screen with three step panels: spin (_CTNSpin), listen (_CTNListening) and quiz
// (_CTNQuiz), entered in that order every round.
#include <string>
#include <vector>

#include "games/common/QuizSongs.h"
#include "games/common/SongClips.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"

namespace eng {
class AudioPlayer;
class Image;
class RectTransform;
class TextLabel;
}  // namespace eng

class GameSongWheel_SpinItem;
class QuizOptions;

class GameSongWheel_Control : public eng::Component {
public:
    enum Step { kSpin = 0, kListen = 1, kQuiz = 2 };

    // Seconds per whole turn of a spin: 4 or 5 turns take 6 or 7.5 s.
    static constexpr float kSecondsPerTurn = 1.5f;
    static constexpr int kFewestTurns = 4, kMostTurns = 5;
    static constexpr float kAfterSpinPause = 1;
    static constexpr float kAfterListenPause = 0.5f;
    static constexpr float kAnswerPause = 0.5f;
    static constexpr float kRevealSeconds = 2;

    // ---- scene settings ----
    eng::Object* _PlayUI = nullptr;
    eng::Object* _Pregame = nullptr;
    eng::Object* _Loading = nullptr;
    eng::Object* _CTNSpin = nullptr;
    eng::Object* _CTNListening = nullptr;
    eng::Object* _CTNQuiz = nullptr;
    eng::RectTransform* _CircleWheel = nullptr;  // the outer wheel
    eng::RectTransform* _CircleItems = nullptr;  // the ring that carries the segments
    std::vector<GameSongWheel_SpinItem*> _SpinItems;
    eng::Object* _BTNStartSpin = nullptr;
    eng::Object* _ClockHand = nullptr;  // the fixed pointer, with its trigger area
    float stepOfItemAngle = 60;         // degrees between neighbouring segments
    eng::TextLabel* _ListeningInstruct = nullptr;
    eng::Image* _ListeningTimeProgress = nullptr;
    QuizOptions* _OptionsManager = nullptr;
    // Where the songs come from; the current group's manager unless a test gives its own.
    QuizSongSource _TakeSongs = TakeCurrentGroupSongs;

    // ---- game state ----
    int _SCORE = 0;
    int _ROUND = 0;
    int _StepOfPlay = kSpin;
    int _CHOSEN_SONG = -1;
    int _SpinnedDuration = 1;
    bool canClickPlayMusic = true;
    eng::Bundle* _ABSONG = nullptr;
    std::vector<std::string> _LibSongs;
    std::vector<int> rdSongOrder;
    eng::AudioPlayer* mPlayers = nullptr;

    void MakeANewGame();
    void ClickSpin();
    void ClickListenMusic();
    // The option presenter's callbacks: true from the correct one, false from the wrong one.
    void UserAnswer(bool crr);
    // The segment `iID` is under the pointer: iID + 1 seconds of listening.
    void ImOnThisID(int iID);

    // The angles of the last spin, outer wheel and segment ring (0 before the first).
    float wheelTurn() const { return wheelTurn_; }
    float ringTurn() const { return ringTurn_; }
    bool spinning() const { return spinTask_.IsRunning(); }
    bool ready() const { return ready_; }
    // Games that reached the game-over panel since the scene started.
    int gamesOver() const { return gamesOver_; }

    void OnCreate() override;
    void OnStart() override;

private:
    eng::FrameTask RunSceneStart();
    eng::FrameTask RunSpin();
    eng::FrameTask RunListen();
    eng::FrameTask RunAnswer(bool crr);
    void EnterStep(int step);
    void NextStep() { EnterStep(_StepOfPlay + 1); }
    // Shows these of the game's screens (start, play, loading) and hides the others.
    void ShowScreens(const std::vector<eng::Object*>& shown);
    void StopGameTasks();
    void SetSegmentsChecking(bool on);

    SongClips clips_;
    eng::TaskHandle spinTask_, listenTask_, answerTask_;
    float wheelTurn_ = 0, ringTurn_ = 0;
    bool ready_ = false;
    int gamesOver_ = 0;
};
