/*
 * Drives the screen of one joined group, from its loading view to its home and the games started
 * from there. OnStart sets up the game entries, ties this object to the current group manager and
 * starts that manager's process, which reports back through the loading, progress and home
 * methods. The manager pointer stays null when no group is current, so the handlers test it before
 * use. Song decoding and photo saving run as frame tasks whose handles tell whether one is in
 * progress. Taps on game entries end in PickAGame, which stores the choice in MyVari and then
 * changes scene.
 */
#include "content/GroupHome.h"

#include <chrono>

#include "content/AGroup.h"
#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "core/GameRoster.h"
#include "core/MyContanst.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "core/OverlayFace.h"
#include "core/SettingsPanel.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Input.h"
#include "platform/scene/Log.h"
#include "platform/scene/Workers.h"
#include "platform/storage/Bundle.h"
#include "platform/system/Dialogs.h"
#include "platform/system/Gallery.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/TextLabel.h"

// ---- GroupGameItem ----

void GroupGameItem::SetMeUp(GroupHome* _GH, int theGameType, int theOrd, eng::PictureRef theSPR,
                            bool avai) {
    theHOME = _GH;
    myGameType = theGameType;
    myOrder = theOrd;
    if (myGameIcon) {
        myGameIcon->picture = std::move(theSPR);
        myGameIcon->object().SetActive(true);
    }
    imPlayable = avai;
    // Dimming does not decide what a tap does: PickMe reads imPlayable and either starts the game
    // or shows the notice.
    if (myGroup) myGroup->alpha = imPlayable ? 1.0f : kUnavailableAlpha;
}

void GroupGameItem::PickMe() {
    if (imPlayable) {
        if (theHOME) theHOME->PickAGame(myGameType, myOrder);
        return;
    }
    ShowNotAvailable();
}

void GroupGameItem::ShowNotAvailable() {
    eng::Dialogs::Show("NOT AVAILABLE YET",
                       "This games will be available in next update. Please check back later!");
}

// ---- GroupHome ----

namespace {
// Accepts null, so callers can switch widgets the scene never set without testing each one.
void SetShown(eng::Object* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void GroupHome::OnCreate() {
    // The position in this list is the order number within kind 1, which PickAGame relies on when
    // it looks up a requirement. Clearing first keeps that true if the method runs again.
    _NumberOfSongsRequiredByGameID.clear();
    for (int order = 0; order < GameRoster::SlotCount(1); ++order)
        _NumberOfSongsRequiredByGameID.push_back(GameRoster::SongsRequired(1, order));
}

void GroupHome::OnStart() {
    InitGameItems();
    aPLAYER = object().get<eng::AudioPlayer>();

    theMANAGER = GroupPool::CurrentGroupManager(engine());
    _MNGObj = theMANAGER ? &theMANAGER->object() : nullptr;
    if (!theMANAGER) {
        // Reached without a picked group (a stale reload): there is nothing to show here.
        eng::log::Warn("group home", "no current group manager; back to the home scene");
        // Changing scene does not end this method, so the return below is needed: the lines after
        // it dereference the manager.
        MyUtilities::BackToHome();
        return;
    }
    // Set before RunStartAtHome, so the manager already knows its view when the process has
    // something to show.
    theMANAGER->_HOME = this;
    if (_LDLogo && theMANAGER->_BasicInfo) _LDLogo->picture = theMANAGER->_BasicInfo->GroupLogo;
    // The day's missions are prepared by the mission layer as it starts with this scene.
    theMANAGER->RunStartAtHome();
    StartTask(RenderLabelsAhead());
}

eng::FrameTask GroupHome::RenderLabelsAhead() {
    // The hidden home's labels are rendered while the loading view shows, so the frame that
    // shows the home does not render them all at once: from the frame after the loading
    // view's own first, about a millisecond's worth a frame (a first label of a new size
    // costs several).
    if (!_HomeContent) co_return;
    // The labels are gathered once, before the first wait; labels added to the home afterwards are
    // not part of this pass.
    std::vector<eng::TextLabel*> labels;
    _HomeContent->getAllInChildren<eng::TextLabel>(labels);
    using Clock = std::chrono::steady_clock;
    constexpr auto kPerFrame = std::chrono::microseconds(1000);
    co_await eng::NextFrame();
    auto frameStart = Clock::now();
    for (eng::TextLabel* label : labels) {
        // Tested again for each label because the state can change during a wait. Once the loading
        // view closes or the home appears, rendering ahead has no more use and the rest is left
        // alone.
        if (!_LoadingDialog || !_LoadingDialog->activeSelf() || _HomeContent->activeSelf())
            co_return;
        label->EnsureRendered();
        // The time is checked after a label, so each frame gets through at least one, however
        // slow. With labels of 0.4 ms the elapsed time goes 0.4, 0.8, 1.2, and the wait comes
        // after the third.
        if (Clock::now() - frameStart >= kPerFrame) {
            co_await eng::NextFrame();
            frameStart = Clock::now();
        }
    }
}

// One press acts on one layer, tried in a fixed order: loading view, settings, missions, info
// dialog, and last the way back to the home scene. While loading, the press is used up even if
// there is no download to cancel, so it cannot leave the scene halfway.
void GroupHome::OnUpdate() {
    if (!engine().input().backPressed()) return;
    if (_LoadingDialog && _LoadingDialog->activeSelf()) {
        // The content process leads; only a download can be called off.
        if (theMANAGER && theMANAGER->downloading() && !eng::Dialogs::IsShowing())
            theMANAGER->CancelDownload();
        return;
    }
    if (_Settings && _Settings->shown()) {
        _Settings->Close();
    } else if (_DM_Group && _DM_Group->activeSelf()) {
        _DM_Group->SetActive(false);
    } else if (_InfoDialog && _InfoDialog->activeSelf()) {
        ClickCloseInfoDialog();
    } else {
        MyUtilities::BackToHome();
    }
}

void GroupHome::InitGameItems() {
    // Both tables are indexed by kind, 0 Action to 3 Multi, and must keep the numbering GameRoster
    // uses. Kind 1 has its entries in _GItems_Music and its icons in _ICArt.
    const std::vector<GroupGameItem*>* items[] = {&_GItems_Action, &_GItems_Music, &_GItems_Puzzle,
                                                  &_GItems_Multi};
    const std::vector<eng::PictureRef>* icons[] = {&_ICAction, &_ICArt, &_ICPuzzle, &_ICMulti};
    for (size_t n = 0; n < _GItems_Action.size(); ++n) {
        for (int kind = 0; kind < 4; ++kind) {
            const auto& list = *items[kind];
            // The lists may differ in length or hold null entries; such positions are passed over.
            if (n >= list.size() || !list[n]) continue;
            const auto& pics = *icons[kind];
            eng::PictureRef icon = n < pics.size() ? pics[n] : nullptr;
            // A game whose scene is not in this build yet is offered as coming later.
            list[n]->SetMeUp(this, kind, int(n), icon, GameRoster::Playable(kind, int(n)));
        }
    }
}

std::string GroupHome::GameSceneName(int gType, int gOrder) {
    return GameRoster::SceneName(gType, gOrder);
}

// Each new text hides the progress bar again, so a step that reports no progress shows none.
// ShowDownloadProgress brings the bar back.
void GroupHome::ShowTheLoading(const std::string& lText) {
    SetShown(_LoadingDialog, true);
    if (_LDText) _LDText->text = lText;
    SetShown(_DLProgressBar, false);
    if (OverlayFace* ui = OverlayFace::Instance()) ui->ShowNoElementsWhileLoading();
}

void GroupHome::ShowDownloadProgress(float per) {
    SetShown(_DLProgressBar, true);
    // The value is a fraction, not a percentage: 0.5 fills half the bar, and 1.2 is drawn as full.
    if (_DLProgress) _DLProgress->fillAmount = eng::Clamp01(per);
}

// Can run again while the home is already up, for instance after a check, so each step sets a
// state outright and does not toggle it.
void GroupHome::ShowTheHome() {
    SetShown(_LoadingDialog, false);
    SetShown(_DM_Group, false);
    SetShown(_HomeContent, true);
    if (OverlayFace* ui = OverlayFace::Instance())
        ui->UIGlobalElementToShow({OverlayFace::_UINameHomeHeader});
    if (!theMANAGER) return;

    if (_GRGraphicBanner) _GRGraphicBanner->picture = theMANAGER->_GR_HomeBanner;
    FillGroupTexts();

    const int count = theMANAGER->GetAmountOfSong();
    const eng::BundleRef& songs = theMANAGER->GetTheLIBSong();
    // Stopped before a new song is chosen, so an earlier decode cannot finish late and replace the
    // newer clip. With no songs, nothing takes its place.
    _SongTask.Stop();
    if (aPLAYER && songs && count > 0)
        _SongTask = StartTask(PlayTheSong(songs, engine().random().Range(0, count)));

    // An open info dialog follows the last check: a check that found nothing new leaves
    // only its all-clear.
    SetShown(_InfoUpdateAvai, theMANAGER->_UpdateAvailable);
    if (theMANAGER->_UpdateAvailable) ClickShowInfoDialog();
}

// The bundle is held by value, which keeps it alive across the wait even if the manager lets go of
// its own reference.
eng::FrameTask GroupHome::PlayTheSong(std::shared_ptr<eng::Bundle> songs, int index) {
    // A 3-minute song takes a few hundred milliseconds to decode: the home shows meanwhile.
    auto clip =
        songs->LoadAudioClipAsync(engine().service<eng::Workers>(),
                                  MyContanst::_AB_Song_SongFileNamePrefix + std::to_string(index));
    co_await clip;
    if (clip->result()) {
        aPLAYER->SetClip(clip->result());
        aPLAYER->Play();
    }
    // Written after the wait, so the title does not run ahead of the decoding. The list of names
    // may be shorter than the bundle: index 7 with 5 names leaves the label as it was.
    if (_TxtNowPlaying && theMANAGER && size_t(index) < theMANAGER->_SongList.size())
        _TxtNowPlaying->text = theMANAGER->_SongList[size_t(index)];
}

void GroupHome::FillGroupTexts() {
    const AGroup* g = theMANAGER ? theMANAGER->_BasicInfo : nullptr;
    // A non-null group implies a non-null manager, which is why the counts below use the manager
    // without another test.
    if (!g) return;
    if (_TxtGroupName) _TxtGroupName->text = g->GroupName;
    if (_TxtFandomName) _TxtFandomName->text = g->FandomName;
    if (_InfoGroupName) _InfoGroupName->text = g->GroupName;
    if (_InfoFandomName) _InfoFandomName->text = "Fandom: " + g->FandomName;
    if (_InfoLogo) _InfoLogo->picture = g->GroupLogo;
    if (_InfoStats) {
        const size_t members = g->GroupMembers.size();
        const int songs = theMANAGER->GetAmountOfSong();
        const int stages = theMANAGER->GetAmountOfPuzzleLevel(0);
        // One member, 12 songs and no stages read "1 member   12 songs   0 MV stages"; zero takes
        // the plural.
        _InfoStats->text = std::to_string(members) + (members == 1 ? " member" : " members") +
                           "   " + std::to_string(songs) + (songs == 1 ? " song" : " songs") +
                           "   " + std::to_string(stages) +
                           (stages == 1 ? " MV stage" : " MV stages");
    }
}

void GroupHome::ClickShowInfoDialog() {
    FillGroupTexts();
    SetShown(_InfoDialog, true);
    SetShown(_InfoUpdateAvai, theMANAGER && theMANAGER->_UpdateAvailable);
    // The all-clear belongs to a check made while the dialog is open, so each opening starts
    // without it.
    SetShown(_InfoNoUpdate, false);
}

void GroupHome::ClickCloseInfoDialog() {
    SetShown(_InfoDialog, false);
}

void GroupHome::ClickCheckUpdateManually() {
    if (theMANAGER) theMANAGER->CallToCheckUpdate(true);
}

void GroupHome::ClickDownloadUpdate() {
    if (theMANAGER) theMANAGER->ShowConfirmDownloadDiaglo(false);
    ClickCloseInfoDialog();
}

void GroupHome::ClickLeaveFandom() {
    if (MyUtilities::RunningOnWindowsEditor()) {
        MyUtilities::_DebugOnEditor("CLICK LEAVE FANDOM");
        if (theMANAGER) theMANAGER->LeaveThisFandom();
        return;
    }
    // The dialog may outlive this scene: hold the home by handle.
    eng::ObjRef me = object().ref();
    eng::Dialogs::Show("LEAVE", "Leave this fandom?", "CONFIRM", "CANCEL", [me, this](int button) {
        if (me) PopUpConfirmLeaveGroup(button);
    });
}

void GroupHome::PopUpConfirmLeaveGroup(int button) {
    // Button 0 is CONFIRM, the first of the two labels passed to the dialog; other values leave
    // the group joined.
    if (button == 0 && theMANAGER) theMANAGER->LeaveThisFandom();
}

void GroupHome::PickAGame(int gType, int gOrder) {
    const std::string scene = GameSceneName(gType, gOrder);
    if (scene.empty()) return;
    // Stored before the checks below, so a refused game still leaves its kind and order here.
    MyVari::_PlayingGameType = gType;
    MyVari::_PlayingGameID = gOrder;
    // Song minimums apply to kind 1 alone, and an order outside the table has none. With 10
    // needed, a count of 9 is refused and 10 passes; without a manager the count is 0.
    if (gType == 1 && gOrder >= 0 && size_t(gOrder) < _NumberOfSongsRequiredByGameID.size()) {
        const int needed = _NumberOfSongsRequiredByGameID[size_t(gOrder)];
        const int count = theMANAGER ? theMANAGER->GetAmountOfSong() : 0;
        if (count < needed) {
            const std::string text = "This game require at least " + std::to_string(needed) +
                                     " songs to play. Our database currently have " +
                                     std::to_string(count) +
                                     " songs. Please check back later for updates!";
            if (MyUtilities::RunningOnWindowsEditor()) {
                MyUtilities::_DebugOnEditor("Not enough songs, " + text);
            } else {
                eng::Dialogs::Show("Not enough songs", text);
            }
            return;
        }
    }
    // A mission may name a game that is not in this build yet: say so, as its entry does.
    if (!eng::FindScene(scene)) {
        GroupGameItem::ShowNotAvailable();
        return;
    }
    MyUtilities::ToAScene(scene);
}

void GroupHome::ClickSaveReward() {
    if (savingReward()) return;  // one save at a time
    MyUtilities::CheckAndRequestAndroidPermission();
    eng::PictureRef picture = _DM_ViewingReward ? _DM_ViewingReward->picture : nullptr;
    if (!picture) {
        SaveImageCallback(false, "no reward photo is shown");
        return;
    }
    // savingReward reads this handle, so the guard at the top works only because the task is kept
    // here.
    _SaveTask = StartTask(RunSaveReward(
        std::move(picture), RewardPhotoName(theMANAGER ? theMANAGER->_BasicInfo : nullptr)));
}

// Photo and name are taken by value because the task outlives the click that started it; they are
// then moved on to the worker.
eng::FrameTask GroupHome::RunSaveReward(eng::PictureRef photo, std::string name) {
    auto saved = eng::SaveToGalleryAsync(engine().service<eng::Workers>(), std::move(photo),
                                         std::move(name));
    co_await saved;
    SaveImageCallback(saved->result().ok, saved->result().error);
}

// Common end for a finished save and for a click with no photo. The detailed reason goes to the
// log, while the player sees a general message.
void GroupHome::SaveImageCallback(bool ok, const std::string& error) {
    if (ok) {
        eng::Dialogs::Show("Successful", "Saved in your gallery");
    } else {
        eng::log::Warn("group home", "saving the reward photo failed: " + error);
        eng::Dialogs::Show("Error", "Got error when saving photo. Please try again");
    }
}

void GroupHome::ForDebugCallShow() {
    if (OverlayFace* ui = OverlayFace::Instance()) ui->ClickOnHidenDebug();
}
