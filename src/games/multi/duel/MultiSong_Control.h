#pragma once
// The song duel: two fans on one screen, each with a panel of their own (MultiSong_Player).
// Both declare themselves ready; after a 3 s countdown a song of the group plays from a random
// point and both panels show the same names in their own order. The first answer decides the
// round: right scores for the player who answered, wrong scores for the opponent. The first
// to fill all their score marks wins.
//
// Fairness: the option buttons fire as the finger goes down, each pointer on its own, so the
// first touch-down that reaches the game wins the round whatever the fingers do afterwards;
// a later answer of the same round, even in the same frame, is ignored.
//
// Screens: the ready screen (_Pregame) and the play screen (_PlayUI) with the two panels.
#include <array>
#include <string>
#include <vector>

#include "games/common/QuizSongs.h"
#include "games/common/SongClips.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"

namespace eng {
class AudioPlayer;
}  // namespace eng

class MultiSong_Player;

class MultiSong_Control : public eng::Component {
public:
    static constexpr int kPlayers = 2;
    // The new score shows this long before the next countdown or the win.
    static constexpr float kScorePause = 1;
    // A passage starts at least this long before the song's end.
    static constexpr float kPassageTail = 2;
    static constexpr float kInterstitialDelay = 0.4f;

    // ---- scene settings ----
    eng::Object* _Pregame = nullptr;
    eng::Object* _PlayUI = nullptr;
    eng::Object* _Loading = nullptr;
    std::array<MultiSong_Player*, kPlayers> _PLAYERs{};
    std::array<eng::Object*, kPlayers> _PNot{}, _PReady{};
    // What the loser's half shows once their panel is gone: the result and a new-game control.
    std::array<eng::Object*, kPlayers> _LoserNotes{};
    // Key names (Input's spelling) of each player's ready control; on the win they start a new
    // game.
    std::array<std::string, kPlayers> _ReadyKeys;
    // Where the songs come from; the current group's manager unless a test gives its own.
    QuizSongSource _TakeSongs = TakeCurrentGroupSongs;

    // ---- game state ----
    std::array<bool, kPlayers> uReady{};
    int thePointOfWinning = 0;
    int _RoundCount = 0;
    std::array<int, kPlayers> _PScores{};
    bool countingToNextQuestion = false;
    bool canAnswer = false;
    float _PRPTotal = 3;
    double _PRPEnd = 0;
    eng::Bundle* _ABSONG = nullptr;
    std::vector<std::string> _LibSongs;
    std::vector<int> rdSongOrder;
    eng::AudioPlayer* mPlayers = nullptr;

    void LetStartANewGame();
    void ClickPreReady(int p);
    // A panel's answer: the first one while a question is open decides the round.
    void AnUserAnswer(int p, bool right);

    // The song of the current (or last) question, -1 before the first.
    int currentSong() const { return currentSong_; }
    // Where its passage started, in seconds.
    double passageStart() const { return passageStart_; }
    // Rounds decided since the game started; the winner's id, -1 while playing.
    int roundsDecided() const { return roundsDecided_; }
    int winner() const { return winner_; }
    bool ready() const { return ready_; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    eng::FrameTask RunSceneStart();
    eng::FrameTask RunScoreStep(int receiver);
    void CallTheNextPreparation();
    void LetCreateTheQuestion();
    void ShowReadiness(int p);
    void Win(int p);
    void TakeKeys();
    int SongOfRound(int round) const;

    SongClips clips_;
    eng::TaskHandle scoreTask_;
    int currentSong_ = -1;
    double passageStart_ = 0;
    int roundsDecided_ = 0;
    int winner_ = -1;
    bool ready_ = false;
};
