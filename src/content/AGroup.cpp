/*
 * Constructors take strings and lists by value and move them into the members; the photo name
 * falls back when the group is null.
 */
#include "content/AGroup.h"

#include <utility>

AGroup::AMember::AMember(std::string name, std::string birth)
    : MyName(std::move(name)), MyBirth(std::move(birth)) {}

AGroup::TheUnlockQuiz::TheUnlockQuiz(std::string question, std::vector<std::string> options)
    : theQuestion(std::move(question)), answerOptions(std::move(options)) {}

std::string RewardPhotoName(const AGroup* group) {
    return (group ? group->FandomName : std::string("Fandom")) + " Reward";
}
