#pragma once
// One group's manager: a child of the group pool's object, made when the group is first
// picked after a home start, and alive across the group home and game scenes until the next
// home start. It holds the group's basic info and its content life cycle:
//
//   versions  (GroupContentVersions.cpp) at most once per UTC day, or when the player asks,
//             read the three content versions from the cloud database;
//   files     (GroupContentDownload.cpp) check the three local files, confirm and download
//             what is missing or outdated, record the versions;
//   loading   (GroupContentLoad.cpp) open the bundles and read the puzzle text.
//
// The group home scene binds itself as `_HOME` (see GroupContentView.h for what it is asked
// to show, download progress included) and calls RunStartAtHome(). The content contract for
// the games, valid once `_LoadedAllContents` is true: `_SongList`, GetTheLIBSong(),
// GetAmountOfSong(), `_GR_MemAvatars`, `_GR_HomeBanner`, GetThePuzzleLIB(),
// GetAmountOfPuzzleLevel().
//
// Content files never hold a partial transfer: a file is fetched into a temporary file that
// is renamed into place only when complete, and a transfer still running when the manager
// goes is cancelled (its temporary file removed).
//
// The daily missions live here too (GroupMissions.cpp); the mission layer of the group home
// shows them and the game-over panel completes them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/GroupContentView.h"
#include "platform/gfx/Picture.h"
#include "platform/net/Web.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/storage/Bundle.h"

namespace eng {
class CloudDatabase;
class CloudStorage;
class Engine;
}  // namespace eng

class AGroup;
class ConnectivityFace;
class GroupInfo;
class GroupPool;

// The group home bound to a manager: a weak handle, null once the home's scene is gone.
class ContentViewRef {
public:
    ContentViewRef& operator=(GroupContentView* view) {
        view_ = view;
        ref_ = view ? view->object().ref() : eng::ObjRef{};
        return *this;
    }
    GroupContentView* get() const { return ref_ ? view_ : nullptr; }
    GroupContentView* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    GroupContentView* view_ = nullptr;
    eng::ObjRef ref_;
};

// A node of the cloud database, and a folder of cloud storage.
struct CloudNodeRef {
    std::shared_ptr<eng::CloudDatabase> database;
    std::string path;  // "Brightarc/gr003"
    explicit operator bool() const { return database != nullptr; }
};
struct CloudFolderRef {
    std::shared_ptr<eng::CloudStorage> storage;
    std::string path;  // "Brightarc"
    explicit operator bool() const { return storage != nullptr; }
};

// A game that has just ended, as the game-over panel announces it to the daily missions.
struct FinishedGame {
    int kind = 0;   // 0 Action, 1 Art, 2 Puzzle, 3 Multi
    int order = 0;  // number within the kind
    int score = 0;
    int stars = 0;  // 0 to 3, by the game's thresholds
};

// The transfer of one content file, for the loading view.
struct ContentDownloadProgress {
    bool running = false;
    int kind = -1;     // 0 graphics, 1 songs, 2 puzzle text
    std::string name;  // its display name
    int64_t received = 0;
    int64_t total = -1;  // -1 while unknown
    // received / total, 0 while the size is unknown.
    float fraction() const;
    // "DOWNLOADING Group Songs", then with a second line "1.2 / 3.4 MB" once bytes arrive.
    std::string Text() const;
};

class GroupManager : public eng::Component {
public:
    static constexpr int kKinds = 3;  // content kinds: 0 graphics, 1 songs, 2 puzzle text

    GroupManager();

    GroupPool* _PoolOfGroups = nullptr;
    AGroup* _BasicInfo = nullptr;  // on this manager's object, made by SetMeUp
    ContentViewRef _HOME;          // set by the group home when its scene starts

    // ---- versions ----
    bool _mandatoryCheckVersion = false;
    bool _UpdateAvailable = false;
    std::string keyLastUpdateCheckDate;
    ConnectivityFace* cMANAGER = nullptr;  // found by name at each check
    CloudNodeRef grREF;
    CloudFolderRef _STORAGE;
    std::string _SaveFolder;  // ends with "/"
    std::array<int, kKinds> _Content_Version_Latest{};
    std::array<int, kKinds> _Content_Version_Downloaded{};
    std::array<std::string, kKinds> _Content_DownloadKeys;
    std::array<std::string, kKinds> _Content_DBVersion_Key;
    std::array<std::string, kKinds> _ContentFilePath;
    std::array<bool, kKinds> _ContentsToDownloadNew{};
    std::array<bool, kKinds> _ContentToUpdate{};
    std::array<std::string, kKinds> _ContentNameSTRs;
    std::array<std::string, kKinds> _SuffixOfFilePath;
    bool _RunDownloadAfterCheckVersionUpdate = false;
    bool imInited = false;

    // ---- loaded content ----
    eng::BundleRef _ABGraphic, _ABSongs;
    std::vector<std::vector<std::string>> _Puzzle_LIB;  // one list: the puzzle text's lines
    std::vector<std::string> _SongList;                 // song i is line i
    eng::PictureRef _GR_HomeBanner;
    std::vector<eng::PictureRef> _GR_MemAvatars;  // entry k: _BasicInfo->GroupMembers[k]
    bool _LoadedAllContents = false;

    // Copies the catalogue record into a new AGroup on this object. Called once, right after
    // the pool makes the manager.
    void SetMeUp(GroupPool* thePool, const GroupInfo& biForThisGroup);
    // Set-up of the content state; runs once, on the first group home start.
    void InitIfNeed();

    // ---- the life cycle ----
    // Starts the home start process: version check (at most once a UTC day unless an
    // update is pending), file check, confirmed download, loading; it ends in
    // _HOME->ShowTheHome(), a dialog, or a scene change.
    void RunStartAtHome();
    // A version check; `mdtr` (the player asked) turns a failure into the connection error
    // dialog instead of going on with the files at hand.
    void CallToCheckUpdate(bool mdtr);
    // The connectivity checker's answer (also callable by name, "CheckConnectionDone").
    void CheckConnectionDone(bool haveConnection);
    // Checks the three local files; asks to download missing ones, else loads.
    void RunCheckFiles();
    // Asks to download: missing files when `nDownload`, the updates found otherwise.
    void ShowConfirmDownloadDiaglo(bool nDownload);
    // "\n- " + the display name of each kind the confirmation selects.
    std::string ListOfContentToDownload() const;
    void RunDownloadContent();
    // A download is running (its transfers, not the version read it may wait for).
    bool downloading() const;
    // The back key during a download: stops it and leaves as its CANCEL does, to the home
    // scene when the files were needed, else to the group home with the content it had.
    void CancelDownload();
    void LoadContentFiles();
    // Deletes the group's content files, clears its joined flag and returns home.
    void LeaveThisFandom();

    // The failure dialog's text for what went wrong: a full disk is not a connection error.
    static std::string DownloadFailText(eng::WebRequest::Failure cause);

    // What is being downloaded right now (running false between files).
    const ContentDownloadProgress& downloadProgress() const { return _Progress; }

    // ---- the content contract ----
    const eng::BundleRef& GetTheLIBSong() const { return _ABSongs; }
    int GetAmountOfSong() const { return int(_SongList.size()); }
    // Puzzle list pzID; only 0 exists (others are empty).
    const std::vector<std::string>& GetThePuzzleLIB(int pzID) const;
    int GetAmountOfPuzzleLevel(int pzID) const { return int(GetThePuzzleLIB(pzID).size()); }

    // ---- daily missions (GroupMissions.cpp) ----
    // Three a day per group: a game id per slot, kind + "_" + order ("0_4" is Action game 4,
    // "1_2" Art game 2). Everything lives in the preferences store, per group and UTC day, so
    // a day's missions survive restarts; the game-over panel completes a slot.
    static constexpr int amountOfMission = 3;
    std::array<std::string, amountOfMission> myMissionGameID;
    std::array<std::string, amountOfMission> myRewardLinks;  // "" until the first view
    std::array<bool, amountOfMission> myCompletion{};
    std::string todayString;  // "yyyyMMdd", UTC, when the missions were prepared
    // Reward photos in cloud storage, by group number.
    static const std::array<int, 29> _AmountOfRewardFiles;
    static inline const std::string _PrefixKeyCreatedMissionDate = "DM_LastDateMisisonCreated_";
    static inline const std::string _PrefixKeyGameIDForMissionAtOrder = "DM_GameIDOfMission_";
    static inline const std::string _PrefixKeyRewardLinkForMissionAtOrder =
        "DM_RewardLinkForMission_";
    static inline const std::string _PrefixKeyLastDateCompletedAMission =
        "DM_LastDateCompletedMisisonID_";
    static inline const std::string _PrefixKeyProgressOfRewardGet = "DM_RewardOrder_";
    // Saved completion day of a slot when none is stored.
    static inline const std::string kNeverCompleted = "20130603";

    // Loads today's missions, or draws three new ones at the first call of a UTC day. The
    // candidates are the group home's games: Action 0 .. amountOfAction - 1 and, alongside,
    // Art 0 .. amountOfArt - 1 (never beyond the Action count). Puzzle and Multi games are
    // never missions.
    void PrepareTodayMission(int amountOfAction, int amountOfArt);
    // The storage path, below the groups' folder, of slot mOrder's reward photo: the one the
    // slot got today, or the group's next photo in number order (after the last comes 1).
    std::string ARewardLinkForYou(int mOrder);
    // False for the groups that have no reward photos yet (their count is 0).
    bool HasRewardPhotos() const;
    // The game-over panel's announcement of a finished game. A game of today's missions that
    // scored and earned two stars or more completes the first slot naming it, once per UTC day
    // (the completion day is saved). True exactly when a slot was completed by this call.
    bool AnnounceFinishedGame(const FinishedGame& game);
    // Key of slot k's last completion day for this group.
    std::string MissionCompletedKey(int k) const;
    // The group id missions are kept under (the catalogue record's, else the active one).
    std::string MissionGroupId() const;

    void OnDestroy() override;

private:
    const std::string& GroupId() const;
    // The kinds a confirmation or a download takes: missing files when mandatory, else
    // the updates.
    bool Selected(int kind) const;
    // The file's name in cloud storage for the latest version of a kind.
    std::string StorageFileName(int kind) const;
    void Note(const std::string& line) const;  // to the overlay's debug text
    void ShowLoading(const std::string& text) const;

    eng::FrameTask HomeStartProcess();
    eng::FrameTask RunCheckUpdateContent();
    eng::FrameTask RunCheckFilesTask();
    eng::FrameTask RunDownloadContentTask();
    eng::FrameTask LoadContentFilesTask();
    eng::FrameTask RunLeaveGroup();
    void DialogConnectionErrorWhenCheckUpdate(int button);
    void PopUpConfirmDownloadContents(int button);
    void ShowPopUpWhenDownloadFail(eng::WebRequest::Failure cause);
    void DialogFailDownloadContent(int button);
    // Unloads the bundles and forgets everything taken from them.
    void DropLoadedContent();
    // Passes the transfer's figures to the loading view.
    void ReportProgress();

    bool _AwaitingConnection = false;
    // The download asked for the versions and they were read: do not ask again.
    bool _VersionsJustRead = false;
    std::string _ShownProgressText;
    ContentDownloadProgress _Progress;
    eng::WebRequestRef _Transfer;  // the file transfer in flight
    eng::TaskHandle _DownloadTask;
};

// The manager template: an object with a GroupManager (the pool names and places it).
eng::Object& MakeGroupManagerTemplate(eng::Engine& engine, eng::Object* parent = nullptr);
