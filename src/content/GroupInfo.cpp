/*
 * Turns the JSON text of one catalogue record into a GroupInfo and back, and finds the picture
 * that goes with it. FromJson parses the text and passes the fields it takes through one
 * RecordReader, which logs a problem and hands back an empty or shortened value, so a bad field
 * costs that field and not the record. Only text that is not a JSON object is refused. The logo is
 * a separate step: CheckYourLogo builds its resource name from GroupID, so the id must be set
 * before it is called.
 */
#include "content/GroupInfo.h"

#include "platform/scene/Log.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/Resources.h"
#include "platform/storage/Utf8.h"

namespace {
constexpr const char* kTag = "catalogue";
using nlohmann::json;

// Reads one record, saying what it had to leave out or cut.
class RecordReader {
public:
    // A missing key gives an empty string silently; a value of another type, null included, gives
    // the same but with a warning.
    std::string Str(const json& j, const char* key) {
        auto it = j.find(key);
        if (it == j.end()) return {};
        if (!it->is_string()) {
            Warn(std::string("\"") + key + "\" is not text");
            return {};
        }
        return Cut(it->get_ref<const std::string&>(), key);
    }
    std::string Cut(const std::string& s, const char* what) {
        // The limit counts bytes, not characters, and is inclusive: 512 bytes pass untouched, 513
        // are cut.
        if (s.size() <= GroupInfo::kMaxFieldBytes) return s;
        Warn(std::string(what) + " cut to " + std::to_string(GroupInfo::kMaxFieldBytes) + " bytes");
        return std::string(eng::CutUtf8(s, GroupInfo::kMaxFieldBytes));
    }
    // The elements of an array member, at most `max` of them.
    const json* Array(const json& j, const char* key, size_t max) {
        auto it = j.find(key);
        if (it == j.end()) return nullptr;
        if (!it->is_array()) {
            Warn(std::string("\"") + key + "\" is not a list");
            return nullptr;
        }
        if (it->size() > max)
            Warn(std::string("\"") + key + "\" keeps its first " + std::to_string(max));
        // The whole array is returned even when it is too long, so the caller's loop must stop at
        // the limit itself. The pointer leads into the parsed document and is good only while that
        // lives.
        return &*it;
    }
    void Warn(const std::string& what) {
        eng::log::Warn(kTag, (id.empty() ? "a record" : id) + ": " + what);
    }
    std::string id;
};

}  // namespace

std::optional<GroupInfo> GroupInfo::FromJson(std::string_view text) {
    std::string why = "not an object";
    std::optional<json> parsed = eng::ParseJson(text, &why);
    if (!parsed || !parsed->is_object()) {
        eng::log::Warn(kTag, "a catalogue record is not a JSON object: " + why);
        return std::nullopt;
    }
    const json& j = *parsed;
    RecordReader r;
    GroupInfo g;
    g.GroupID = r.Str(j, "GroupID");
    // From here on warnings name the group; one about GroupID itself still says "a record".
    r.id = g.GroupID;
    g.GroupName = r.Str(j, "GroupName");
    g.DebutDateString = r.Str(j, "DebutDateString");
    g.FandomName = r.Str(j, "FandomName");
    if (const json* m = r.Array(j, "Members", kMaxMembers))
        for (size_t i = 0; i < m->size() && i < kMaxMembers; ++i) {
            const json& e = (*m)[i];
            if (!e.is_object()) {
                // The number is the position in the JSON. A skipped element leaves no gap: if
                // element 1 of three is bad, element 2 becomes Members[1].
                r.Warn("member " + std::to_string(i) + " is not a record");
                continue;
            }
            g.Members.push_back({r.Str(e, "MyName"), r.Str(e, "MyBirth")});
        }
    if (const json* q = r.Array(j, "EntranceQuiz", kMaxQuestions))
        for (size_t i = 0; i < q->size() && i < kMaxQuestions; ++i) {
            const json& e = (*q)[i];
            if (!e.is_object()) {
                r.Warn("question " + std::to_string(i) + " is not a record");
                continue;
            }
            GroupQuiz quiz{r.Str(e, "theQuestion"), {}};
            if (const json* o = r.Array(e, "answerOptions", kMaxOptions))
                for (size_t k = 0; k < o->size() && k < kMaxOptions; ++k) {
                    if ((*o)[k].is_string())
                        quiz.answerOptions.push_back(
                            r.Cut((*o)[k].get_ref<const std::string&>(), "an answer option"));
                    else
                        r.Warn("an answer option of question " + std::to_string(i) +
                               " is not text");
                }
            g.EntranceQuiz.push_back(std::move(quiz));
        }
    return g;
}

nlohmann::ordered_json GroupInfo::ToJson() const {
    // Starting from an explicit array makes an empty list come out as [] and not as null.
    nlohmann::ordered_json members = nlohmann::ordered_json::array();
    for (auto& m : Members) members.push_back({{"MyName", m.MyName}, {"MyBirth", m.MyBirth}});
    nlohmann::ordered_json quiz = nlohmann::ordered_json::array();
    for (auto& q : EntranceQuiz)
        quiz.push_back({{"theQuestion", q.theQuestion}, {"answerOptions", q.answerOptions}});
    // The ordered type keeps the keys in the order they are assigned below; plain json would sort
    // them.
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
    // Only a leading "gr" is replaced: "gr003" gives "GroupLogo/GroupLogo003", while an id without
    // that prefix is appended unchanged.
    if (id.rfind("gr", 0) == 0) id.replace(0, 2, "GroupLogo");
    return "GroupLogo/" + id;
}

void GroupInfo::CheckYourLogo() {
    GroupLogo = eng::LoadResourcePicture(LogoResourceOf(GroupID));
}
