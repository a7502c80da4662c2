#pragma once
// Values that live as long as the process: which group is active, which game is played,
// today's date taken at start-up and how many groups are joined. Never saved.
#include <string>

class MyVari {
public:
    static inline std::string _ActivatingFandom;      // e.g. "gr005"
    static inline int _PlayingGameType = 0;           // 0 Action, 1 Art, 2 Puzzle, 3 Multi
    static inline int _PlayingGameID = 0;             // order number within the kind
    static inline std::string _TIME_TodayFullString;  // "yyyyMMdd", UTC, taken once
    static inline int _TIME_TodayFullInt = 0;         // the same date, e.g. 20201225
    static inline int _FANDOM_JoinedAmount = 0;
    static inline bool _CreatedGlobalObjects = false;

    // Key of the best score of the game being played: "LEADERBOARD_" + kind + "_" + order.
    static std::string GetPlayingLeaderboardID();

    // Takes today's UTC date once; a process running past midnight keeps the earlier day here.
    static void PreapareTheConvenience();
};
