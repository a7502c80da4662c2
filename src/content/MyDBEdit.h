#pragma once
// The maintainers' catalogue tool: turns the two group data texts into catalogue records
// (one JSON file per group). It runs on the development host only, never in the game.
#include <functional>
#include <string>
#include <vector>

#include "content/GroupInfo.h"
#include "platform/scene/Component.h"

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

    // Builds the records from data line stOrder on.
    void CallInsertGeneralInfoToDB(int stOrder);
    eng::FrameTask RunInsertGeneralInfoToDB(int stID);

    // The record of one data line and its five quiz lines (missing quiz lines are skipped).
    GroupInfo BuildRecord(const std::string& dataLine, const std::vector<std::string>& quizLines,
                          int firstQuizLine) const;

    bool finished() const { return finished_; }
    int written() const { return written_; }

private:
    void Status(std::string s);
    bool finished_ = false;
    int written_ = 0;
};
