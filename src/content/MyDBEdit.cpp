/*
 * Two maintainer jobs run here as frame tasks that report through Status and end by setting a flag
 * for the caller to poll. The first splits the two texts on marker strings, builds a GroupInfo
 * from one data line and five quiz lines, and writes it as JSON named by the group id; CheckTexts
 * walks the same texts and writes nothing. The second checks key, date and group ids, then sends
 * the date for all chosen groups in one database update. That job needs OnStart to have run, since
 * OnStart creates the database object.
 */
#include "content/MyDBEdit.h"

#include "core/MyContanst.h"
#include "core/MyUtilities.h"
#include "platform/net/Web.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Utf8.h"
#include "platform/system/Settings.h"

void MyDBEdit::Status(std::string s) {
    _RunningProgrss = std::move(s);
    if (onStatus) onStatus(_RunningProgrss);
}

void MyDBEdit::CallInsertGeneralInfoToDB(int stOrder) {
    StartTask(RunInsertGeneralInfoToDB(stOrder));
}

// A line such as "gr000_COL_Name_COL_20200101_COL_Fans_COL_Ann_20000101_MEM_Bea_20010203" fills
// the first four fields from its columns and two members from the fifth. Missing columns become
// empty strings, so a short line still yields a record rather than an error.
GroupInfo MyDBEdit::BuildRecord(const std::string& dataLine,
                                const std::vector<std::string>& quizLines,
                                int firstQuizLine) const {
    GroupInfo g;
    auto cols = MyUtilities::GetStringArrayBySplitAString(dataLine, sColumn);
    auto col = [&](size_t i) { return i < cols.size() ? cols[i] : std::string(); };
    g.GroupID = col(0);
    g.GroupName = col(1);
    g.DebutDateString = col(2);
    g.FandomName = col(3);
    if (cols.size() > 4) {
        for (auto& mem : MyUtilities::GetStringArrayBySplitAString(cols[4], "_MEM_")) {
            auto parts = MyUtilities::GetStringArrayBySplitAString(mem, "_");
            GroupInfo::Member m{parts[0], parts.size() > 1 ? parts[1] : std::string()};
            // A name must not hold an underscore: "A_B_20000101" splits into three parts, so the
            // name becomes "A" and the birth date "B". Both alerts then fire, yet the member is
            // still added.
            if (parts.size() > 2)
                MyUtilities::_DebugOnEditor("ALERT WRONG SPLIT MEM OF:  " + m.MyName);
            if (m.MyBirth.size() != 8)
                MyUtilities::_DebugOnEditor("ALERT WRONG BIRTH DAY OF:  " + m.MyName);
            g.Members.push_back(std::move(m));
        }
    }
    for (int q = firstQuizLine; q < firstQuizLine + 5; ++q) {
        if (q < 0 || q >= int(quizLines.size())) {
            eng::log::Warn("catalogue",
                           g.GroupID + ": quiz line " + std::to_string(q) + " is missing");
            continue;
        }
        auto parts = MyUtilities::GetStringArrayBySplitAString(quizLines[q], "_QUIZ_");
        GroupInfo::GroupQuiz quiz{parts[0], {}};
        for (size_t i = 1; i < parts.size() && i <= 4; ++i) quiz.answerOptions.push_back(parts[i]);
        g.EntranceQuiz.push_back(std::move(quiz));
    }
    return g;
}

std::vector<std::string> MyDBEdit::CheckTexts(const std::string& infoName,
                                              const std::string& quizName) const {
    std::vector<std::string> problems;
    auto at = [](const std::string& file, size_t line, const std::string& cause) {
        return file + ":" + std::to_string(line + 1) + ": " + cause;
    };
    auto utf8 = [&](const std::string& file, size_t line, const std::string& text) {
        size_t bad = 0;
        if (eng::IsUtf8(text, &bad)) return true;
        problems.push_back(
            at(file, line, "not UTF-8 text (column " + std::to_string(bad + 1) + ")"));
        return false;
    };
    const auto data = MyUtilities::ExtractListFromTxt(_TxtGroupInfo);
    const auto quiz = MyUtilities::ExtractListFromTxt(_TxtEntranceQuiz);
    for (size_t i = 0; i < data.size(); ++i) {
        if (!utf8(infoName, i, data[i])) continue;
        auto cols = MyUtilities::GetStringArrayBySplitAString(data[i], sColumn);
        // The id is tested only on a line that has all five columns. The SafeJoin test is the one
        // RunInsertGeneralInfoToDB applies to the file name, so an id it would reject there shows
        // up here.
        if (cols.size() < 5)
            problems.push_back(
                at(infoName, i, "5 columns expected, found " + std::to_string(cols.size())));
        else if (!eng::SafeJoin("records", cols[0] + ".json"))
            problems.push_back(at(infoName, i, "'" + cols[0] + "' is not a plain group id"));
    }
    for (size_t q = 0; q < quiz.size(); ++q) {
        if (!utf8(quizName, q, quiz[q])) continue;
        const size_t parts = MyUtilities::GetStringArrayBySplitAString(quiz[q], "_QUIZ_").size();
        if (parts < 5)
            problems.push_back(
                at(quizName, q,
                   "a question and 4 options expected, found " + std::to_string(parts) + " parts"));
    }
    if (quiz.size() < 5 * data.size())
        problems.push_back(quizName + ": " + std::to_string(5 * data.size()) +
                           " lines expected (5 per group), found " + std::to_string(quiz.size()));
    return problems;
}

eng::FrameTask MyDBEdit::RunInsertGeneralInfoToDB(int stID) {
    finished_ = false;
    written_ = 0;
    const std::string folder = _ProjectDataFolder + jsPath;
    eng::MakeFolders(folder);
    const auto data = MyUtilities::ExtractListFromTxt(_TxtGroupInfo);
    const auto quiz = MyUtilities::ExtractListFromTxt(_TxtEntranceQuiz);
    Status("START TO INSERT DATA");
    co_await eng::NextFrame();
    for (int i = std::max(0, stID); i < int(data.size()); ++i) {
        GroupInfo g = BuildRecord(data[i], quiz, 5 * i);
        Status("CREATED GROUP " + std::to_string(i));
        co_await eng::NextFrame();
        // The id names the file: keep it a plain name.
        auto path = eng::SafeJoin(folder, g.GroupID + ".json");
        // An empty id has to be caught separately, since it would otherwise name the file ".json".
        if (g.GroupID.empty() || !path) {
            eng::log::Error("catalogue",
                            "data line " + std::to_string(i) + " has no usable group id");
            continue;
        }
        // The text is complete before a file is touched, so a dump that throws leaves the group's
        // earlier record as it was.
        std::string text;
        try {
            text = g.ToJson().dump(2) + "\n";
        } catch (const nlohmann::json::exception&) {  // CheckTexts names the line
            eng::log::Error("catalogue", "data line " + std::to_string(i) + " is not UTF-8 text");
            continue;
        }
        if (eng::WriteFileAtomic(*path, text)) {
            ++written_;
        } else {
            eng::log::Error("catalogue", "could not write " + *path);
        }
    }
    // Set even when groups were skipped or could not be written; written() tells how many records
    // were saved.
    finished_ = true;
}

void MyDBEdit::OnStart() {
    _GroupIDToUpdate.clear();
    const std::string address =
        _DatabaseAddress.empty() ? eng::CurrentSettings().cloudDatabase : _DatabaseAddress;
    folderREF.database =
        std::make_shared<eng::CloudDatabase>(engine().service<eng::Web>(), address);
    folderREF.path = MyContanst::_FBFolderOfGroups;
}

// The flag is cleared before the task starts, so a caller polling right after the click cannot
// take an earlier run's end for this one.
void MyDBEdit::ClickSetLastUpdateDate() {
    updateFinished_ = false;
    StartTask(RunSetUpdateLastDate());
}

namespace {
// Every part of an update path comes from the tool's user: only the three version keys, an
// eight-digit date and group ids of the form grNNN are sent.
bool IsVersionKey(const std::string& k) {
    return k == MyContanst::_FBGraphicUpdateKey || k == MyContanst::_FBSongUpdateKey ||
           k == MyContanst::_FBPuzzleMVUpdateKey;
}
bool IsDigits(const std::string& s, size_t n) {
    return s.size() == n && s.find_first_not_of("0123456789") == std::string::npos;
}
// The length test comes first, so substr(2) stays within the string; "gr007" passes, "gr7" fails.
bool IsGroupId(const std::string& id) {
    return id.size() == 5 && id.rfind("gr", 0) == 0 && IsDigits(id.substr(2), 3);
}
}  // namespace

eng::FrameTask MyDBEdit::RunSetUpdateLastDate() {
    updateFinished_ = false;
    updateSucceeded_ = false;
    _AllGroupToUpdate.clear();
    if (!_GroupIDToUpdate.empty()) {
        _AllGroupToUpdate = _GroupIDToUpdate;
    } else {
        for (int i = 0; i < MyContanst::_AmountOfGroup; ++i)
            _AllGroupToUpdate.push_back("gr" + MyUtilities::StringFromANumber(i, 3));
    }
    co_await eng::NextFrame();
    Status("START TO EDIT UPDATE DATE");
    // A single refusal stops the whole update and nothing is sent. Each test overwrites the text,
    // so the log shows the last failure found.
    std::string refused;
    if (!IsVersionKey(_TheKeyOfUpdate)) refused = "unknown version key '" + _TheKeyOfUpdate + "'";
    if (!IsDigits(_DateToSet, 8)) refused = "the date must be yyyyMMdd, not '" + _DateToSet + "'";
    for (const auto& id : _AllGroupToUpdate)
        if (!IsGroupId(id)) refused = "'" + id + "' is not a group id";
    if (!folderREF.valid()) refused = "no database";

    bool ok = false;
    if (!refused.empty()) {
        eng::log::Error("versions", refused);
    } else {
        nlohmann::json changes = nlohmann::json::object();
        // Keys take the form "gr007/GraphicUpdate", relative to folderREF.path, so one request
        // covers all the groups.
        for (const auto& id : _AllGroupToUpdate) changes[id + "/" + _TheKeyOfUpdate] = _DateToSet;
        auto request = folderREF.database->Update(folderREF.path, changes);
        co_await request;
        ok = request->succeeded();
        if (!ok) eng::log::Error("versions", request->error());
    }
    Status(ok ? "SUCCESFULLY SAVE" : "SAVE TASK FALSE");
    // This line follows a failure too, so _RunningProgrss ends the same either way;
    // updateSucceeded() holds the result and is set before updateFinished_.
    Status("COMPLETED UPDATE DATE");
    updateSucceeded_ = ok;
    updateFinished_ = true;
}
