#pragma once
// A catalogue record: one group, its members and its entrance quiz, as shipped in the
// built-in resource "GroupJSON/" + group id. JSON keys are the field names, matched exactly;
// extra keys are ignored.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/gfx/Picture.h"

class GroupInfo {
public:
    struct Member {
        std::string MyName;
        std::string MyBirth;  // "yyyyMMdd"
    };
    struct GroupQuiz {
        std::string theQuestion;
        std::vector<std::string> answerOptions;  // the first is the right one
    };

    std::string GroupID;
    std::string GroupName;
    std::string DebutDateString;
    std::string FandomName;
    std::vector<Member> Members;
    std::vector<GroupQuiz> EntranceQuiz;
    eng::PictureRef GroupLogo;  // not part of the JSON

    // Limits of what a record is read with; what lies beyond is left out with a log line,
    // as are fields of the wrong type. A record's texts are drawn as pictures, so their size
    // must stay bounded.
    static constexpr size_t kMaxFieldBytes = 512;
    static constexpr size_t kMaxMembers = 32;
    static constexpr size_t kMaxQuestions = 64;
    static constexpr size_t kMaxOptions = 8;

    // Null (with a log line) when the text is not a record.
    static std::optional<GroupInfo> FromJson(std::string_view text);
    nlohmann::ordered_json ToJson() const;

    // Loads GroupLogo from "GroupLogo/" + the id with "gr" replaced by "GroupLogo".
    void CheckYourLogo();
    static std::string LogoResourceOf(const std::string& groupId);
};
