// A group's daily missions and the reward photos they hand out.
#include <string>
#include <vector>

#include "content/AGroup.h"
#include "content/GroupManager.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "core/RandomizeGlobal.h"
#include "core/UTIL_Numbers.h"

// Indexed by the number taken from the group id. A zero means the group has no photos, which
// HasRewardPhotos reports as false. A positive entry is also the highest photo number handed out
// before the count starts again at 1.
const std::array<int, 29> GroupManager::_AmountOfRewardFiles = {
    90, 66, 109, 94, 89, 0, 0,  86, 94, 83, 0,  77, 57, 98, 94,
    86, 0,  85,  93, 84, 0, 52, 0,  91, 0,  82, 85, 97, 71};

namespace {
// Default for a creation date that was never saved. It must differ from today's date string, or a
// group's first visit would read back empty slots instead of drawing missions.
const std::string kNeverDrawn = "20200000";
}  // namespace

std::string GroupManager::MissionGroupId() const {
    const std::string& own = GroupId();
    return own.empty() ? MyVari::_ActivatingFandom : own;
}

std::string GroupManager::MissionCompletedKey(int k) const {
    return _PrefixKeyLastDateCompletedAMission + MissionGroupId() + std::to_string(k);
}

// Loads today's missions of the group when its saved creation date is today; otherwise draws a new
// set and saves it. The members are cleared first because the draw below fills in only the game
// ids.
void GroupManager::PrepareTodayMission(int amountOfAction, int amountOfArt) {
    const std::string g = MissionGroupId();
    myMissionGameID = {};
    myRewardLinks = {};
    myCompletion = {};
    todayString = MyUtilities::GetStringDate(0);

    if (MyUtilities::GetSaveString(_PrefixKeyCreatedMissionDate + g, kNeverDrawn) == todayString) {
        for (int k = 0; k < amountOfMission; ++k) {
            const std::string slot = g + std::to_string(k);
            myMissionGameID[size_t(k)] =
                MyUtilities::GetSaveString(_PrefixKeyGameIDForMissionAtOrder + slot, "");
            myRewardLinks[size_t(k)] =
                MyUtilities::GetSaveString(_PrefixKeyRewardLinkForMissionAtOrder + slot, "");
            myCompletion[size_t(k)] =
                MyUtilities::GetSaveString(MissionCompletedKey(k), kNeverCompleted) == todayString;
        }
        return;
    }

    std::vector<std::string> candidates;
    // With 3 action and 2 art games the list is 0_0, 1_0, 0_1, 1_1, 0_2 before shuffling. The
    // first number is the kind, the second the order, the same form AnnounceFinishedGame builds.
    for (int n = 0; n < amountOfAction; ++n) {
        candidates.push_back("0_" + std::to_string(n));
        if (n < amountOfArt) candidates.push_back("1_" + std::to_string(n));
    }
    candidates = RandomizeGlobal::ShuffleListString(candidates, 2);
    // Completion days are left as they are: an earlier day simply does not match today.
    for (int k = 0; k < amountOfMission; ++k) {
        const std::string slot = g + std::to_string(k);
        // A group home with fewer than three games leaves the extra slots empty.
        myMissionGameID[size_t(k)] = size_t(k) < candidates.size() ? candidates[size_t(k)] : "";
        MyUtilities::UpdateSaveString(_PrefixKeyGameIDForMissionAtOrder + slot,
                                      myMissionGameID[size_t(k)]);
        // Yesterday's link has to go, or ARewardLinkForYou would keep returning the old photo for
        // this slot.
        MyUtilities::UpdateSaveString(_PrefixKeyRewardLinkForMissionAtOrder + slot, "");
    }
    // Written after the slots, so a creation date of today implies that the slots hold today's
    // draw.
    MyUtilities::UpdateSaveString(_PrefixKeyCreatedMissionDate + g, todayString);
}

bool GroupManager::HasRewardPhotos() const {
    const int number = UTIL_Numbers::ExtractIntFromAString(MissionGroupId());
    return number >= 0 && number < int(_AmountOfRewardFiles.size()) &&
           _AmountOfRewardFiles[size_t(number)] > 0;
}

bool GroupManager::AnnounceFinishedGame(const FinishedGame& game) {
    if (game.score <= 0 || game.stars < 2) return false;
    const std::string played = std::to_string(game.kind) + "_" + std::to_string(game.order);
    for (int k = 0; k < amountOfMission; ++k) {
        // An empty slot never matches, since a played id contains at least the underscore.
        if (myMissionGameID[size_t(k)] != played) continue;
        const std::string key = MissionCompletedKey(k);
        const std::string today = MyUtilities::GetStringDate(0);
        // Once a day: a second win the same day completes nothing.
        if (MyUtilities::GetSaveString(key, kNeverCompleted) == today) return false;
        MyUtilities::UpdateSaveString(key, today);
        myCompletion[size_t(k)] = true;
        return true;
    }
    return false;
}

std::string GroupManager::ARewardLinkForYou(int mOrder) {
    if (mOrder < 0 || mOrder >= amountOfMission) return {};
    const std::string g = MissionGroupId();
    const std::string linkKey = _PrefixKeyRewardLinkForMissionAtOrder + g + std::to_string(mOrder);
    std::string& link = myRewardLinks[size_t(mOrder)];
    link = MyUtilities::GetSaveString(linkKey, "");
    if (link.size() > 1) return link;  // a slot keeps its photo for the whole day

    const std::string orderKey = _PrefixKeyProgressOfRewardGet + g;
    const int last = MyUtilities::GetSaveInt(orderKey, 0);
    const int number = UTIL_Numbers::ExtractIntFromAString(g);
    const int count = number >= 0 && number < int(_AmountOfRewardFiles.size())
                          ? _AmountOfRewardFiles[size_t(number)]
                          : 0;
    // Photos are handed out in turn and wrap round: with a count of 66, last 65 gives 66 and last
    // 66 gives 1. A count of 0 would also give 1, so callers ask HasRewardPhotos first.
    const int next = last < count ? last + 1 : 1;
    link =
        "GroupReward/" + g + "_Reward/Reward_" + MyUtilities::StringFromANumber(next, 3) + ".jpg";
    // Link and progress are saved together, before any download, so a failed load neither changes
    // the slot's photo nor uses up another number.
    MyUtilities::UpdateSaveString(linkKey, link);
    MyUtilities::UpdateSaveInt(orderKey, next);
    return link;
}
