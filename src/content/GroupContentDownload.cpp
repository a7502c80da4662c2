// The file check, the download confirmation and the download of the content files from
// cloud storage into the group's save folder.
#include <string>

#include "content/ContentChecks.h"
#include "content/GroupManager.h"
#include "core/MyContanst.h"
#include "core/MyUtilities.h"
#include "core/OverlayFace.h"
#include "platform/net/CloudStorage.h"
#include "platform/net/Web.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/storage/Bundle.h"
#include "platform/storage/DataFolder.h"
#include "platform/system/Dialogs.h"
#include "platform/ui/TextLabel.h"

namespace {
constexpr const char* kTag = "content";

// Indexed by content kind: 0 graphics, 1 songs, 2 puzzle text, the same order as the manager's
// other per-kind arrays.
const std::array<std::string, GroupManager::kKinds>& StorageFolders() {
    static const std::array<std::string, GroupManager::kKinds> folders = {
        MyContanst::_FBFolderOfGraphicsBundles, MyContanst::_FBFolderOfSongsBundles,
        MyContanst::_FBFolderOfPuzzleMVTxtFiles};
    return folders;
}

// Cancels a transfer that is still running when the task owning it is stopped (its scene
// left, its manager gone), so no temporary file lingers and nothing lands afterwards.
struct CancelUnfinished {
    eng::WebRequestRef& request;
    ~CancelUnfinished() {
        if (request && !request->IsDone()) request->Cancel();
    }
};
}  // namespace

void GroupManager::RunCheckFiles() {
    StartTask(RunCheckFilesTask());
}

// Judges each file by its size alone: missing and empty ones are marked for download. Damage
// inside a file shows only in LoadContentFilesTask, which deletes the file and starts this check
// again.
eng::FrameTask GroupManager::RunCheckFilesTask() {
    ShowLoading("CHECKING FILES");
    if (OverlayFace* overlay = OverlayFace::Instance()) {
        overlay->UIGlobalElementToShow({OverlayFace::_UINameHomeHeader});
        overlay->ClearDebugNotes();
    }
    Note("Start Check file process");
    co_await eng::NextFrame();
    InitIfNeed();
    bool needDownload = false;
    for (int i = 0; i < kKinds; ++i) {
        Note("Check RUn check files loop _ContentFilePath = " + std::to_string(i));
        // The mark is cleared first, because one left by an earlier check would download a file
        // that is already here.
        _ContentsToDownloadNew[i] = false;
        const int64_t size = eng::FileSize(_ContentFilePath[i]);
        if (size == 0) {
            Note("FILE info length <= 0");
            _ContentsToDownloadNew[i] = true;
            needDownload = true;
        } else if (size < 0) {
            _ContentsToDownloadNew[i] = true;
            needDownload = true;
            Note("FILE not exist ");
        }
        co_await eng::NextFrame();
    }
    Note("FINISH loop");
    co_await eng::NextFrame();
    if (needDownload) {
        ShowConfirmDownloadDiaglo(true);
    } else {
        LoadContentFiles();
    }
}

// Two sets of marks exist: a mandatory download takes the files RunCheckFilesTask found missing or
// empty, an optional one takes the kinds RunCheckUpdateContent found newer on the server.
bool GroupManager::Selected(int kind) const {
    return _mandatoryCheckVersion ? _ContentsToDownloadNew[kind] : _ContentToUpdate[kind];
}

std::string GroupManager::ListOfContentToDownload() const {
    std::string list;
    for (int i = 0; i < kKinds; ++i)
        if (Selected(i)) list += "\n- " + _ContentNameSTRs[i];
    return list;
}

void GroupManager::ShowConfirmDownloadDiaglo(bool nDownload) {
    // Must be set before the list is built, since ListOfContentToDownload goes through Selected,
    // which reads this flag. The dialog's CANCEL depends on it later too.
    _mandatoryCheckVersion = nDownload;
    const std::string pMSG = (nDownload ? "To play games you need download content: "
                                        : "Updates found. Would you like to download them now?") +
                             ListOfContentToDownload();
    if (MyUtilities::RunningOnWindowsEditor()) {
        MyUtilities::_DebugOnEditor("Confirm download content. pMSG: " + pMSG);
        RunDownloadContent();
        return;
    }
    // The callback tests self before it touches this, as the player may answer after the manager's
    // object is gone.
    eng::Dialogs::Show("DOWNLOAD CONTENT", pMSG, "DOWNLOAD", "CANCEL",
                       [self = object().ref(), this](int b) {
                           if (self) PopUpConfirmDownloadContents(b);
                       });
}

void GroupManager::PopUpConfirmDownloadContents(int button) {
    if (button == 0) {
        RunDownloadContent();
    } else if (_mandatoryCheckVersion) {
        MyUtilities::BackToHome();
    }
}

void GroupManager::RunDownloadContent() {
    // The handle is kept so that downloading() and CancelDownload can reach the running task.
    _DownloadTask = StartTask(RunDownloadContentTask());
}

bool GroupManager::downloading() const {
    return _DownloadTask.IsRunning();
}

void GroupManager::CancelDownload() {
    if (!downloading()) return;
    // The task is stopped before its transfer is cancelled, so its loop cannot resume, see a
    // failed transfer and open the failure dialog.
    _DownloadTask.Stop();
    if (_Transfer && !_Transfer->IsDone()) _Transfer->Cancel();
    _Transfer.reset();
    _Progress.running = false;
    // As CANCEL of the failure dialog: kinds that arrived keep their files and versions.
    DialogFailDownloadContent(1);
}

// The version is part of the name, so each release is a separate file in storage. Version 20201225
// of kind 2 ends in "_20201225.txt"; bundles end in the platform's suffix instead, because they
// differ by platform.
std::string GroupManager::StorageFileName(int kind) const {
    const std::string version = std::to_string(_Content_Version_Latest[kind]);
    if (kind == 2)
        return GroupId() + MyContanst::_Content_FileNameSuffixMVScene + "_" + version + ".txt";
    return GroupId() + _SuffixOfFilePath[kind] + "_" + version +
           MyContanst::_AB_SuffixForPlatformOfBundle();
}

// Called once a frame while a transfer runs and once more after it ends, so the last numbers are
// shown as well.
void GroupManager::ReportProgress() {
    if (_Transfer) {
        _Progress.received = _Transfer->bytesReceived();
        _Progress.total = _Transfer->bytesTotal();
        if (_Transfer->IsDone() && _Transfer->succeeded()) {
            // A finished transfer may have had no usable total: 500 bytes received with a total of
            // 0 becomes 500 of 500.
            if (_Progress.total < _Progress.received) _Progress.total = _Progress.received;
            _Progress.received = _Progress.total;
        }
    }
    GroupContentView* home = _HOME.get();
    if (!home) return;
    std::string text = _Progress.Text();
    // The label is touched only when the text has changed, while the bar is updated on each call.
    if (text != _ShownProgressText) {
        home->ShowTheLoading(text);
        _ShownProgressText = std::move(text);
    }
    // A finished transfer of unknown size is still a full bar.
    const bool complete = _Transfer && _Transfer->IsDone() && _Transfer->succeeded();
    home->ShowDownloadProgress(complete ? 1.0f : _Progress.fraction());
}

// Fetches the selected kinds one after another, then reloads the scene. Without a known graphics
// version it first hands over to RunCheckUpdateContent, which calls RunDownloadContent again once
// the versions are read. A failure ends the task with a dialog, and kinds fetched before it stay
// saved.
eng::FrameTask GroupManager::RunDownloadContentTask() {
    InitIfNeed();
    const bool versionsJustRead = _VersionsJustRead;
    // Cleared at once so that it covers this run only; a later attempt may ask the database again.
    _VersionsJustRead = false;
    if (_Content_Version_Latest[0] <= 0) {
        if (versionsJustRead) {
            // The database answered without a usable version: asking again would loop.
            eng::log::Error(kTag, "no usable graphics version for " + GroupId());
            ShowPopUpWhenDownloadFail(eng::WebRequest::Failure::Server);
            co_return;
        }
        // Being mandatory makes a failed connection open the retry dialog; otherwise
        // CheckConnectionDone would go back to the file check.
        _mandatoryCheckVersion = true;
        _RunDownloadAfterCheckVersionUpdate = true;
        StartTask(RunCheckUpdateContent());
        co_return;
    }
    ShowLoading("DOWNLOADING CONTENTS");
    if (OverlayFace* overlay = OverlayFace::Instance()) overlay->ShowNoElementsWhileLoading();
    co_await eng::NextFrame();

    CancelUnfinished guard{_Transfer};
    eng::Web& web = engine().service<eng::Web>();
    for (int i = 0; i < kKinds; ++i) {
        if (!Selected(i)) continue;
        // The working file stays until the new one has arrived whole: the transfer goes to a
        // temporary file that only a complete download renames over it.
        const std::string& local = _ContentFilePath[i];
        const std::string fileName = StorageFileName(i);
        Note("File Name on Storage = " + fileName);
        const std::string title = "DOWNLOADING " + _ContentNameSTRs[i];
        ShowLoading(title);
        // Records what the label shows now, so ReportProgress replaces it as soon as its own text
        // differs.
        _ShownProgressText = title;
        _Progress = {};
        _Progress.running = true;
        _Progress.kind = i;
        _Progress.name = _ContentNameSTRs[i];

        auto address = _STORAGE.storage->GetDownloadUrl(_STORAGE.path + "/" + StorageFolders()[i] +
                                                        "/" + fileName);
        co_await address;
        if (!address->succeeded()) {
            eng::log::Warn(kTag, "no download address for " + fileName + ": " + address->error());
            _Progress.running = false;
            ShowPopUpWhenDownloadFail(eng::WebRequest::Failure::Server);
            co_return;
        }
        _Transfer = web.GetToFile(address->url(), local, [i](const std::string& path) {
            return content::CheckContentFile(i, path);
        });
        while (!_Transfer->IsDone()) {
            ReportProgress();
            co_await eng::NextFrame();
        }
        ReportProgress();
        _Progress.running = false;
        if (!_Transfer->succeeded()) {
            eng::log::Warn(kTag, "download of " + fileName + " failed: " + _Transfer->error());
            // The cause is read before the reset below lets go of the request.
            const eng::WebRequest::Failure cause = _Transfer->failure();
            _Transfer.reset();
            ShowPopUpWhenDownloadFail(cause);
            co_return;
        }
        _Transfer.reset();
        // Saved per kind right after its file arrives, so a failure in a later kind does not make
        // this one look outdated. The copy in memory is what the next version check compares with.
        MyUtilities::UpdateSaveInt(_Content_DownloadKeys[i], _Content_Version_Latest[i]);
        _Content_Version_Downloaded[i] = _Content_Version_Latest[i];
        co_await eng::NextFrame();
    }
    _UpdateAvailable = false;
    co_await eng::NextFrame();
    // Old bundles and pictures must go before the scene restarts, and the flag below must be
    // false, or LoadContentFilesTask would return early and show the home without loading the new
    // files.
    DropLoadedContent();
    _LoadedAllContents = false;
    MyUtilities::ReplayCurrentScene();
}

std::string GroupManager::DownloadFailText(eng::WebRequest::Failure cause) {
    using Failure = eng::WebRequest::Failure;
    switch (cause) {
        case Failure::Storage:
            return "Not enough free space to save the content! Please free some space and try "
                   "again!";
        case Failure::Content:
            return "The content arrived damaged! Please try again!";
        case Failure::Server:
            return "The content is not available right now! Please try again later!";
        // Causes without a text of their own are reported as a connection error.
        default:
            return "Connection error! Please check your internet connection!";
    }
}

void GroupManager::ShowPopUpWhenDownloadFail(eng::WebRequest::Failure cause) {
    eng::Dialogs::Show("DOWNLOAD CONTENTS FAIL", DownloadFailText(cause), "TRY AGAIN", "CANCEL",
                       [self = object().ref(), this](int b) {
                           if (self) DialogFailDownloadContent(b);
                       });
}

// Button 0 restarts the scene. Any other button leaves for home when the content was mandatory,
// else returns to the group's home, which can still use the files it has. CancelDownload enters
// here with 1.
void GroupManager::DialogFailDownloadContent(int button) {
    if (button == 0) {
        MyUtilities::ReplayCurrentScene();
    } else if (_mandatoryCheckVersion) {
        MyUtilities::BackToHome();
    } else if (GroupContentView* home = _HOME.get()) {
        home->ShowTheHome();
    }
}

void GroupManager::DropLoadedContent() {
    engine().service<eng::Bundles>().UnloadAll(true);
    _ABGraphic.reset();
    _ABSongs.reset();
    _GR_HomeBanner.reset();
    _GR_MemAvatars.clear();
    _SongList.clear();
    // One empty list stays in place, the same shape LoadContentFilesTask fills, so index 0 remains
    // valid.
    _Puzzle_LIB.assign(1, {});
}
