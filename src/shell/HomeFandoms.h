#pragma once
// The home scene's fandom screens: the list of every fandom, the joined list of the main menu
// and the entrance quiz that joins a group (five right answers in a row). The group pool
// (content/GroupPool.h) keeps the catalogue and the managers; this component on the home
// scene's control object shows them and asks the pool to pick or join a group.
//
// It lives as long as the home scene: a quiz left by a scene change is simply over.
#include <array>
#include <string>

#include "content/GroupPool.h"
#include "platform/scene/Engine.h"

namespace eng {
class Image;
class TextLabel;
}  // namespace eng

class HomeControl;
class QuizHelper;

class HomeFandoms : public eng::Component {
public:
    HomeControl* _MainControl = nullptr;
    GroupPool* _Pool = nullptr;           // set by SetUpForMainMenu at every home start
    QuizHelper* theQuizHelper = nullptr;  // the entrance quiz's presenter (scene design)
    eng::Template _PRFFandomItem;         // one entry, carrying a HomeFandomItem
    std::array<eng::ObjRef, GroupPool::kGroups> _AllFandomItems;
    int qProgress = 0;  // right answers so far in the running quiz

    // Builds the fandom list and the joined list from the pool's catalogue, looks for the
    // members' birthdays, and gives every group a fresh manager for its next pick.
    void SetUpForMainMenu(GroupPool& pool);
    void ShowAllTheFandoms();
    // An entry's tap: makes the group current, then one frame later starts its entrance quiz
    // (not joined yet), points at its own app (an exclusive group) or opens its group home.
    void PickAFandom(const std::string& theFID);
    void LetStartAnEntranceQuiz();

    // The presenter's callbacks.
    void OnUserAnsweredCorrect();
    void OnUserAnsweredWrong();

private:
    void CreatAQuiz();
    bool QuizIsShown() const;
    eng::FrameTask RunPickFandom(std::string theFID);
    // `attempt`: the quiz the answer was given in.
    eng::FrameTask RunAfterAnswered(bool right, int attempt);

    int quizAttempt_ = 0;  // counts quiz starts; a delayed answer acts only on its own
};

// One entry of the fandom list (and, at 170 x 170, of the joined list).
class HomeFandomItem : public eng::Component {
public:
    HomeFandoms* theCONTROL = nullptr;
    std::string myGroupdID;
    eng::Image* myLogo = nullptr;
    eng::TextLabel* myFandomName = nullptr;
    eng::Object* myOwnAppMark = nullptr;  // "OWN APP": the group has an app of its own

    void SetMeUp(HomeFandoms* hctrl, const std::string& gID, eng::PictureRef gLogo,
                 const std::string& gName, bool ownApp = false);
    // The item's tap.
    void PickMe();
};
