#pragma once
// The sequence path puzzle: a board of 5 lanes by 6 time columns holds coloured blocks, each
// a snippet of one of the group's songs. A cursor sweeps the board left to right in 12 s and
// every block under it plays its song (blocks of different lanes that overlap sound together,
// balanced). The player drags the round's song names onto the blocks, then submits: the check
// plays each block for 2 s in map order, marks it, pays 5 points for a right name and takes a
// heart for a wrong one; a finished check pays an accuracy bonus and 20 points. Ten rounds on
// ten maps of growing difficulty; no heart left, or the tenth round done, ends the game on
// the shared game-over panel.
//
// Screens: loading -> per round: the board (naming, then the check) -> the next-round button,
// or the game-over panel.
#include <array>
#include <string>
#include <vector>

#include "games/common/QuizSongs.h"
#include "games/common/SongClips.h"
#include "games/puzzle/sequence/SequenceMap.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Math.h"

namespace eng {
class AudioPlayer;
class RectTransform;
class TextLabel;
}  // namespace eng

class GameSequence_Block;
class GameSequence_Option;
class GameSequence_Cursor;

class GameSequence_Control : public eng::Component {
public:
    static constexpr int kRounds = 10;
    static constexpr float kListenSecondsPerBlock = 2;
    static constexpr float kSummaryPause = 0.5f;
    // The balance of blocks sounding together fades this long, so a block that starts or
    // stops never makes the others jump.
    static constexpr float kVolumeFadeSeconds = 0.1f;

    // ---- scene settings ----
    eng::Object* _PlayUI = nullptr;
    eng::Object* _Loading = nullptr;
    std::vector<eng::Color> _CLForBlock;
    eng::RectTransform* _CTNForBlockPool = nullptr;
    eng::RectTransform* _RectOfBoard = nullptr;
    std::array<eng::RectTransform*, sequence::kLanes> _MLanes{};
    eng::Template _PRFBlock;
    eng::Object* _CTNOptions = nullptr;
    eng::TextLabel* _TxtRoundCounter = nullptr;
    std::vector<eng::Object*> _AllSongOptionsOBJ;  // at least 8, the most blocks of a map
    eng::RectTransform* _Cursor = nullptr;
    eng::Object* _BTNSubmit = nullptr;
    eng::Object* _BTNNextRound = nullptr;
    eng::Object* _CTNMusicControl = nullptr;
    eng::Object* _CTNScoreCheck = nullptr;
    std::vector<eng::Object*> _HeartBOJs;
    eng::TextLabel* _TxtResultScore = nullptr;
    eng::TextLabel* _TxtResultBonus = nullptr;
    // Where the songs come from; the current group's manager unless a test gives its own.
    QuizSongSource _TakeSongs = TakeCurrentGroupSongs;

    // ---- game state ----
    int myLIVES = 5;
    int _SCORE = 0;
    int _ROUND = 0;
    int _CounterForSongPick = 0;
    int _CounterForColorUsing = 0;
    std::vector<std::string> _MapINFOs;
    std::vector<eng::Object*> _PoolOfBlocks;
    std::vector<GameSequence_Block*> _PlayingBlocks;
    std::vector<GameSequence_Option*> _AvaiOptions;
    std::vector<std::string> _NamesOfSongForThisRound;
    std::vector<int> _ArraySongRandomness;
    bool _IsPlayingMusic = false;
    bool _NeedChangeVolumeOfBlocks = false;
    std::vector<eng::AudioPlayer*> _ActivatingMusicPlayers;
    int _BonusForACorrect = 5;
    int _BonusForRoundComplete = 20;
    std::vector<int> _BonusPercentSteps{10, 30, 50, 80, 100};
    std::vector<int> _BonusPercentPoint{1, 3, 8, 12, 20};
    eng::Bundle* _ABSONG = nullptr;
    std::vector<std::string> _LibSongs;
    std::array<float, sequence::kColumns> _PosiXInLanes{};
    float _SIZE_BlockWidth = 0, _SIZE_BlockHeight = 0, _SpeedForCursor = 0;
    float _DURA_TotalSequence = 12;
    std::string _Label_BlockName = "BLOCK";
    // The built-in maps, in three levels of difficulty.
    std::string libMapLevel1 = "0_2_LINE_1_2_LINE_2_2_LINE_3_2_LINE_4_2";
    std::vector<std::string> libMapLevel2{
        "2_2_LINE_3_3_LINE_1_3_LINE_0_1_LINE_0_3_BL_4_2",
        "1_2_LINE_3_3_LINE_0_3_LINE_0_2_BL_4_2_LINE_2_2",
        "0_2_LINE_3_3_LINE_2_3_LINE_1_2_BL_4_2_LINE_0_3",
        "3_3_LINE_0_3_LINE_2_3_LINE_0_2_BL_4_2_LINE_2_2",
    };
    std::vector<std::string> libMapLevel3{
        "1_2_LINE_2_3_LINE_0_2_BL_2_2_BL_4_2_LINE_0_2_BL_3_3_LINE_0_3",
        "0_4_BL_5_1_LINE_0_1_BL_4_1_LINE_1_1_BL_3_1_LINE_2_1_LINE_2_4",
        "0_1_BL_2_3_LINE_1_1_LINE_0_3_BL_3_3_LINE_2_1_BL_4_2_LINE_3_1",
        "0_1_BL_2_4_LINE_0_2_BL_3_3_LINE_0_3_BL_4_2_LINE_0_4_LINE_0_5",
        "0_4_LINE_0_2_BL_3_3_LINE_0_1_BL_2_2_LINE_0_3_LINE_1_1_BL_2_4",
    };

    // ---- operations ----
    void MakeANewGame();
    void CreatANewRound();
    void LetsPlayMusic();
    void AllBlockToPause();
    void ClickSubmit();
    GameSequence_Block* TargetOfDraggName() const;
    void ClearABlock(const std::string& name);
    void CheckAllBlockNamed();
    float GetTimePointFromXPosition(float distance) const;

    // The accuracy bonus of a round with `correct` of `blocks` named right.
    int BonusForAccuracy(int correct, int blocks) const;
    // The level (1 to 3) of the map of round index r (0 to 9).
    int LevelOfRound(int r) const;

    float CursorX() const;
    float BoardWidth() const;
    // The option being dragged (one at a time), or null.
    GameSequence_Option* draggedOption() const { return dragged_; }
    bool TakeDrag(GameSequence_Option& option);
    void DropDrag(GameSequence_Option& option);

    bool ready() const { return ready_; }
    bool naming() const { return naming_; }
    bool checking() const { return checkTask_.IsRunning(); }
    bool building() const { return buildTask_.IsRunning(); }
    // The block the check is playing (-1 outside the check).
    int checkingBlock() const { return checkingBlock_; }
    // Games that reached the game-over panel since the scene started.
    int gamesOver() const { return gamesOver_; }
    bool gameRunning() const { return running_; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    eng::FrameTask RunInit();
    eng::FrameTask BuildTheMap();
    eng::FrameTask RunCheckResult();
    void MixMapsForLevel();
    // Keeps every map of the game readable: a map the reader refuses is logged by name and
    // replaced by another valid map of its level, one not used in this game where possible.
    void ReplaceRefusedMaps();
    int ANewSongID();
    eng::Color ADifferentColor();
    void ShowContainerAtPhase(bool naming);
    void CheckBlocksForMusic();
    void SetCursorX(float x);
    void CheckAndChangeVolumeIfNeed();
    void DrawHearts();
    void ShowGameOver();
    void ReturnBlocksToPool();
    GameSequence_Block& TakeABlock();
    void StopGameTasks();
    void PrefetchNextRoundSong(int i);

    SongClips clips_;
    std::vector<sequence::MapCode> roundMaps_;  // read once per game, one per round
    eng::TaskHandle buildTask_, checkTask_;
    GameSequence_Option* dragged_ = nullptr;
    int checkingBlock_ = -1;
    bool ready_ = false;
    bool naming_ = false;
    bool running_ = false;
    int gamesOver_ = 0;
};
