#pragma once
// A group manager's basic info: the catalogue record of its group, in array form. The content
// loader, the group home and the games read it through GroupManager::_BasicInfo.
#include <string>
#include <vector>

#include "platform/gfx/Picture.h"
#include "platform/scene/Component.h"

class AGroup : public eng::Component {
public:
    struct AMember {
        AMember(std::string name, std::string birth);
        std::string MyName;
        std::string MyBirth;  // "yyyyMMdd"
    };
    struct TheUnlockQuiz {
        TheUnlockQuiz(std::string question, std::vector<std::string> options);
        std::string theQuestion;
        std::vector<std::string> answerOptions;  // the first is the right one
    };

    std::string GroupID;
    std::string GroupName;
    std::string DebutDateString;
    std::string FandomName;
    std::vector<AMember> GroupMembers;  // member k's avatar is graphics asset k
    std::vector<TheUnlockQuiz> GroupUnlockQuiz;
    eng::PictureRef GroupLogo;
    std::vector<std::string> _SONG_LIB;  // not filled from the record
};

// The gallery name of a group's reward photo ("<fandom> Reward"; "Fandom Reward" without one).
std::string RewardPhotoName(const AGroup* group);
