/*
 * Runs a song-mix guessing game as a chain of frame tasks. Once the scene start has loaded songs
 * and players, MakeANewGame resets the score and hearts and starts CreateANewRound, which sets up
 * the mix and the option list. UserPickASong toggles marks until three are set,
 * ClickSubmitPickedSongs starts RunCheck, and ShowRoundResult pays the bonus. ClickResultNext then
 * starts another round or ends the game. The flags _ImPlaying and resultOpen_ decide which input
 * counts at each moment, while qCount carries the place in the shuffled song order from one round
 * to the next.
 */
#include "games/puzzle/cocktail/GameCocktail_Control.h"

#include <algorithm>

#include "core/OverlayFace.h"
#include "core/RandomizeGlobal.h"
#include "core/SoundManager.h"
#include "games/common/GameOverHandOver.h"
#include "games/common/GameServices.h"
#include "games/common/SceneSongs.h"
#include "games/common/SceneStart.h"
#include "games/common/SongPlayer.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

void GameCocktail_Control::OnCreate() {
    // Indexed by the number of mixed songs found, so finding two of them pays _RS_Bonus[2], which
    // is 5.
    _RS_Bonus = {0, 1, 5, 10};
    ops.on("MakeANewGame", [this] { MakeANewGame(); });
}

void GameCocktail_Control::OnStart() {
    StartTask(RunSceneStart());
}

void GameCocktail_Control::ShowScreens(const std::vector<eng::Object*>& shown) {
    gamekit::ShowOnly({_Pregame, _PlayUI, _Loading, _CTNResult}, shown);
}

// A check stopped halfway never reaches its own last lines, so the option marker is reset here as
// well as the result flag.
void GameCocktail_Control::StopGameTasks() {
    roundTask_.Stop();
    checkTask_.Stop();
    checkingOption_ = -1;
    resultOpen_ = false;
    CallAllPlayers(false);
}

eng::FrameTask GameCocktail_Control::RunSceneStart() {
    const std::vector<eng::Object*> screens{_Pregame, _PlayUI, _CTNResult};
    co_await gamekit::BeginSceneStart(screens, _Loading);

    // The order holds indices into _LibSongs, and the same index fetches the song's clip from
    // clips_.
    rdSongOrder = TakeSceneSongs(engine(), _TakeSongs, "cocktail", _ABSONG, _LibSongs, clips_);
    // Played once through, never by themselves; all three sound together at a lower volume.
    for (auto*& player : mPlayers) player = &AddSongPlayer(object(), false, kMixVolume);
    gamekit::RegisterWithGameOver(object());

    ShowScreens({_Pregame});
    // Until this is set MakeANewGame returns at once, so a game cannot start before the songs and
    // players exist.
    ready_ = true;
}

void GameCocktail_Control::MakeANewGame() {
    if (!ready_) return;
    // Tasks of a previous game must end before the state below is reset, or they would go on
    // changing hearts and panels of the new one.
    StopGameTasks();
    ShowScreens({});
    myLIVES = kHearts;
    DrawHearts();
    _SCORE = 0;
    qCount = 0;
    _ImPlaying = false;
    // A fresh order goes with qCount at 0, so the first mix takes entries 0, 1 and 2.
    rdSongOrder = RandomizeGlobal::ShuffleInt(rdSongOrder, 2);
    gamekit::ShowOverlayElements(
        {OverlayFace::_UINameGroupHomeHeader, OverlayFace::_UINameScoreGroup});
    gamekit::ShowScoreHeader(0);
    ShowScreens({_PlayUI});
    roundTask_ = StartTask(CreateANewRound());
}

void GameCocktail_Control::DrawHearts() {
    // Hearts are lit from the front: with myLIVES at 3, indices 0 to 2 are active and the others
    // hidden.
    for (size_t i = 0; i < _HeartBOJs.size(); ++i)
        if (_HeartBOJs[i]) _HeartBOJs[i]->SetActive(int(i) < myLIVES);
}

void GameCocktail_Control::PaintOption(size_t k, eng::Color c) {
    if (k < _DecorCirlce.size() && _DecorCirlce[k]) _DecorCirlce[k]->color = c;
    if (k < _DecorLines.size() && _DecorLines[k]) _DecorLines[k]->color = c;
}

// Builds a round behind the loading screen: clears the marks, draws the mix, fills the option
// list, then starts the players and opens input. _ImPlaying turns true only near the end, so taps
// on half-built options are ignored.
eng::FrameTask GameCocktail_Control::CreateANewRound() {
    resultOpen_ = false;
    gamekit::ShowOnly({_PlayUI, _CTNResult}, {});
    if (_Loading) _Loading->SetActive(true);
    // Gives the loading screen a frame before the setup work below runs.
    co_await eng::NextFrame();

    const size_t n = _OptionSongNames.size();
    pickedByUser.clear();
    // Sized by the labels, not by the names, so it covers every option even when some stay empty.
    alreadyPick.assign(n, false);
    for (size_t k = 0; k < n; ++k) {
        PaintOption(k, _backColors[kIdle]);
        if (k < _TickDot.size() && _TickDot[k]) {
            _TickDot[k]->color = _backColors[kIdle];
            _TickDot[k]->picture = _iconForTick[kTickPlain];
            _TickDot[k]->object().SetActive(false);
        }
    }

    // The mix: the next three songs of the order, coming round again at its end.
    const int songs = int(rdSongOrder.size());
    // With 5 songs and qCount at 4, the mix takes entries 4, 0 and 1 and leaves qCount at 2. With
    // fewer than three songs the same one comes up more than once in a mix.
    for (int i = 0; i < kMixSongs && songs > 0; ++i) {
        if (qCount >= songs) qCount = 0;
        const int song = rdSongOrder[size_t(qCount)];
        _CorrectNames[size_t(i)] = _LibSongs[size_t(song)];
        mPlayers[size_t(i)]->SetClip(clips_.Get(song));
        ++qCount;
    }

    // The options: the mixed names and the first decoys, each name once, shuffled. A library
    // with fewer names than options leaves the last options empty, and they are not shown.
    auto listed = [](const std::vector<std::string>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    std::vector<std::string> mixed;
    // Compared by name, so a song mixed twice still gives a single option.
    for (const std::string& name : _CorrectNames)
        if (!name.empty() && !listed(mixed, name)) mixed.push_back(name);
    std::vector<std::string> decoys;
    for (const std::string& name : _LibSongs)
        if (!listed(mixed, name) && !listed(decoys, name)) decoys.push_back(name);
    decoys = RandomizeGlobal::ShuffleListString(decoys, 2);
    std::vector<std::string> options = mixed;
    // With 8 options and 3 mixed names, up to 5 decoys are added.
    for (size_t i = 0; i < decoys.size() && options.size() < n; ++i) options.push_back(decoys[i]);
    // Shuffled once more because the mixed names stand first in the list until here.
    optionNames_ = RandomizeGlobal::ShuffleListString(options, 2);
    for (size_t k = 0; k < n; ++k) {
        const bool used = k < optionNames_.size();
        if (_OptionSongNames[k]) _OptionSongNames[k]->text = used ? optionNames_[k] : "";
        if (k < _OptionRows.size() && _OptionRows[k]) _OptionRows[k]->SetActive(used);
    }

    PrefetchNextMix(0);
    ShowPlayStatus(kStatusPlay);
    CallAllPlayers(true);
    _ImPlaying = true;
    if (_Loading) _Loading->SetActive(false);
    if (_PlayUI) _PlayUI->SetActive(true);
}

// qCount already points past the current mix, so qCount + i is entry i of the next one. The modulo
// wraps it as the round does: with 10 songs, qCount 9 and i 2 give entry 1.
void GameCocktail_Control::PrefetchNextMix(int i) {
    const int songs = int(rdSongOrder.size());
    if (songs > 0) clips_.Prefetch(rdSongOrder[size_t((qCount + i) % songs)]);
}

// The status doubles as the index into the control array, so the order of the buttons must match
// the enum. A value outside it shows none of the three.
void GameCocktail_Control::ShowPlayStatus(int s) {
    status_ = s;
    eng::Object* const controls[] = {_BTNPlay, _BTNSubmit, _BTNChecking};
    gamekit::ShowOnly({_BTNPlay, _BTNSubmit, _BTNChecking},
                      {s >= kStatusPlay && s <= kStatusChecking ? controls[s] : nullptr});
}

void GameCocktail_Control::CallAllPlayers(bool play) {
    for (eng::AudioPlayer* player : mPlayers) {
        if (!player) continue;
        player->Stop();  // back to the start, so the three begin together
        if (play && player->clip()) player->Play();
    }
}

// Acts as a toggle. alreadyPick and pickedByUser must change together: the first answers whether
// an option is marked, the second counts the marks and keeps their order.
void GameCocktail_Control::UserPickASong(int k) {
    if (!_ImPlaying || k < 0 || size_t(k) >= optionNames_.size()) return;
    const size_t i = size_t(k);
    eng::Image* tick = i < _TickDot.size() ? _TickDot[i] : nullptr;
    if (alreadyPick[i]) {
        alreadyPick[i] = false;
        PaintOption(i, _backColors[kIdle]);
        if (tick) tick->object().SetActive(false);
        pickedByUser.erase(std::find(pickedByUser.begin(), pickedByUser.end(), k));
        // Removing a mark always leaves fewer than three, so the submit button gives way to the
        // play one.
        ShowPlayStatus(kStatusPlay);
        return;
    }
    // A fourth mark is ignored until one of the three is taken back.
    if (int(pickedByUser.size()) >= kMixSongs) return;
    alreadyPick[i] = true;
    PaintOption(i, _backColors[kMarked]);
    if (tick) tick->object().SetActive(true);
    pickedByUser.push_back(k);
    if (int(pickedByUser.size()) == kMixSongs) ShowPlayStatus(kStatusSubmit);
}

void GameCocktail_Control::ClickSubmitPickedSongs() {
    if (!_ImPlaying || int(pickedByUser.size()) != kMixSongs || checkTask_.IsRunning()) return;
    checkTask_ = StartTask(RunCheck());
}

// Walks the options in list order, reveals each one and counts hits in crCount, pausing between
// steps. It ends by opening the round result, unless StopGameTasks ends it first.
eng::FrameTask GameCocktail_Control::RunCheck() {
    ShowPlayStatus(kStatusChecking);
    // Locks the marks, since alreadyPick is read again after each pause in the loop.
    _ImPlaying = false;
    CallAllPlayers(false);
    crCount = 0;
    PrefetchNextMix(1);
    co_await eng::Seconds(kCheckPause);

    for (size_t k = 0; k < optionNames_.size(); ++k) {
        checkingOption_ = int(k);
        const std::string& name = optionNames_[k];
        const bool picked = alreadyPick[k];
        eng::Image* tick = k < _TickDot.size() ? _TickDot[k] : nullptr;
        if (tick) tick->object().SetActive(true);
        // Decided by name rather than by song index, just as the options were built.
        const bool inMix =
            std::find(_CorrectNames.begin(), _CorrectNames.end(), name) != _CorrectNames.end();
        const eng::Color colour = _backColors[inMix ? kInMix : kNotInMix];
        PaintOption(k, colour);
        if (tick) tick->color = colour;

        if (inMix) {
            if (picked) {
                if (tick) tick->picture = _iconForTick[kTickRight];
                ++crCount;
            }
            // The song alone, found or not: the player hears what was in the mix.
            const auto song = std::find(_LibSongs.begin(), _LibSongs.end(), name);
            // Player 0 is borrowed for the solo; the next round gives it a clip of its own again.
            PlaySongFrom(*mPlayers[0], clips_.Get(int(song - _LibSongs.begin())), 0);
            co_await eng::Seconds(kSoloSeconds);
            mPlayers[0]->Stop();
        } else if (picked) {
            if (tick) tick->picture = _iconForTick[kTickWrong];
            --myLIVES;
            DrawHearts();
            if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundWrong1();
            co_await eng::Seconds(kRevealPause);
            // The last heart: the check stops here and the round pays what it found so far.
            if (myLIVES <= 0) break;
            co_await eng::Seconds(kRevealPause);
        } else {
            co_await eng::Seconds(kRevealPause);
        }
    }
    checkingOption_ = -1;
    ShowRoundResult();
}

void GameCocktail_Control::ShowRoundResult() {
    if (_PlayUI) _PlayUI->SetActive(false);
    if (_CTNResult) _CTNResult->SetActive(true);
    // The clamp keeps the index inside the bonus table. The bonus is added before the hearts are
    // looked at, so the last round counts towards the final score too.
    const int bonus = _RS_Bonus[size_t(std::clamp(crCount, 0, int(_RS_Bonus.size()) - 1))];
    _SCORE += bonus;
    if (_RS_Found) _RS_Found->text = std::to_string(crCount) + " / 3 found";
    if (_RS_Score) _RS_Score->text = "score: +" + std::to_string(bonus);
    gamekit::ShowScoreHeader(_SCORE);
    PrefetchNextMix(2);
    resultOpen_ = true;
}

void GameCocktail_Control::ClickResultNext() {
    // Once per result: a second press (or a late one) must not open the panel again.
    if (!resultOpen_) return;
    resultOpen_ = false;
    if (myLIVES <= 0) {
        MakeGameOver();
        return;
    }
    // The result opens as the last act of RunCheck, so no check is still walking the options when
    // the new round replaces them.
    roundTask_ = StartTask(CreateANewRound());
}

void GameCocktail_Control::MakeGameOver() {
    ShowScreens({});
    gamekit::ShowGameOverPanel(_SCORE);
    ++gamesOver_;
}
