#pragma once
// The group pool: the component of the persistent object "GROUPs_POOL". It reads the catalogue
// once per process, owns one manager object per group (children of its own object), made on
// demand, knows which group is current and which are joined, and joins a group. Every scene
// reaches the current group's content through `_CurrentManager` (CurrentGroupManager). The
// home scene's fandom list and entrance quiz show what it holds (shell/HomeFandoms.h).
//
// A catalogue record that is missing or malformed leaves its group out of both lists; the log
// names the file.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "content/GroupInfo.h"
#include "core/MyContanst.h"
#include "platform/scene/Engine.h"

class GroupManager;

class GroupPool : public eng::Component {
public:
    static constexpr int kGroups = MyContanst::_AmountOfGroup;
    // Right answers in a row that join a group.
    static constexpr int kQuestionsToJoin = 5;
    static inline const std::string kExclusiveSeparator = "_SPLIT_";
    using Catalogue = std::array<std::optional<GroupInfo>, kGroups>;

    eng::ObjRef _CurrentManager;  // manager object of the group picked last
    std::array<eng::ObjRef, kGroups> _AllFandomManagers;
    // The entrance quiz of the group picked last (its catalogue record's questions).
    std::vector<GroupInfo::GroupQuiz> _UnlockQuiz;
    eng::Template _PRFFandomManager;
    // Index = group number; empty where the record could not be read.
    Catalogue _GroupsBasicInfo;
    // One row per group with an app of its own: id, name, Android link, iOS link, joined by
    // kExclusiveSeparator.
    std::vector<std::string> _ExclusiveAppLib;

    // Reads the catalogue and the exclusive-app rows; called once, right after creation.
    // Takes the catalogue read by PrefetchCatalogue when there is one.
    void CallInit();
    // Starts reading the catalogue (records and logos) on a worker, so that the pool made a
    // few frames later finds it ready. Call before the pool exists; a second call while one
    // read waits to be taken does nothing. The engine keeps the read: its end waits for it.
    static void PrefetchCatalogue(eng::Engine& engine);
    // Every home start: the managers go, so the next pick of a group starts with a fresh one.
    void ForgetAllManagers();
    // Makes the group current (its id in _ActivatingFandom, its manager made when needed);
    // false for an unknown or unreadable group.
    bool PickAFandom(const std::string& theFID);
    // The saved joined flag of a group; joining stores it (and that a group was joined once)
    // and saves the store.
    static bool IsJoined(const std::string& gID);
    static void JoinTheGroup(const std::string& gID);
    // Shows the app dialog and reports true when gID has an app of its own.
    bool CheckIfAnExclusive(const std::string& gID);
    // Whether the group has an app of its own, asking nothing (the fandom list marks it).
    bool HasOwnApp(const std::string& gID) const;
    // The manager object of a group id, made when its slot is empty; null for an unknown or
    // unreadable group. Also takes that group's questions as _UnlockQuiz.
    eng::Object* GetTheManagerByID(const std::string& theFID);
    static std::string GetStringIDOfAGroup(int gid);
    // The current group's manager: the pool found by its object name, its _CurrentManager and
    // the GroupManager on it. Null when there is no pool, no group was picked or its manager
    // is gone. Every scene and the game-over panel take the group's content this way.
    static GroupManager* CurrentGroupManager(eng::Engine& engine);

    // The readable records in catalogue order.
    std::vector<GroupInfo> LoadedInfos() const;
    // Group number of an id ("gr007" -> 7); -1 when it is not one of ours.
    static int GroupNumberOf(const std::string& gID);
};
