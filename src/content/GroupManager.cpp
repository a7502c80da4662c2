// The manager's set-up, its home start, leaving the group and the content contract.
#include "content/GroupManager.h"

#include <cstdio>
#include <variant>

#include "content/AGroup.h"
#include "content/GroupInfo.h"
#include "core/MyContanst.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "core/OverlayFace.h"
#include "platform/net/CloudDatabase.h"
#include "platform/net/CloudStorage.h"
#include "platform/scene/Engine.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Settings.h"

float ContentDownloadProgress::fraction() const {
    // Covers both the unknown size, -1, and an empty file, which would divide by zero.
    if (total <= 0) return 0;
    const double f = double(received) / double(total);
    return f < 0 ? 0.0f : f > 1 ? 1.0f : float(f);
}

std::string ContentDownloadProgress::Text() const {
    std::string t = "DOWNLOADING " + name;
    // With neither figure known there is no second line; a known total is shown even before the
    // first byte arrives.
    if (received <= 0 && total <= 0) return t;
    constexpr double kKB = 1024.0, kMB = 1024.0 * 1024.0;
    // Small files count in kilobytes: a 2 KB file would read "0.0 / 0.0 MB".
    const bool small = (total > 0 ? total : received) < int64_t(kMB);
    // A known total fixes the unit for the whole transfer: 1572864 of 3145728 bytes reads "1.5 /
    // 3.0 MB", and 1024 of 2048 reads "1 / 2 KB". Without a total the unit follows the bytes
    // received and changes to MB at 1048576.
    const double unit = small ? kKB : kMB;
    // Hides the member of the same name, which is already in the text by now.
    const char* const name = small ? "KB" : "MB";
    char buf[64];
    if (total > 0) {
        std::snprintf(buf, sizeof buf, small ? "\n%.0f / %.0f %s" : "\n%.1f / %.1f %s",
                      double(received) / unit, double(total) / unit, name);
    } else {
        std::snprintf(buf, sizeof buf, small ? "\n%.0f %s" : "\n%.1f %s", double(received) / unit,
                      name);
    }
    return t + buf;
}

GroupManager::GroupManager() {
    // Both lists are indexed by content kind, so their order must match 0 graphics, 1 songs, 2
    // puzzle text.
    _ContentNameSTRs = {"Graphic files", "Group Songs", "MV Scene Puzzles"};
    _SuffixOfFilePath = {MyContanst::_Content_FileNameSuffixGraphic,
                         MyContanst::_Content_FileNameSuffixSong,
                         MyContanst::_Content_FileNameSuffixMVScene + ".txt"};
    ops.on("CheckConnectionDone", [this](const eng::OpArg& a) {
        // An argument that is not a bool yields null here and counts as no connection.
        const bool* online = std::get_if<bool>(&a);
        CheckConnectionDone(online && *online);
    });
}

void GroupManager::SetMeUp(GroupPool* thePool, const GroupInfo& biForThisGroup) {
    _PoolOfGroups = thePool;
    _BasicInfo = &object().add<AGroup>();
    AGroup& info = *_BasicInfo;
    info.GroupID = biForThisGroup.GroupID;
    info.GroupLogo = biForThisGroup.GroupLogo;
    info.GroupMembers.reserve(biForThisGroup.Members.size());
    for (const auto& m : biForThisGroup.Members)
        info.GroupMembers.emplace_back(m.MyName, m.MyBirth);
    info.GroupName = biForThisGroup.GroupName;
    info.GroupUnlockQuiz.reserve(biForThisGroup.EntranceQuiz.size());
    for (const auto& q : biForThisGroup.EntranceQuiz)
        info.GroupUnlockQuiz.emplace_back(q.theQuestion, q.answerOptions);
    info.DebutDateString = biForThisGroup.DebutDateString;
    info.FandomName = biForThisGroup.FandomName;
}

// The static empty string keeps the returned reference valid before SetMeUp has made the AGroup.
const std::string& GroupManager::GroupId() const {
    static const std::string none;
    return _BasicInfo ? _BasicInfo->GroupID : none;
}

void GroupManager::InitIfNeed() {
    if (imInited) return;
    // The id goes into the folder, the database path, the preference keys and the file names
    // below, so SetMeUp must have run first; the guard above means they are not rebuilt later.
    const std::string& g = GroupId();
    _SaveFolder = MyUtilities::_DT_SaveFolderOfAGroup(g);
    const eng::Settings& settings = eng::CurrentSettings();
    if (!grREF) {
        grREF.database = std::make_shared<eng::CloudDatabase>(engine().service<eng::Web>(),
                                                              settings.cloudDatabase);
        grREF.path = MyContanst::_FBFolderOfGroups + "/" + g;
    }
    if (!_STORAGE) {
        _STORAGE.storage = std::make_shared<eng::CloudStorage>(settings.cloudStorage);
        _STORAGE.path = MyContanst::_FBFolderOfGroups;
    }
    _Content_Version_Latest = {};
    _ContentsToDownloadNew = {};
    _ContentToUpdate = {};
    _Content_DBVersion_Key = {MyContanst::_FBGraphicUpdateKey, MyContanst::_FBSongUpdateKey,
                              MyContanst::_FBPuzzleMVUpdateKey};
    for (int i = 0; i < kKinds; ++i) {
        _Content_DownloadKeys[i] =
            g + MyContanst::_Content_VersionOfDownloaded_ + std::to_string(i);
        // Zero stands for a kind with no saved version.
        _Content_Version_Downloaded[i] = MyUtilities::GetSaveInt(_Content_DownloadKeys[i], 0);
        _ContentFilePath[i] = _SaveFolder + g + _SuffixOfFilePath[i];
    }
    // One empty list, so that list 0 exists before any puzzle text is loaded.
    _Puzzle_LIB.assign(1, {});
    _RunDownloadAfterCheckVersionUpdate = false;
    imInited = true;
}

void GroupManager::RunStartAtHome() {
    // One process at a time: a home start replaces whatever an earlier visit left running.
    StopAllTasks();
    _AwaitingConnection = false;
    StartTask(HomeStartProcess());
}

eng::FrameTask GroupManager::HomeStartProcess() {
    ShowLoading("LOADING");
    // Gives the loading text a frame to appear before the set-up work starts.
    co_await eng::NextFrame();
    InitIfNeed();
    keyLastUpdateCheckDate = GroupId() + MyContanst::_UD_Key_LastDayICheckForUpdate;
    // With an update already pending there is nothing to ask the database, so control goes
    // straight to the file check.
    if (!_UpdateAvailable) {
        if (MyVari::_TIME_TodayFullInt == 0) MyVari::PreapareTheConvenience();
        const std::string last =
            MyUtilities::GetSaveString(keyLastUpdateCheckDate, MyContanst::_DEF_DateOfUpdateStuffs);
        // A stored date that is not a number counts as long ago.
        int lastDay = 0;
        // stoi throws on text that does not start with a number and on one too large for an int;
        // the resulting 0 is below today's value, so the version check runs.
        try {
            lastDay = std::stoi(last);
        } catch (...) {
            lastDay = 0;
        }
        // Strictly less: a stored day equal to today's goes on to the files without a new check.
        if (lastDay < MyVari::_TIME_TodayFullInt) {
            CallToCheckUpdate(false);
            // The version check takes over from here; falling through would start the file check
            // beside it.
            co_return;
        }
    }
    RunCheckFiles();
}

void GroupManager::Note(const std::string& line) const {
    if (OverlayFace* overlay = OverlayFace::Instance()) overlay->NoteToDebugDialolg(line);
    MyUtilities::_DebugOnEditor(line);
}

void GroupManager::ShowLoading(const std::string& text) const {
    // The home may be gone while a task of this manager still runs; get() is then null and the
    // text is dropped.
    if (GroupContentView* home = _HOME.get()) home->ShowTheLoading(text);
}

const std::vector<std::string>& GroupManager::GetThePuzzleLIB(int pzID) const {
    static const std::vector<std::string> none;
    // An index out of range gives an empty list, so GetAmountOfPuzzleLevel reports 0 for it.
    if (pzID < 0 || size_t(pzID) >= _Puzzle_LIB.size()) return none;
    return _Puzzle_LIB[size_t(pzID)];
}

void GroupManager::LeaveThisFandom() {
    // Tasks still at work on the content stop first, so they do not go on while its files are
    // being deleted.
    StopAllTasks();
    StartTask(RunLeaveGroup());
}

eng::FrameTask GroupManager::RunLeaveGroup() {
    ShowLoading("PROCESSING");
    co_await eng::NextFrame();
    // The file paths are empty until this has run, and the deletion below depends on them.
    InitIfNeed();
    for (const std::string& path : _ContentFilePath)
        if (eng::FileExists(path)) eng::DeleteFile(path);
    MyUtilities::SetBool(MyContanst::_UnlockFandomKeyPrefix + GroupId(), false);
    // Saves the cleared flag before the scene change that ends this process.
    eng::Preferences::Default().Save();
    MyUtilities::BackToHome();
}

void GroupManager::OnDestroy() {
    // A transfer must not outlive its manager: cancelling removes its temporary file, so
    // nothing half-written is left in the group's folder.
    if (_Transfer && !_Transfer->IsDone()) _Transfer->Cancel();
    // Drops the manager's reference in either case, finished or cancelled.
    _Transfer.reset();
}

// Without a parent the object is created directly by the engine. The new manager has no group
// until SetMeUp is called on it.
eng::Object& MakeGroupManagerTemplate(eng::Engine& engine, eng::Object* parent) {
    eng::Object& o =
        parent ? parent->CreateChild("GROUP_MANAGER") : engine.CreateObject("GROUP_MANAGER");
    o.add<GroupManager>();
    return o;
}
