#pragma once
// App-wide constants shared by every screen and game. Nothing here changes after start.
#include <array>
#include <string>

class MyContanst {
public:
    static constexpr int _AppVersionCode = 20220930;
    static inline const std::string _AppVersionName = "1.0";
    static constexpr int _AmountOfGroup = 29;  // ids "gr000" .. "gr028"
    static inline const std::string _LeaderboardPrefix = "LEADERBOARD_";
    static constexpr float _DEF_GravityForce = -9.8f;  // vertical; the horizontal part is 0

    // Cloud database and cloud storage layout.
    static inline const std::string _FBFolderOfGroups = "Brightarc";
    static inline const std::string _FBFolderOfGraphicsBundles = "GroupGraphics";
    static inline const std::string _FBFolderOfSongsBundles = "GroupSongs";
    static inline const std::string _FBFolderOfPuzzleMVTxtFiles = "PuzzleMV";
    static inline const std::string _FBGraphicUpdateKey = "GraphicUpdate";
    static inline const std::string _FBSongUpdateKey = "SongUpdate";
    static inline const std::string _FBPuzzleMVUpdateKey = "PuzzleMV";

    // Content kinds: 0 graphics, 1 songs, 2 puzzle text.
    static constexpr int _AmountOfContentType = 3;
    static inline const std::string _UD_Key_LastDayICheckForUpdate =
        "_LastDateCheckedUpdateContent";
    static inline const std::string _DEF_DateOfUpdateStuffs = "20201225";
    static inline const std::string _Content_FileNameSuffixGraphic = "_graphics";
    static inline const std::string _Content_FileNameSuffixSong = "_song";
    static inline const std::string _Content_FileNameSuffixMVScene = "_MVScene";
    static inline const std::string _Content_VersionOfDownloaded_ = "_Version_Downloaded_";

    // Asset names inside the content bundles.
    static inline const std::string _AB_Graphic_MemMid = "_mem_";
    static inline const std::string _AB_Song_SongLibName = "SongLIB";
    static inline const std::string _AB_Song_SongFileNamePrefix = "m";
    static inline const std::string _AB_Song_SongFileNameSufffix = ".mp3";
    static inline const std::string _AB_AndroidSuffix = "_android";
    static inline const std::string _AB_iOSuffix = "_ios";

    // Preference keys.
    static inline const std::string _GDPRKey = "PolicyAccept";
    static inline const std::string _DateTimeOfFirstOpenKey = "FirstDateTimeOpenKey";
    static inline const std::string _UpdateAppCheckDateKey = "LastCheckForAppUpdate";
    static inline const std::string _UnlockFandomKeyPrefix = "IsUnlocked_Fandom_";
    static inline const std::string _UnlockFandomVirginity = "IHaventUnlockAny";
    static inline const std::string _PrefixNameGroup = "gr";
    static inline const std::string _PrefixGroupUpdateKey = "LastCheckGroupUpdate";

    // Address of the cloud database: a deployment value, read from the settings file on
    // first use (the local cloud's database file by default).
    static std::string _FRBUrl();

    // Names of the persistent objects.
    static inline const std::string _GLBNameForADSObject = "ADS_MANAGER";
    static inline const std::string _GLBNameForPromoObject = "PROMOTION_MANAGER";
    static inline const std::string _GLBNameForGroupPool = "GROUPs_POOL";
    static inline const std::string _GLBNameForSoundManager = "SOUND_MANAGER";
    static inline const std::string _GLBNameForCanvas = "GLOBAL_UI";
    static inline const std::string _GLBNameForNetworkCheck = "CONNECTION_CHECKER";
    static inline const std::string _GLBNameForAppflyer = "APPFLYER_OBJECT";

    // Scenes. A game's scene is _SCN_PrefixGameSceneName[kind] + its order number.
    static inline const std::string _SCN_GroupHome = "Group";
    static inline const std::array<std::string, 4> _SCN_PrefixGameSceneName = {
        "Game_Action_", "Game_Art_", "Game_Puzzle_", "Game_Multi_"};

    // "_ios" on iOS, "_android" everywhere else (the development host included).
    static const std::string& _AB_SuffixForPlatformOfBundle();
};
