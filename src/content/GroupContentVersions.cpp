// The version check: asks the connectivity checker, then reads the group's node of the cloud
// database and marks the content kinds that have a newer version than the device's.
#include <string>

#include <nlohmann/json.hpp>

#include "content/ContentChecks.h"
#include "content/GroupManager.h"
#include "core/MyContanst.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "core/OverlayFace.h"
#include "platform/net/CloudDatabase.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/system/Dialogs.h"

namespace {
constexpr const char* kTag = "content";
}  // namespace

void GroupManager::CallToCheckUpdate(bool mdtr) {
    _mandatoryCheckVersion = mdtr;
    _AwaitingConnection = true;
    cMANAGER = ConnectivityFace::Find(engine());
    if (!cMANAGER) {
        eng::log::Warn(kTag, "no connectivity checker; going on as offline");
        CheckConnectionDone(false);
        return;
    }
    cMANAGER->LetCheckInternetConnection(&object(), "CheckConnectionDone");
}

void GroupManager::CheckConnectionDone(bool haveConnection) {
    // Two checks started close together both answer; only the first answer counts.
    if (!_AwaitingConnection) return;
    _AwaitingConnection = false;
    if (haveConnection) {
        StartTask(RunCheckUpdateContent());
    } else if (!_mandatoryCheckVersion) {
        RunCheckFiles();
    } else {
        eng::Dialogs::Show("CONNECTION ERROR", "Please check your internet connection!",
                           "TRY AGAIN", "CANCEL", [self = object().ref(), this](int b) {
                               if (self) DialogConnectionErrorWhenCheckUpdate(b);
                           });
    }
}

void GroupManager::DialogConnectionErrorWhenCheckUpdate(int button) {
    if (button == 0) {
        CallToCheckUpdate(_mandatoryCheckVersion);
    } else if (!_ABGraphic) {
        MyUtilities::BackToHome();
    }
}

eng::FrameTask GroupManager::RunCheckUpdateContent() {
    ShowLoading("CHECKING UPDATES");
    InitIfNeed();
    if (keyLastUpdateCheckDate.empty())
        keyLastUpdateCheckDate = GroupId() + MyContanst::_UD_Key_LastDayICheckForUpdate;
    auto read = grREF.database->Get(grREF.path);
    co_await read;
    // A group with no node has nothing to compare against: as good as a failed read.
    if (!read->exists()) {
        eng::log::Warn(kTag, "cannot read the versions of " + GroupId() + ": " +
                                 (read->succeeded() ? "no such node" : read->error()));
        _AwaitingConnection = true;
        CheckConnectionDone(false);
        co_return;
    }
    _UpdateAvailable = false;
    for (int i = 0; i < kKinds; ++i) {
        _Content_Version_Latest[i] = content::VersionOf(read->value(), _Content_DBVersion_Key[i]);
        _ContentToUpdate[i] = _Content_Version_Downloaded[i] < _Content_Version_Latest[i];
        if (_ContentToUpdate[i]) _UpdateAvailable = true;
    }
    MyUtilities::UpdateSaveString(keyLastUpdateCheckDate,
                                  std::to_string(MyVari::_TIME_TodayFullInt));
    if (GroupContentView* home = _HOME.get())
        if (home->_InfoNoUpdate) home->_InfoNoUpdate->SetActive(true);
    if (_RunDownloadAfterCheckVersionUpdate) {
        // Once: a later check (the player's) must not turn into a download of nothing.
        _RunDownloadAfterCheckVersionUpdate = false;
        _VersionsJustRead = true;
        RunDownloadContent();
    } else {
        RunCheckFiles();
    }
}
