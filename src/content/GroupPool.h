#pragma once
// The group pool: the component of the persistent object "GROUPs_POOL". It reads the catalogue
// once per process, fills the home scene's fandom list and joined list at every home start,
// runs the entrance quiz that joins a group, and owns one manager object per group (children
// of its own object), made on demand. Every scene reaches the current group's content through
// `_CurrentManager`.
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

namespace eng {
class Image;
class TextLabel;
}  // namespace eng

class GroupManager;
class HomeControl;
class QuizHelper;

class GroupPool : public eng::Component {
public:
    static constexpr int kGroups = MyContanst::_AmountOfGroup;
    // Right answers in a row that join a group.
    static constexpr int kQuestionsToJoin = 5;
    static inline const std::string kExclusiveSeparator = "_SPLIT_";
    using Catalogue = std::array<std::optional<GroupInfo>, kGroups>;

    HomeControl* _MainControl = nullptr;  // set by the home scene at every start
    eng::ObjRef _CurrentManager;          // manager object of the group picked last
    std::array<eng::ObjRef, kGroups> _AllFandomManagers;
    QuizHelper* theQuizHelper = nullptr;
    int qProgress = 0;
    std::vector<GroupInfo::GroupQuiz> _UnlockQuiz;
    eng::Template _PRFFandomManager;
    eng::Template _PRFFandomItem;
    std::array<eng::ObjRef, kGroups> _AllFandomItems;
    eng::ObjRef _FScrollContent;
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
    // read waits to be taken does nothing.
    static void PrefetchCatalogue();
    // Builds the fandom list and the joined list of the home scene just started.
    void SetUpForMainMenu();
    void ShowAllTheFandoms();
    void PickAFandom(const std::string& theFID);
    void LetStartAnEntranceQuiz();
    // Shows the app dialog and reports true when gID has an app of its own.
    bool CheckIfAnExclusive(const std::string& gID);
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

    void OnUserAnsweredCorrect();
    void OnUserAnsweredWrong();

private:
    void CreatAQuiz();
    bool QuizIsShown() const;
    eng::FrameTask RunPickFandom(std::string theFID);
    eng::FrameTask RunAfterAnswered(bool right);

    eng::ObjRef quizHelperObject_;  // theQuizHelper lives as long as its (scene) object
};

// One entry of the fandom list (and, at 140 x 140, of the joined list).
class HomeFandomItem : public eng::Component {
public:
    GroupPool* theCONTROL = nullptr;
    std::string myGroupdID;
    eng::Image* myLogo = nullptr;
    eng::TextLabel* myFandomName = nullptr;

    void SetMeUp(GroupPool* hctrl, const std::string& gID, eng::PictureRef gLogo,
                 const std::string& gName);
    // The item's tap.
    void PickMe();
};
