// The maintainers' catalogue tool: builds the built-in catalogue records and logos from the
// group data texts in data/.
//
//   catalogue --info data/GroupInfo.txt --quiz data/EntranceQuiz.txt --project DIR [--from N]
//
// writes DIR/Resources/GroupJSON/grNNN.json and DIR/Resources/GroupLogo/GroupLogoNNN.png.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Logos.h"
#include "content/MyDBEdit.h"
#include "core/MyContanst.h"
#include "core/MyUtilities.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PictureCodec.h"
#include "platform/system/Settings.h"

int main(int argc, char** argv) {
    std::string info, quiz, project;
    int from = 0;
    // Flags are read as name and value, two arguments at a time; an unknown name is passed over
    // together with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--info")
            info = argv[i + 1];
        else if (a == "--quiz")
            quiz = argv[i + 1];
        else if (a == "--project")
            project = argv[i + 1];
        else if (a == "--from")
            from = std::atoi(argv[i + 1]);
    }
    if (info.empty() || quiz.empty() || project.empty()) {
        std::fprintf(stderr, "usage: catalogue --info FILE --quiz FILE --project DIR [--from N]\n");
        // Status 2 stands for a wrong call, status 1 for a failure in the work itself.
        return 2;
    }
    auto infoText = eng::ReadTextFile(info);
    auto quizText = eng::ReadTextFile(quiz);
    if (!infoText || !quizText) {
        std::fprintf(stderr, "catalogue: cannot read %s or %s\n", info.c_str(), quiz.c_str());
        return 1;
    }
    // This tool is the development host: its alerts are wanted.
    eng::Settings settings = eng::CurrentSettings();
    // Settings are shared by the whole process, so a changed copy is put back before the engine
    // and the tool are made.
    settings.developmentHost = true;
    eng::SetCurrentSettings(settings);

    eng::Engine engine;
    auto& tool = engine.CreateObject("MyDBEdit").add<MyDBEdit>();
    tool._TxtGroupInfo = *infoText;
    tool._TxtEntranceQuiz = *quizText;
    // The game expects every record: a bad line anywhere fails the build, after all of them
    // have been reported.
    std::vector<std::string> problems = tool.CheckTexts(info, quiz);
    const size_t groups = MyUtilities::ExtractListFromTxt(*infoText).size();
    // The number of groups is checked only when the run starts at 0; with another --from the text
    // may hold a different number.
    if (from == 0 && groups != size_t(MyContanst::_AmountOfGroup))
        problems.push_back(info + ": " + std::to_string(MyContanst::_AmountOfGroup) +
                           " groups expected, found " + std::to_string(groups));
    // Everything found so far is listed before leaving, and this comes ahead of the first write,
    // so a bad text leaves the project's files as they were.
    if (!problems.empty()) {
        for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
        std::fprintf(stderr, "catalogue: nothing written\n");
        return 1;
    }
    tool._ProjectDataFolder = project;
    tool.onStatus = [](const std::string& s) { eng::log::Debug("catalogue", s); };
    tool.CallInsertGeneralInfoToDB(from);
    // The insert goes on over several frames, so the engine is driven until the tool is finished.
    // The limit of 100000 frames, about 1667 s of engine time, ends a run that never gets there.
    for (int frame = 0; !tool.finished() && frame < 100000; ++frame) engine.Frame(1.0f / 60);

    const std::string logoFolder = project + "/Resources/GroupLogo";
    eng::MakeFolders(logoFolder);
    int logos = 0;
    for (const auto& line : MyUtilities::ExtractListFromTxt(*infoText)) {
        auto cols = MyUtilities::GetStringArrayBySplitAString(line, "_COL_");
        // The size is tested first because cols[0] and cols[1] are read. An id has five characters
        // with the number from the third on: "gr007" gives 7.
        if (cols.size() < 2 || cols[0].size() != 5) continue;
        int number = std::atoi(cols[0].c_str() + 2);
        auto pic = PaintGroupLogo(number, cols[1]);
        std::string path =
            logoFolder + "/GroupLogo" + MyUtilities::StringFromANumber(number, 3) + ".png";
        if (eng::SavePng(*pic, path)) ++logos;
    }
    std::printf("catalogue: %d records, %d logos in %s/Resources\n", tool.written(), logos,
                project.c_str());
    // Success needs at least one record and as many saved logos as records, so a PNG that could
    // not be written shows in the exit status.
    return tool.written() > 0 && logos == tool.written() ? 0 : 1;
}
