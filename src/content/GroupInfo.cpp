#include "content/GroupInfo.h"

#include "platform/scene/Log.h"
#include "platform/storage/Resources.h"

namespace {

std::string Str(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<GroupInfo> GroupInfo::FromJson(std::string_view text) {
    auto j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!j.is_object()) {
        eng::log::Warn("catalogue", "a catalogue record is not a JSON object");
        return std::nullopt;
    }
    GroupInfo g;
    g.GroupID = Str(j, "GroupID");
    g.GroupName = Str(j, "GroupName");
    g.DebutDateString = Str(j, "DebutDateString");
    g.FandomName = Str(j, "FandomName");
    if (auto m = j.find("Members"); m != j.end() && m->is_array())
        for (auto& e : *m)
            if (e.is_object()) g.Members.push_back({Str(e, "MyName"), Str(e, "MyBirth")});
    if (auto q = j.find("EntranceQuiz"); q != j.end() && q->is_array())
        for (auto& e : *q) {
            if (!e.is_object()) continue;
            GroupQuiz quiz{Str(e, "theQuestion"), {}};
            if (auto o = e.find("answerOptions"); o != e.end() && o->is_array())
                for (auto& s : *o)
                    if (s.is_string()) quiz.answerOptions.push_back(s.get<std::string>());
            g.EntranceQuiz.push_back(std::move(quiz));
        }
    return g;
}

nlohmann::ordered_json GroupInfo::ToJson() const {
    nlohmann::ordered_json members = nlohmann::ordered_json::array();
    for (auto& m : Members) members.push_back({{"MyName", m.MyName}, {"MyBirth", m.MyBirth}});
    nlohmann::ordered_json quiz = nlohmann::ordered_json::array();
    for (auto& q : EntranceQuiz)
        quiz.push_back({{"theQuestion", q.theQuestion}, {"answerOptions", q.answerOptions}});
    nlohmann::ordered_json j;
    j["GroupID"] = GroupID;
    j["GroupName"] = GroupName;
    j["DebutDateString"] = DebutDateString;
    j["FandomName"] = FandomName;
    j["Members"] = members;
    j["EntranceQuiz"] = quiz;
    return j;
}

std::string GroupInfo::LogoResourceOf(const std::string& groupId) {
    std::string id = groupId;
    if (id.rfind("gr", 0) == 0) id.replace(0, 2, "GroupLogo");
    return "GroupLogo/" + id;
}

void GroupInfo::CheckYourLogo() {
    GroupLogo = eng::LoadResourcePicture(LogoResourceOf(GroupID));
}
