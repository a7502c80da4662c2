/*
 * Runs a picture-guessing puzzle: it covers a fetched still with a grid of blocks, flickers random
 * selections until the player stops them, then asks for the name. Start-up builds the stage list
 * and the block pool once, and each stage then goes from LetsPlayNewStage through LoadThePicture,
 * the flicker task, ClickStopRandoming and ShowTheQuiz to UserAnswer. `_PROGRESS` ties them
 * together as both the saved count of finished stages and the index of the next line in `_LIB`.
 * The selection is shared through `_RD_Blocks` and `_AmountOfRemoveable`, so the blocks removed
 * are those last highlighted.
 */
#include "games/puzzle/mvscene/MVS_Control.h"

#include <algorithm>

#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "core/OverlayFace.h"
#include "core/QuizOptions.h"
#include "core/RandomizeGlobal.h"
#include "economy/AdsNetwork.h"
#include "economy/LifeManager.h"
#include "games/common/GameServices.h"
#include "games/common/Pool.h"
#include "games/common/SceneStart.h"
#include "platform/net/CloudStorage.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Log.h"
#include "platform/system/Dialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

using namespace eng;

namespace {

constexpr const char* kTag = "mvscene";
// From this many completed stages on, fewer blocks come off at a stop.
constexpr int kHarderFromProgress = 5;
// The upper bound is excluded, so an early stage uncovers 16 to 23 of the 72 blocks and a later
// one 12 to 19. The change comes with the sixth stage, when five are complete.
constexpr std::array<int, 2> kEasyRange{16, 24}, kHardRange{12, 20};
constexpr float kInterstitialDelay = 0.4f;

// A null object is skipped, so a scene may leave a panel unset; SetText does the same for labels.
void Show(Object* o, bool on) {
    if (o) o->SetActive(on);
}

void SetText(TextLabel* t, const std::string& s) {
    if (t) t->text = s;
}

}  // namespace

// Saved progress is an index into the list returned here, so the order must hold. A dropped line
// moves the later ones up: with lines A, broken, C, stage 2 is C.
std::vector<std::string> MVS_Control::PlayableStages(const std::vector<std::string>& lines) {
    std::vector<std::string> stages;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> pieces =
            MyUtilities::GetStringArrayBySplitAString(lines[i], mSPLIT);
        // Later code reads pieces 0 and 1 of a stage line without checking, and relies on this
        // test for it.
        if (pieces.size() < 2 || pieces[0].empty() || pieces[1].empty()) {
            log::Warn(kTag, "puzzle line " + std::to_string(i + 1) + " is no stage (\"" + lines[i] +
                                "\"): it needs a name, \"" + mSPLIT +
                                "\" and an address; left out");
            continue;
        }
        stages.push_back(lines[i]);
    }
    return stages;
}

// Several stages may show the same video under one name. Without the duplicate test that name
// could appear twice among the quiz's wrong options.
std::vector<std::string> MVS_Control::MVNamesOf(const std::vector<std::string>& stages) {
    std::vector<std::string> names;
    for (const std::string& line : stages) {
        const std::string name = MyUtilities::GetStringArrayBySplitAString(line, mSPLIT)[0];
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

Vec2 MVS_Control::FittedSize(Vec2 area, int w, int h) {
    // Guards the divisions below against a picture without a size; the whole area is used instead.
    if (w <= 0 || h <= 0) return area;
    // The division is between integers, so 720 x 1280 gives 0 and takes the full height: in an 800
    // x 450 area it becomes 253.125 x 450. For 1920 x 1080 it gives 1, so the width is filled: 800
    // x 450.
    if (w / h < 1) return {area.y * float(w) / float(h), area.y};
    return {area.x, area.x * float(h) / float(w)};
}

void MVS_Control::OnStart() {
    HideAllPanels();
    Show(_Loading, false);
    if (OverlayFace* overlay = OverlayFace::Instance()) {
        overlay->ShowNoElementsWhileLoading();
        _LIFEManager = overlay->TheLIFEManager();
    }
    // Without lives nothing of the game starts: the life manager's dialog is up, and it
    // reloads this scene once the lives are full again.
    if (_LIFEManager && !_LIFEManager->IHaveLivesLeftToPlay()) return;
    StartTask(RunSceneStart());
}

// A request still in flight is cancelled with the scene. `still_` is null before the first load
// and after a finished one, hence the test.
void MVS_Control::OnDestroy() {
    if (still_ && !still_->IsDone()) still_->Cancel();
}

FrameTask MVS_Control::RunSceneStart() {
    engine().service<PhysicsWorld>().SetGravity({0, 0});
    const std::vector<Object*> screens{_Pregame, _PlayUI, _BTNStopBlocks, _QArea, _CompleteArea};
    co_await gamekit::BeginSceneStart(screens, _Loading);

    // The key includes the active group, so each group keeps its own progress. It must be set
    // before the read below and the later saves.
    theProgressKey = MyVari::_ActivatingFandom + _KeySuffix;
    // A stored value below 0 can only be damage; it counts as no stage done.
    _PROGRESS = std::max(0, MyUtilities::GetSaveInt(theProgressKey, 0));
    const gamekit::GroupContent content = _TakeContent(engine());
    if (content.puzzles.empty() || content.puzzles[0].empty())
        log::Warn(kTag, "the group has no MV stages loaded");
    _LIB =
        PlayableStages(content.puzzles.empty() ? std::vector<std::string>{} : content.puzzles[0]);
    _AllMVNames = MVNamesOf(_LIB);
    Show(_Loading, false);
    // Set before the stage test, so the scene also counts as ready when no stage is left. An empty
    // library ends there too, since 0 is not below 0.
    ready_ = true;
    if (!StillHaveStageToPlay()) co_return;

    MakeBlocks();
    SetText(_PRGTextProgress,
            "stage " + std::to_string(_PROGRESS + 1) + " / " + std::to_string(_LIB.size()));
    Show(_Pregame, true);
}

void MVS_Control::MakeBlocks() {
    if (!_ContainerMV || !_GroupOfBlock) return;
    _SIZE_MVWidth = _ContainerMV->size().x;
    _SIZE_MVHeight = _ContainerMV->size().y;
    if (!_BlockPool.empty()) return;  // made once per scene, reused by every stage
    const Vec2 cell{_SIZE_MVWidth / float(_Ratio_X), _SIZE_MVHeight / float(_Ratio_Y)};
    _BlockPool =
        gamekit::MakePool(engine(), _PRFBLockItem, *_GroupOfBlock, _Ratio_X * _Ratio_Y, "MVBlock");
    for (int i = 0; i < _Ratio_X; ++i) {
        for (int j = 0; j < _Ratio_Y; ++j) {
            // Blocks are numbered column by column from the bottom left corner: column 2, row 3 is
            // 2 x 9 + 3 = 21.
            const size_t index = size_t(i * _Ratio_Y + j);
            if (index >= _BlockPool.size()) continue;
            if (auto* rt = _BlockPool[index]->get<RectTransform>()) {
                rt->SetAnchors({0, 0}, {0, 0});
                rt->SetPivot({0, 0});
                rt->SetSizeDelta(cell);
                rt->SetAnchoredPosition({cell.x * float(i), cell.y * float(j)});
            }
        }
    }
    // Kept parallel to `_BlockPool`, with a null entry for a block without an image, so one index
    // serves both lists.
    _BlockImages.clear();
    for (Object* b : _BlockPool) _BlockImages.push_back(b->get<Image>());
    _RD_Blocks = RandomizeGlobal::CreatAnSimpleIntArray(int(_BlockPool.size()), false);
}

// More than a test: when no stage is left it also ends the load and the flicker, hides the panels
// and opens the dialog. Callers must therefore show nothing more after a false result.
bool MVS_Control::StillHaveStageToPlay() {
    if (_PROGRESS < int(_LIB.size())) return true;
    loadTask_.Stop();
    flickerTask_.Stop();
    _RunningRandomBlock = false;
    HideAllPanels();
    if (OverlayFace* overlay = OverlayFace::Instance()) {
        overlay->ShowNoElementsWhileLoading();
        // The reset handler is passed as text, so renaming the method means changing this string
        // as well.
        overlay->CallShowDialogNoMoreLevel(&object(), "ResetTheGameProgress");
    }
    return false;
}

// `_Loading` is not in the list, so the start-up code switches it off separately.
void MVS_Control::HideAllPanels() {
    gamekit::ShowOnly(
        {_Pregame, _PlayUI, _BTNStopBlocks, _QArea, _CompleteArea, _MVLoading, _MVNetworkError},
        {});
}

void MVS_Control::LetsPlayNewStage() {
    if (!ready_ || !StillHaveStageToPlay()) return;
    HideAllPanels();
    Show(_PlayUI, true);
    gamekit::ShowOverlayElements({OverlayFace::_UINameGroupHomeHeader});
    _RemoveableRange = _PROGRESS >= kHarderFromProgress ? kHardRange : kEasyRange;
    SetText(_StageOnPlay,
            "STAGE " + std::to_string(_PROGRESS + 1) + " / " + std::to_string(_LIB.size()));
    flickerTask_.Stop();
    _RunningRandomBlock = false;
    // The old load task is stopped before its request is cancelled, so it cannot go on to show the
    // error panel over the new stage.
    loadTask_.Stop();
    if (still_ && !still_->IsDone()) still_->Cancel();
    loadTask_ = StartTask(LoadThePicture());
}

FrameTask MVS_Control::LoadThePicture() {
    Show(_MVLoading, true);
    Show(_GroupOfBlock, true);
    Show(_MVNetworkError, false);
    // The new still comes under a whole cover: nothing of the last one shows meanwhile.
    if (_MVPhoto) _MVPhoto->object().SetActive(false);
    for (size_t b = 0; b < _BlockPool.size(); ++b) {
        _BlockPool[b]->SetActive(true);
        if (_BlockImages[b]) _BlockImages[b]->color = _BlockColor[0];
    }
    const std::vector<std::string> pieces =
        MyUtilities::GetStringArrayBySplitAString(_LIB[size_t(_PROGRESS)], mSPLIT);
    _CorrectAnswer = pieces[0];
    std::string why;
    const std::optional<std::string> address = ResolveContentAddress(pieces[1], &why);
    if (!address) {
        Show(_MVLoading, false);
        log::Warn(kTag, "stage " + std::to_string(_PROGRESS + 1) + ": no still: " + why);
        Show(_MVNetworkError, true);
        co_return;
    }
    // The member lets LetsPlayNewStage and OnDestroy cancel the request, while the local reference
    // keeps the result usable after `still_` is reset.
    still_ = engine().service<Web>().GetPicture(*address);
    const WebRequestRef req = still_;
    co_await req;

    Show(_MVLoading, false);
    still_.reset();
    // On failure the flicker never starts and the stop button stays hidden, so the stage can only
    // go on through another LetsPlayNewStage.
    if (!req->succeeded() || !req->picture()) {
        log::Warn(kTag, "stage " + std::to_string(_PROGRESS + 1) + ": the still could not be " +
                            "fetched: " + req->error());
        Show(_MVNetworkError, true);
        co_return;
    }
    const PictureRef& pic = req->picture();
    if (_MVPhoto) {
        _MVPhoto->picture = pic;
        _MVPhoto->object().SetActive(true);
        if (auto* rt = _MVPhoto->object().get<RectTransform>()) {
            rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rt->SetPivot({0.5f, 0.5f});
            rt->SetAnchoredPosition({0, 0});
            const Vec2 area = _ContainerMV ? _ContainerMV->size() : rt->size();
            rt->SetSizeDelta(FittedSize(area, pic->width(), pic->height()));
        }
    }

    for (Object* b : _BlockPool) b->SetActive(true);
    Show(_BTNStopBlocks, true);
    _RunningRandomBlock = true;
    flickerTask_ = StartTask(RunRandomBlock());
}

// The first selection appears at once and the next ones follow every `dGap` seconds. The flag is
// tested after the wait, so no new selection is drawn once it is cleared.
FrameTask MVS_Control::RunRandomBlock() {
    for (;;) {
        SelectionStep();
        co_await Seconds(dGap);
        if (!_RunningRandomBlock) co_return;
    }
}

void MVS_Control::SelectionStep() {
    gamekit::PlayTap();
    // With 18 drawn, the first 18 entries of the shuffled `_RD_Blocks` get the selection colour
    // and the other 54 the plain one. Both values stay as they are until the next step, for
    // ClickStopRandoming to use.
    _AmountOfRemoveable = engine().random().Range(_RemoveableRange[0], _RemoveableRange[1]);
    _RD_Blocks = RandomizeGlobal::ShuffleInt(_RD_Blocks, 2);
    for (size_t k = 0; k < _RD_Blocks.size(); ++k) {
        if (Image* img = _BlockImages[size_t(_RD_Blocks[k])])
            img->color = int(k) < _AmountOfRemoveable ? _BlockColor[1] : _BlockColor[0];
    }
    ++selectionSteps_;
}

void MVS_Control::ClickStopRandoming() {
    if (!_RunningRandomBlock) return;  // a second tap before the button hid
    gamekit::PlayCorrect();
    Show(_BTNStopBlocks, false);
    // The flicker must end before the blocks are hidden, or a further step could change the
    // selection that is being removed.
    _RunningRandomBlock = false;
    flickerTask_.Stop();
    for (int k = 0; k < _AmountOfRemoveable && k < int(_RD_Blocks.size()); ++k)
        _BlockPool[size_t(_RD_Blocks[size_t(k)])]->SetActive(false);
    ShowTheQuiz();
}

void MVS_Control::ShowTheQuiz() {
    if (!_QUIZ) return;
    const int n = _QUIZ->AmountOfOptions();
    std::vector<std::string> others;
    for (const std::string& name : _AllMVNames)
        if (name != _CorrectAnswer) others.push_back(name);
    others = RandomizeGlobal::ShuffleListString(others, 2);
    std::vector<std::string> options{_CorrectAnswer};
    // The right name takes one place, so at most n - 1 others are added. With four labels and
    // three names in all, the quiz gets three options.
    for (int k = 0; k + 1 < n && k < int(others.size()); ++k) options.push_back(others[size_t(k)]);
    _QUIZ->SetUpAnswers(options, true);
    // With fewer names than labels, only the options that have a name show.
    for (size_t i = 0; i < _QuizOptionRows.size(); ++i) {
        if (!_QuizOptionRows[i]) continue;
        const bool named = i < _QUIZ->_TXTNames.size() && _QUIZ->_TXTNames[i] &&
                           !_QUIZ->_TXTNames[i]->text.empty();
        _QuizOptionRows[i]->SetActive(named);
        // Wrong picks in an earlier stage may have locked these buttons, so each stage unlocks
        // them again.
        if (auto* b = _QuizOptionRows[i]->get<Button>()) b->interactable = true;
    }
    Show(_QArea, true);
    ShowHearts(true);
}

void MVS_Control::ShowHearts(bool on) {
    if (!_LIFEManager) return;
    if (on)
        _LIFEManager->ShowTheFooterHeart();
    else
        Show(_LIFEManager->_CTNHearts, false);
}

void MVS_Control::UserAnswer(bool right) {
    if (right) {
        gamekit::PlayApplause();
        Show(_QArea, false);
        // Hiding the group uncovers the whole still at once; the next LoadThePicture shows it
        // again.
        Show(_GroupOfBlock, false);
        Show(_CompleteArea, true);
        ShowHearts(false);
        _PROGRESS += 1;
        MyUtilities::UpdateSaveInt(theProgressKey, _PROGRESS);
        // `_CorrectAnswer` still names the stage just finished, because only the next load
        // replaces it. After the last stage the call hides the complete panel shown above.
        if (StillHaveStageToPlay()) SetText(_MVNameTXT, _CorrectAnswer);
    } else {
        // An option shown wrong stays wrong: a second tap on it costs nothing more.
        if (_QUIZ)
            for (size_t i = 0; i < _QuizOptionRows.size() && i < _QUIZ->_ResWrong.size(); ++i) {
                Object* mark = _QUIZ->_ResWrong[i].get();
                if (mark && mark->activeSelf() && _QuizOptionRows[i])
                    if (auto* b = _QuizOptionRows[i]->get<Button>()) b->interactable = false;
            }
        // Without a life manager wrong picks cost nothing and the quiz always reopens.
        bool livesLeft = true;
        if (_LIFEManager) {
            _LIFEManager->MyLifeIsChanged(-1);
            livesLeft = _LIFEManager->myLIVES > 0;
        }
        // With no life left the life manager's dialog is up and the quiz stays locked.
        if (livesLeft && _QUIZ) _QUIZ->canClick = true;
    }
    if (AdsNetwork* ads = AdsNetwork::Instance()) ads->ShowTheInterstial(kInterstitialDelay);
}

void MVS_Control::ResetTheGameProgress() {
    // The dialog's callback holds a reference to the object, not `this`, so an answer that comes
    // after the scene is gone does nothing.
    const ObjRef me = object().ref();
    Dialogs::Show("RESET PROGRESS?",
                  "Are you sure you want to reset your progress and play from beginning?", "YES",
                  "NO", [me](int pressed) {
                      if (Object* o = me.get())
                          if (auto* control = o->get<MVS_Control>())
                              control->ConfirmReplay(pressed);
                  });
}

void MVS_Control::ConfirmReplay(int buttonIndex) {
    if (buttonIndex != 0) return;
    _PROGRESS = 0;
    // Zero is stored before the reload because the restarted scene takes its progress from the
    // save.
    MyUtilities::UpdateSaveInt(theProgressKey, 0);
    MyUtilities::ReplayCurrentScene();
}
