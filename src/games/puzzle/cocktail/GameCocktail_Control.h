#pragma once
// The cocktail: each round three of the group's songs play at once, mixed, and a list of song
// names holds those three among decoys. The player marks three names and submits; the check
// then walks down the list, plays each mixed song alone, marks every name in or out of the
// mix, and takes a heart for each wrong mark. The round pays by how many of the three were
// found (0, 1, 5 or 10 points). Rounds follow one another until the five hearts are gone; the
// game-over panel then shows the score.
//
// Screens: loading -> start (_Pregame) -> per round: play (marking, then the check) -> round
// result (_CTNResult) -> the next round, or the game-over panel.
#include <array>
#include <string>
#include <vector>

#include "games/common/QuizSongs.h"
#include "games/common/SongClips.h"
#include "platform/gfx/Picture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Math.h"

namespace eng {
class AudioPlayer;
class Image;
class TextLabel;
}  // namespace eng

class GameCocktail_Control : public eng::Component {
public:
    static constexpr int kHearts = 5;
    static constexpr int kMixSongs = 3;
    static constexpr float kMixVolume = 0.4f;
    // Seconds of the check: before the first option, of each mixed song alone, and after an
    // option out of the mix (twice that after a wrong mark).
    static constexpr float kCheckPause = 0.5f;
    static constexpr float kSoloSeconds = 3;
    static constexpr float kRevealPause = 0.6f;
    enum Status { kStatusPlay = 0, kStatusSubmit = 1, kStatusChecking = 2 };
    enum BackColour { kIdle = 0, kMarked = 1, kInMix = 2, kNotInMix = 3 };
    enum TickIcon { kTickPlain = 0, kTickRight = 1, kTickWrong = 2 };

    // ---- scene settings ----
    eng::Object* _PlayUI = nullptr;
    eng::Object* _Loading = nullptr;
    eng::Object* _Pregame = nullptr;
    eng::Object* _BTNPlay = nullptr;
    eng::Object* _BTNSubmit = nullptr;
    eng::Object* _BTNChecking = nullptr;
    eng::Object* _CTNResult = nullptr;
    // One per option; their number N is the number of options.
    std::vector<eng::Image*> _DecorCirlce;
    std::vector<eng::Image*> _DecorLines;
    std::vector<eng::Image*> _TickDot;
    std::array<eng::PictureRef, 3> _iconForTick;  // plain, right pick, wrong pick
    std::vector<eng::TextLabel*> _OptionSongNames;
    // The widget of each option, hidden in a round whose library leaves it without a name.
    std::vector<eng::Object*> _OptionRows;
    std::array<eng::Color, 4> _backColors;  // idle, marked, in the mix, not in the mix
    std::vector<eng::Object*> _HeartBOJs;   // at least five
    eng::TextLabel* _RS_Found = nullptr;
    eng::TextLabel* _RS_Score = nullptr;
    // Where the songs come from; the current group's manager unless a test gives its own.
    QuizSongSource _TakeSongs = TakeCurrentGroupSongs;

    // ---- game state ----
    int myLIVES = 0;
    int _SCORE = 0;
    int qCount = 0;
    int crCount = 0;
    std::vector<int> pickedByUser;  // option indices marked, in marking order
    std::array<std::string, 3> _CorrectNames;
    std::vector<bool> alreadyPick;
    bool _ImPlaying = false;
    std::vector<int> _RS_Bonus;  // points by the number of mixed songs found
    eng::Bundle* _ABSONG = nullptr;
    std::vector<std::string> _LibSongs;
    std::vector<int> rdSongOrder;
    std::array<eng::AudioPlayer*, 3> mPlayers{};

    void MakeANewGame();
    void UserPickASong(int k);
    void ClickSubmitPickedSongs();
    void ClickResultNext();
    // Starts (true) or stops (false) the three mix players together, from their beginnings.
    void CallAllPlayers(bool play);

    // The names on the options this round, in list order (fewer than N with a small library).
    const std::vector<std::string>& optionNames() const { return optionNames_; }
    // The option the check is at (-1 outside the check).
    int checkingOption() const { return checkingOption_; }
    bool checking() const { return checkTask_.IsRunning(); }
    bool resultShown() const { return resultOpen_; }
    bool ready() const { return ready_; }
    int status() const { return status_; }
    // Games that reached the game-over panel since the scene started.
    int gamesOver() const { return gamesOver_; }

    void OnCreate() override;
    void OnStart() override;

private:
    eng::FrameTask RunSceneStart();
    eng::FrameTask CreateANewRound();
    eng::FrameTask RunCheck();
    // Decodes song i of the next round's mix on a worker: one while the mix plays, one during
    // the check, one on the result, so the next round's loading frame finds them ready.
    void PrefetchNextMix(int i);
    void ShowPlayStatus(int s);
    void DrawHearts();
    void PaintOption(size_t k, eng::Color c);
    void ShowRoundResult();
    void MakeGameOver();
    void ShowScreens(const std::vector<eng::Object*>& shown);
    void StopGameTasks();

    SongClips clips_;
    std::vector<std::string> optionNames_;
    eng::TaskHandle roundTask_, checkTask_;
    int checkingOption_ = -1;
    int status_ = kStatusPlay;
    bool resultOpen_ = false;
    bool ready_ = false;
    int gamesOver_ = 0;
};
