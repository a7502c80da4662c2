#pragma once
// The maintainers' catalogue tool: turns the two group data texts into catalogue records
// (one JSON file per group), and sets one content version for many groups in the cloud
// database at once. It runs on the development host only, never in the game.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/GroupInfo.h"
#include "platform/net/CloudDatabase.h"
#include "platform/scene/Component.h"

// A node of the cloud database: the database and the node's path in it.
struct DatabaseNodeRef {
    std::shared_ptr<eng::CloudDatabase> database;
    std::string path;
    bool valid() const { return database != nullptr; }
};

class MyDBEdit : public eng::Component {
public:
    // Status line of the tool; the command-line tool prints it.
    std::string _RunningProgrss;
    std::function<void(const std::string&)> onStatus;

    std::string _TxtGroupInfo;     // group data, one group per line
    std::string _TxtEntranceQuiz;  // quiz data, five lines per group
    std::string sColumn = "_COL_";
    std::string jsPath = "/Resources/GroupJSON";
    // The authoring project's data folder; records go to it + jsPath.
    std::string _ProjectDataFolder;

    // Every problem of the two texts that would spoil a record, each as "FILE:LINE: cause",
    // for all lines at once: text that is not UTF-8, a data line without its five columns or
    // a plain group id, a quiz line without a question and four options, missing quiz lines.
    // `infoName` and `quizName` name the texts in the messages.
    std::vector<std::string> CheckTexts(const std::string& infoName,
                                        const std::string& quizName) const;

    // Builds the records from data line stOrder on.
    void CallInsertGeneralInfoToDB(int stOrder);
    eng::FrameTask RunInsertGeneralInfoToDB(int stID);

    // The record of one data line and its five quiz lines (missing quiz lines are skipped).
    GroupInfo BuildRecord(const std::string& dataLine, const std::vector<std::string>& quizLines,
                          int firstQuizLine) const;

    bool finished() const { return finished_; }
    int written() const { return written_; }

    // ---- versions ----
    std::vector<std::string> _GroupIDToUpdate;      // empty: all 29 groups
    std::string _TheKeyOfUpdate = "GraphicUpdate";  // "GraphicUpdate", "SongUpdate", "PuzzleMV"
    std::string _DateToSet;                         // "yyyyMMdd"
    std::vector<std::string> _AllGroupToUpdate;     // the groups of the running update
    DatabaseNodeRef folderREF;                      // the node "Brightarc"
    // The database written to; empty: the settings' cloud database. Read when the tool starts.
    std::string _DatabaseAddress;

    // Empties the group list and takes the "Brightarc" node; the list can be filled after.
    void OnStart() override;
    void ClickSetLastUpdateDate();
    eng::FrameTask RunSetUpdateLastDate();
    bool updateFinished() const { return updateFinished_; }
    bool updateSucceeded() const { return updateSucceeded_; }

private:
    void Status(std::string s);
    bool finished_ = false;
    int written_ = 0;
    bool updateFinished_ = false, updateSucceeded_ = false;
};
