#pragma once
// The music challenge: six rounds, one per listening challenge. Each round the player picks a
// challenge not used yet in this game, hears the round's song played that way (a snippet,
// fast, two directions at once, backwards, fragments) and names it among the options. A right
// answer scores the bonus left: 200 when the quiz opens, 10 less each second, 0 after 20 s.
// After the sixth round the game-over panel shows the score.
#include <string>
#include <vector>

#include "games/common/QuizSongs.h"
#include "games/common/SongClips.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"

namespace eng {
class Image;
class OpacityGroup;
class TextLabel;
}  // namespace eng

class GameMusicChallenge_Listen;
class QuizOptions;

class GameMusicChallenge_Control : public eng::Component {
public:
    static constexpr float kRevealSeconds = 3;
    static constexpr float kDimmed = 0.3f;
    static constexpr int kBonusPerSecond = 10;

    // The bonus a right answer scores with `timeLeft` seconds of the bonus countdown left.
    static int BonusFor(float timeLeft) { return int(timeLeft * float(kBonusPerSecond)); }

    // ---- scene settings ----
    QuizOptions* _OptionsManager = nullptr;
    GameMusicChallenge_Listen* _ListenManager = nullptr;
    eng::Object* _Pregame = nullptr;
    eng::Object* _PlayUI = nullptr;
    eng::Object* _RoundIntro = nullptr;
    eng::Object* _RoundPlay = nullptr;
    eng::Object* _AnswerContainer = nullptr;
    eng::Object* _Loading = nullptr;
    eng::TextLabel* _RoundTxt = nullptr;
    std::vector<eng::Object*> _ChallOBJs;
    eng::Image* _FillBonus = nullptr;
    eng::TextLabel* txtBonusPoint = nullptr;
    // Where the songs come from; the current group's manager unless a test gives its own.
    QuizSongSource _TakeSongs = TakeCurrentGroupSongs;

    // ---- game state ----
    int roundCount = 0;
    int qCount = 0;
    int _SCORE = 0;
    int _BonusPoint = 0;
    std::vector<bool> avaiChallenges;
    bool countingDownBonus = false;
    float _EndTimeBonus = 0;
    float _FullTimeBonus = 20;
    eng::Bundle* _ABSONG = nullptr;
    std::vector<std::string> _LibSongs;
    std::vector<int> rdSongOrder;

    void MakeANewGame();
    void AChallengePick(int k);
    void FinishedListenning();
    void UserAnswer(bool right);

    bool ready() const { return ready_; }
    // The quiz takes a pick (the answer screen shows and no answer is being revealed).
    bool answering() const { return answering_; }
    // The round's song, or -1.
    int roundSong() const { return song_; }
    // Games that reached the game-over panel since the scene started.
    int gamesOver() const { return gamesOver_; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    eng::FrameTask RunSceneStart();
    eng::FrameTask RunAnswer(bool right);
    void CallANewRound();
    void ShowTheIntro();
    void MakeGameOver();
    void ShowScreens(const std::vector<eng::Object*>& shown);
    void DrawBonus(float timeLeft);

    SongClips clips_;
    eng::TaskHandle answerTask_;
    int song_ = -1;
    bool ready_ = false, answering_ = false, picking_ = false;
    int gamesOver_ = 0;
};
