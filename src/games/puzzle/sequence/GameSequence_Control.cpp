/*
 * Drives the whole game: it prepares songs and board sizes, mixes the maps, builds each round,
 * sweeps the cursor and scores the submitted names. RunInit leads to MakeANewGame, then
 * BuildTheMap opens the naming phase, ClickSubmit starts RunCheckResult, and that leads to the
 * next round or to ShowGameOver. Building and checking are frame tasks held in buildTask_ and
 * checkTask_, and the flags ready_, running_ and naming_ decide which calls are accepted. Blocks
 * are pooled and reused from round to round.
 */
#include "games/puzzle/sequence/GameSequence_Control.h"

#include <algorithm>

#include "core/OverlayFace.h"
#include "core/RandomizeGlobal.h"
#include "games/common/GameOverHandOver.h"
#include "games/common/GameServices.h"
#include "games/common/SceneSongs.h"
#include "games/common/SceneStart.h"
#include "games/puzzle/sequence/GameSequence_Block.h"
#include "games/puzzle/sequence/GameSequence_Option.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace {
constexpr const char* kTag = "sequence";
}

void GameSequence_Control::OnCreate() {
    ops.on("MakeANewGame", [this] { MakeANewGame(); });
}

void GameSequence_Control::OnStart() {
    StartTask(RunInit());
}

eng::FrameTask GameSequence_Control::RunInit() {
    const std::vector<eng::Object*> screens{_PlayUI};
    co_await gamekit::BeginSceneStart(screens, _Loading);

    _ArraySongRandomness = TakeSceneSongs(engine(), _TakeSongs, kTag, _ABSONG, _LibSongs, clips_);

    const eng::Vec2 board = _RectOfBoard ? _RectOfBoard->size() : eng::Vec2{};
    // A board 600 wide gives columns 100 wide and, at 12 seconds for the sweep, a cursor speed of
    // 50 units a second.
    _SIZE_BlockWidth = board.x / float(sequence::kColumns);
    _SIZE_BlockHeight = board.y / float(sequence::kLanes);
    for (int i = 0; i < sequence::kColumns; ++i)
        _PosiXInLanes[size_t(i)] = _SIZE_BlockWidth * float(i);
    _SpeedForCursor = board.x / _DURA_TotalSequence;

    for (eng::Object* o : _AllSongOptionsOBJ) {
        auto* option = o->get<GameSequence_Option>();
        option->theControl = this;
        option->myOriginPostion = o->get<eng::RectTransform>()->anchoredPosition();
    }
    gamekit::RegisterWithGameOver(object());
    // Set only once songs, sizes and options are in place. Until then MakeANewGame and
    // CreatANewRound return at once, so an early call cannot build on an unmeasured board.
    ready_ = true;
    MakeANewGame();
}

void GameSequence_Control::StopGameTasks() {
    buildTask_.Stop();
    checkTask_.Stop();
    // A stopped check never reaches its own reset of this index.
    checkingBlock_ = -1;
    AllBlockToPause();
}

void GameSequence_Control::MakeANewGame() {
    if (!ready_) return;
    // The old tasks must end first: CreatANewRound refuses to run while a check is going, and an
    // old check would go on changing score and lives.
    StopGameTasks();
    gamekit::ShowOnly({_PlayUI, _Loading}, {});
    myLIVES = int(_HeartBOJs.size());
    DrawHearts();
    _SCORE = 0;
    _ROUND = 0;
    gamekit::ShowOverlayElements(
        {OverlayFace::_UINameGroupHomeHeader, OverlayFace::_UINameScoreGroup});
    gamekit::ShowScoreHeader(0);
    MixMapsForLevel();
    // The pick restarts with each game but not with each round, so later rounds go on through the
    // shuffled songs where the last one stopped.
    _CounterForSongPick = 0;
    _ArraySongRandomness = RandomizeGlobal::ShuffleInt(_ArraySongRandomness, 2);
    running_ = true;
    CreatANewRound();
}

// Lines up one map per round: the single level 1 map, then the shuffled level 2 maps, then the
// shuffled level 3 maps. LevelOfRound relies on this order.
void GameSequence_Control::MixMapsForLevel() {
    libMapLevel2 = RandomizeGlobal::ShuffleStringArray(libMapLevel2, 2);
    libMapLevel3 = RandomizeGlobal::ShuffleStringArray(libMapLevel3, 2);
    _MapINFOs.clear();
    _MapINFOs.push_back(libMapLevel1);
    _MapINFOs.insert(_MapINFOs.end(), libMapLevel2.begin(), libMapLevel2.end());
    _MapINFOs.insert(_MapINFOs.end(), libMapLevel3.begin(), libMapLevel3.end());
    ReplaceRefusedMaps();
}

int GameSequence_Control::LevelOfRound(int r) const {
    // With four level 2 maps, index 0 is level 1, indexes 1 to 4 are level 2, and from 5 on it is
    // level 3.
    return r < 1 ? 1 : (r < 1 + int(libMapLevel2.size()) ? 2 : 3);
}

// Reads every map once and keeps the results in roundMaps_, index for index with _MapINFOs, so
// BuildTheMap only has to look up its round. The lanes and options the scene really has are handed
// to the reader as limits.
void GameSequence_Control::ReplaceRefusedMaps() {
    const int lanes = int(std::count_if(_MLanes.begin(), _MLanes.end(),
                                        [](eng::RectTransform* l) { return l != nullptr; }));
    const int options = int(_AllSongOptionsOBJ.size());
    auto read = [&](const std::string& code) {
        return sequence::ReadMapCode(code, lanes, sequence::kColumns, options);
    };
    struct Field {
        const char* name;
        std::vector<std::string> maps;
    };
    const Field fields[3] = {{"libMapLevel1", {libMapLevel1}},
                             {"libMapLevel2", libMapLevel2},
                             {"libMapLevel3", libMapLevel3}};
    auto fieldName = [&](int level, const std::string& code) {
        const auto& maps = fields[level - 1].maps;
        const size_t k = size_t(std::find(maps.begin(), maps.end(), code) - maps.begin());
        return std::string(fields[level - 1].name) + "[" + std::to_string(k) + "]";
    };

    roundMaps_.clear();
    for (const std::string& code : _MapINFOs) roundMaps_.push_back(read(code));
    for (size_t r = 0; r < _MapINFOs.size(); ++r) {
        if (roundMaps_[r].ok()) continue;
        const int level = LevelOfRound(int(r));
        std::string line = "map " + fieldName(level, _MapINFOs[r]) + " \"" +
                           sequence::MapCodeForLog(_MapINFOs[r]) +
                           "\" refused: " + roundMaps_[r].error + "; round " +
                           std::to_string(r + 1);
        // Another map of the same level, one no round of this game has yet if there is one;
        // only a level without a readable map borrows from the others.
        auto find = [&](int l, bool unusedOnly) -> const std::string* {
            for (const std::string& code : fields[l - 1].maps) {
                const bool unused =
                    std::find(_MapINFOs.begin(), _MapINFOs.end(), code) == _MapINFOs.end();
                // The candidate is read before it is offered, so a refused map is never replaced
                // by another refused one.
                if ((unused || !unusedOnly) && read(code).ok()) return &code;
            }
            return nullptr;
        };
        const std::string* pick = find(level, true);
        if (!pick) pick = find(level, false);
        for (int l = 1; l <= 3 && !pick; ++l)
            if (l != level) pick = find(l, true);
        for (int l = 1; l <= 3 && !pick; ++l)
            if (l != level) pick = find(l, false);
        if (pick) {
            line += " takes \"" + *pick + "\"";
            // The text and its read result change together to keep both lists in step. Without a
            // pick the refused result stays, and BuildTheMap ends the game on reaching it.
            _MapINFOs[r] = *pick;
            roundMaps_[r] = read(*pick);
        } else {
            line += " has no readable map left and ends the game";
        }
        eng::log::Warn(kTag, line);
    }
}

void GameSequence_Control::CreatANewRound() {
    // A check must finish or be stopped before a new round, because the build returns to the pool
    // the very blocks the check is playing. A build already under way is simply restarted.
    if (!ready_ || !running_ || checking()) return;
    AllBlockToPause();
    buildTask_.Stop();
    if (_BTNNextRound) _BTNNextRound->SetActive(false);
    buildTask_ = StartTask(BuildTheMap());
}

eng::FrameTask GameSequence_Control::BuildTheMap() {
    // Naming stays closed during the whole build, so drags, submits and playback are refused while
    // blocks and options are being swapped.
    naming_ = false;
    if (_Loading) _Loading->SetActive(true);
    // Gives the loading screen a frame to appear before the work below.
    co_await eng::NextFrame();

    ReturnBlocksToPool();
    if (_TxtRoundCounter) _TxtRoundCounter->text = "~ ROUND " + std::to_string(_ROUND + 1) + " ~";
    _PlayingBlocks.clear();
    _AvaiOptions.clear();
    _NamesOfSongForThisRound.clear();
    if (size_t(_ROUND) >= roundMaps_.size() || !roundMaps_[size_t(_ROUND)].ok()) {
        ShowGameOver();  // no readable map at all: logged when the maps were mixed
        co_return;
    }
    for (const sequence::MapBlock& spot : roundMaps_[size_t(_ROUND)].blocks) {
        GameSequence_Block& block = TakeABlock();
        // The block joins its lane before SetMeUp, which places it relative to the left middle of
        // its parent.
        block.object().get<eng::RectTransform>()->Reparent(&_MLanes[size_t(spot.lane)]->object(),
                                                           false);
        _PlayingBlocks.push_back(&block);
        const int song = ANewSongID();
        const std::string name = song >= 0 ? _LibSongs[size_t(song)] : std::string();
        _NamesOfSongForThisRound.push_back(name);
        block.SetMeUp(spot.text, ADifferentColor(), name, song >= 0 ? clips_.Get(song) : nullptr);
    }
    // Without this shuffle the options would list the names in the order of the blocks.
    _NamesOfSongForThisRound = RandomizeGlobal::ShuffleListString(_NamesOfSongForThisRound, 2);
    for (size_t k = 0; k < _AllSongOptionsOBJ.size(); ++k) {
        eng::Object& o = *_AllSongOptionsOBJ[k];
        // Options beyond the number of blocks are hidden: five blocks and eight options leave
        // three hidden.
        if (k >= _NamesOfSongForThisRound.size()) {
            o.SetActive(false);
            continue;
        }
        o.SetActive(true);
        auto* option = o.get<GameSequence_Option>();
        if (option->oName) option->oName->text = _NamesOfSongForThisRound[k];
        option->MoveToMyOriginPostion();
        _AvaiOptions.push_back(option);
    }
    if (_Loading) _Loading->SetActive(false);
    SetCursorX(0);
    // Naming opens last, when blocks, options and cursor are all ready.
    ShowContainerAtPhase(true);
    if (_PlayUI) _PlayUI->SetActive(true);
}

// Frees every block. Being inactive is what marks a block as free for TakeABlock, so the sound and
// the fade are stopped here too.
void GameSequence_Control::ReturnBlocksToPool() {
    for (eng::Object* o : _PoolOfBlocks) {
        auto* block = o->get<GameSequence_Block>();
        if (block->mPLAYER) block->mPLAYER->Stop();
        block->StopVolumeFade();
        if (_CTNForBlockPool) o->get<eng::RectTransform>()->Reparent(&_CTNForBlockPool->object());
        o->SetActive(false);
    }
}

// Reuses the first inactive block and makes a new one only when all are in use. The pool list
// keeps the blocks on the board as well as the free ones.
GameSequence_Block& GameSequence_Control::TakeABlock() {
    for (eng::Object* o : _PoolOfBlocks)
        if (!o->activeSelf()) {
            o->SetActive(true);
            return *o->get<GameSequence_Block>();
        }
    eng::Object& o =
        engine().Instantiate(_PRFBlock, _CTNForBlockPool ? &_CTNForBlockPool->object() : &object());
    o.SetName(_Label_BlockName);
    auto* block = o.get<GameSequence_Block>();
    // SetMeUp does nothing without its controller, so this link must be made before the block is
    // handed out.
    block->theControl = this;
    _PoolOfBlocks.push_back(&o);
    return *block;
}

// Gives the next song of the shuffled order, starting over at its end. With three songs, five
// blocks take places 0, 1, 2, 0, 1, so two names appear twice. With no songs it gives -1, and the
// block gets an empty name and no clip.
int GameSequence_Control::ANewSongID() {
    if (_ArraySongRandomness.empty()) return -1;
    if (_CounterForSongPick >= int(_ArraySongRandomness.size())) _CounterForSongPick = 0;
    return _ArraySongRandomness[size_t(_CounterForSongPick++)];
}

eng::Color GameSequence_Control::ADifferentColor() {
    if (_CLForBlock.empty()) return eng::Color::White();
    // This counter is not reset by a new round or game, so the colours simply go on in turn.
    if (_CounterForColorUsing >= int(_CLForBlock.size())) _CounterForColorUsing = 0;
    return _CLForBlock[size_t(_CounterForColorUsing++)];
}

void GameSequence_Control::ShowContainerAtPhase(bool naming) {
    naming_ = naming;
    for (eng::Object* o : {_CTNMusicControl, _CTNOptions, _Cursor ? &_Cursor->object() : nullptr})
        if (o) o->SetActive(naming);
    if (_CTNScoreCheck) _CTNScoreCheck->SetActive(!naming);
    // Both buttons start hidden in either phase. CheckAllBlockNamed brings back the first, and the
    // end of a check the second.
    if (_BTNSubmit) _BTNSubmit->SetActive(false);
    if (_BTNNextRound) _BTNNextRound->SetActive(false);
}

float GameSequence_Control::BoardWidth() const {
    return _RectOfBoard ? _RectOfBoard->size().x : 0;
}

float GameSequence_Control::CursorX() const {
    return _Cursor ? _Cursor->anchoredPosition().x : 0;
}

void GameSequence_Control::SetCursorX(float x) {
    if (_Cursor) _Cursor->SetAnchoredPosition({x, _Cursor->anchoredPosition().y});
}

float GameSequence_Control::GetTimePointFromXPosition(float distance) const {
    const float width = BoardWidth();
    // The inverse of the cursor's speed: 150 units on a board 600 wide are 3 seconds of a 12
    // second sweep. A board without width gives 0 instead of a division by zero.
    return width > 0 ? distance * _DURA_TotalSequence / width : 0;
}

void GameSequence_Control::OnUpdate() {
    // A tester's shortcut: the next map at once, nothing scored.
    if (running_ && engine().input().keyDown(eng::Key::RightControl) &&
        _ROUND < int(_MapINFOs.size()) - 1) {
        // The check is stopped first, otherwise CreatANewRound would refuse the call.
        checkTask_.Stop();
        checkingBlock_ = -1;
        ++_ROUND;
        CreatANewRound();
        return;
    }
    if (!_IsPlayingMusic) return;
    const float x = CursorX(), width = BoardWidth();
    if (x < width) {
        // A step may pass the right edge. On a board 600 wide the cursor may go from 598 to 603,
        // and the next frame sets it back to 600 and pauses the songs.
        SetCursorX(x + engine().deltaTime() * _SpeedForCursor);
        CheckBlocksForMusic();
    } else {
        if (x > width) SetCursorX(width);
        AllBlockToPause();
    }
}

void GameSequence_Control::LetsPlayMusic() {
    if (!naming_) return;
    // Pressing play at the end of the board starts the sweep again from the left.
    if (CursorX() >= BoardWidth()) SetCursorX(0);
    CheckBlocksForMusic();
    _IsPlayingMusic = true;
}

void GameSequence_Control::AllBlockToPause() {
    _IsPlayingMusic = false;
    for (GameSequence_Block* block : _PlayingBlocks)
        if (block->mPLAYER) block->mPLAYER->Pause();
}

void GameSequence_Control::CheckBlocksForMusic() {
    const float x = CursorX();
    // All blocks start or stop before the volumes are balanced, so one song ending as another
    // begins leads to a single change of shares.
    for (GameSequence_Block* block : _PlayingBlocks) block->CheckForPlayOrNot(x);
    CheckAndChangeVolumeIfNeed();
}

void GameSequence_Control::CheckAndChangeVolumeIfNeed() {
    if (!_NeedChangeVolumeOfBlocks) return;
    _ActivatingMusicPlayers.clear();
    for (GameSequence_Block* block : _PlayingBlocks)
        if (block->Sounding()) _ActivatingMusicPlayers.push_back(block->mPLAYER);
    // Two songs sounding together go to 0.5 each, four to 0.25. The lower limit of 1 avoids
    // dividing by zero when none sounds.
    const float share = 1.0f / float(std::max<size_t>(_ActivatingMusicPlayers.size(), 1));
    for (GameSequence_Block* block : _PlayingBlocks)
        if (block->Sounding()) block->FadeVolumeTo(share, kVolumeFadeSeconds);
    _NeedChangeVolumeOfBlocks = false;
}

// When the dragged name touches several blocks, the first in map order wins.
GameSequence_Block* GameSequence_Control::TargetOfDraggName() const {
    for (GameSequence_Block* block : _PlayingBlocks)
        if (block->imTouching) return block;
    return nullptr;
}

void GameSequence_Control::ClearABlock(const std::string& name) {
    // A round may hold one name twice (a library smaller than the board's blocks): the option
    // that comes back is one still hidden, never one the player can already see.
    for (GameSequence_Option* option : _AvaiOptions)
        if (!option->object().activeSelf() && option->name() == name) {
            option->JumpToMyOriginPostion();
            option->object().SetActive(true);
            return;
        }
}

void GameSequence_Control::CheckAllBlockNamed() {
    // The emptiness test matters because all_of is true for an empty list. The naming test keeps
    // the button hidden while a build resets the blocks one by one.
    const bool all = naming_ && !_PlayingBlocks.empty() &&
                     std::all_of(_PlayingBlocks.begin(), _PlayingBlocks.end(),
                                 [](const GameSequence_Block* b) { return b->imNamed; });
    if (_BTNSubmit) _BTNSubmit->SetActive(all);
}

bool GameSequence_Control::TakeDrag(GameSequence_Option& option) {
    // One option holds the drag at a time, though the holder may ask again and still gets true.
    if (!naming_ || (dragged_ && dragged_ != &option)) return false;
    dragged_ = &option;
    return true;
}

void GameSequence_Control::DropDrag(GameSequence_Option& option) {
    // Only the holder can free the drag, so a late drop by another option changes nothing.
    if (dragged_ == &option) dragged_ = nullptr;
}

void GameSequence_Control::ClickSubmit() {
    // Repeats the button's own condition, so a call from elsewhere cannot start a check on unnamed
    // blocks or start a second one.
    if (!naming_ || checking() || building() || _PlayingBlocks.empty()) return;
    for (const GameSequence_Block* block : _PlayingBlocks)
        if (!block->imNamed) return;
    AllBlockToPause();
    ShowContainerAtPhase(false);
    // Locks the names, so a tap during the check cannot clear one before it is marked.
    for (GameSequence_Block* block : _PlayingBlocks) block->editable = false;
    DrawHearts();
    if (_TxtResultScore) _TxtResultScore->text.clear();
    if (_TxtResultBonus) _TxtResultBonus->text.clear();
    checkTask_ = StartTask(RunCheckResult());
}

int GameSequence_Control::BonusForAccuracy(int correct, int blocks) const {
    if (blocks <= 0) return 0;
    const double percent = double(correct) * 100.0 / double(blocks);
    int bonus = 0;
    for (size_t k = 0; k < _BonusPercentSteps.size() && k < _BonusPercentPoint.size(); ++k) {
        // The steps must rise, as the loop ends at the first one not reached. Four of five right
        // is 80 percent and pays 12 with the default tables; three of five is 60 percent and pays
        // 8.
        if (percent < double(_BonusPercentSteps[k])) break;
        bonus = _BonusPercentPoint[k];
    }
    return bonus;
}

void GameSequence_Control::PrefetchNextRoundSong(int i) {
    const int songs = int(_ArraySongRandomness.size());
    // The counter already stands past this round's songs, so i counts ahead into the next round.
    // The remainder wraps as ANewSongID does: with 7 songs, counter 5 and i 3 give place 1.
    if (songs > 0) clips_.Prefetch(_ArraySongRandomness[size_t((_CounterForSongPick + i) % songs)]);
}

eng::FrameTask GameSequence_Control::RunCheckResult() {
    int gain = 0, correct = 0;
    const int blocks = int(_PlayingBlocks.size());
    for (int i = 0; i < blocks; ++i) {
        checkingBlock_ = i;
        GameSequence_Block& block = *_PlayingBlocks[size_t(i)];
        // A running fade would pull the volume away from the full level set below.
        block.StopVolumeFade();
        if (block.mPLAYER) {
            block.mPLAYER->SetTime(0);
            block.mPLAYER->SetVolume(1);
            block.mPLAYER->Play();
        }
        if (block.ThisBlockIsCorrectNamed()) {
            _SCORE += _BonusForACorrect;
            gamekit::ShowScoreHeader(_SCORE);
            gain += _BonusForACorrect;
            if (_TxtResultScore) _TxtResultScore->text = "SCORE: +" + std::to_string(gain);
            ++correct;
            gamekit::PlayCorrect();
        } else {
            --myLIVES;
            DrawHearts();
            gamekit::PlayWrong();
        }
        // The next round's songs decode on a worker while this one plays.
        PrefetchNextRoundSong(i);
        co_await eng::Seconds(kListenSecondsPerBlock);
        if (block.mPLAYER) block.mPLAYER->Stop();

        // Tested after the listening time, so the block that cost the last heart is still heard.
        // The game then ends without the round's bonuses, even if this was the last block.
        if (myLIVES <= 0) {
            checkingBlock_ = -1;
            ShowGameOver();
            co_return;
        }
        if (i == blocks - 1) {
            checkingBlock_ = -1;
            const int bonus = BonusForAccuracy(correct, blocks);
            // The points for right names were added block by block, so only the bonuses are
            // missing. With the defaults, four of five right makes 20 + 12 + 20 = 52 for the
            // round.
            _SCORE += bonus + _BonusForRoundComplete;
            gamekit::ShowScoreHeader(_SCORE);
            if (_TxtResultBonus)
                _TxtResultBonus->text = std::to_string(correct) + "/" + std::to_string(blocks) +
                                        " CORRECT: +" + std::to_string(bonus) +
                                        "\nROUND COMPLETION: +" +
                                        std::to_string(_BonusForRoundComplete);
            co_await eng::Seconds(kSummaryPause);
            if (_ROUND < int(_MapINFOs.size()) - 1) {
                // The round moves on before the button appears, because CreatANewRound builds
                // whichever round _ROUND names.
                ++_ROUND;
                if (_BTNNextRound) _BTNNextRound->SetActive(true);
            } else {
                ShowGameOver();
            }
        }
    }
    checkingBlock_ = -1;
}

void GameSequence_Control::DrawHearts() {
    // Hearts go out from the end of the list: three lives of five leave the first three shown.
    for (size_t i = 0; i < _HeartBOJs.size(); ++i)
        if (_HeartBOJs[i]) _HeartBOJs[i]->SetActive(int(i) < myLIVES);
}

void GameSequence_Control::ShowGameOver() {
    // Blocks CreatANewRound and the shortcut key until MakeANewGame sets it again. The tasks are
    // not stopped here, since this is called from inside them and they end by themselves.
    running_ = false;
    naming_ = false;
    AllBlockToPause();
    gamekit::ShowOnly({_PlayUI, _Loading}, {});
    gamekit::ShowGameOverPanel(_SCORE);
    ++gamesOver_;
}
