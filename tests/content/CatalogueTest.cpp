/*
 * Checks the group catalogue from its text sources to its drawn logos. The record tests feed JSON
 * strings to the parser and look at what is kept, dropped or logged. The tool tests give the edit
 * tool its two texts in memory, then either let engine frames write the JSON files or ask only for
 * the list of bad lines. The logo test at the end ties each built record to its colour table entry
 * and to the pixels of its picture. Log messages are gathered by a small observer helper that the
 * record and tool tests share.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/CatalogueColours.h"
#include "content/GroupInfo.h"
#include "content/MyDBEdit.h"
#include "content/pack/CloudBuilder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Resources.h"
#include "platform/system/Settings.h"

namespace {

// The observer appends to a local vector by reference, so it has to be removed before the function
// returns. Only messages logged while fn runs are caught, in order, without level or tag.
std::vector<std::string> CaptureLog(std::function<void()> fn) {
    std::vector<std::string> lines;
    int id = eng::log::AddObserver(
        [&](eng::LogLevel, std::string_view, std::string_view t) { lines.emplace_back(t); });
    fn();
    eng::log::RemoveObserver(id);
    return lines;
}

// Matches a whole log line exactly; AnyHolds is the looser check for a fragment inside a line.
bool Has(const std::vector<std::string>& lines, const std::string& s) {
    return std::find(lines.begin(), lines.end(), s) != lines.end();
}
bool AnyHolds(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Unknown keys at both levels, "Extra" and the member's "x", must not stop the load. The last two
// checks separate text that is not JSON from valid JSON whose root is not an object: both give no
// record.
TEST(CatalogueRecord, ExtraKeysAreIgnoredAndLogoFollowsTheId) {
    auto g = GroupInfo::FromJson(R"({"GroupID":"gr012","GroupName":"N","Extra":[1,2],
        "Members":[{"MyName":"A","MyBirth":"20000101","x":1}],"EntranceQuiz":[]})");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->GroupID, "gr012");
    ASSERT_EQ(g->Members.size(), 1u);
    EXPECT_EQ(g->Members[0].MyBirth, "20000101");
    EXPECT_EQ(GroupInfo::LogoResourceOf("gr012"), "GroupLogo/GroupLogo012");
    EXPECT_FALSE(GroupInfo::FromJson("not json"));
    EXPECT_FALSE(GroupInfo::FromJson("[1]"));
}

// Five groups and 25 numbered questions go in and the run starts at index 3, so only groups 3 and
// 4 are written. Question numbers are 5 * group + q, which lets the checks below prove that group
// 3 gets Q15 to Q19 and not the first five.
TEST(CatalogueTool, BuildsRecordsWithAlertsFromAChosenLine) {
    eng::Settings s = eng::CurrentSettings();
    s.developmentHost = true;
    eng::SetCurrentSettings(s);
    std::string data, quiz;
    for (int i = 0; i < 5; ++i) {
        std::string id = "gr00" + std::to_string(i);
        // Two members are malformed on purpose: Bo's birth date has seven digits instead of eight,
        // and Cy has a third part after the date. Both must raise an alert without stopping the
        // group from being written.
        data += id + "_COL_Group " + std::to_string(i) + "_COL_2020_COL_Fans" + std::to_string(i) +
                "_COL_Ana_19990101_MEM_Bo_1999010_MEM_Cy_19990303_extra\n";
        for (int q = 0; q < 5; ++q)
            quiz += "Q" + std::to_string(5 * i + q) + "_QUIZ_a_QUIZ_b_QUIZ_c_QUIZ_d\n";
    }
    // The process id keeps test processes running side by side out of each other's folder, and the
    // removal clears what an earlier run may have left under the same id.
    auto dir = std::filesystem::temp_directory_path() / ("catalogue_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);

    eng::Engine engine;
    auto& tool = engine.CreateObject("MyDBEdit").add<MyDBEdit>();
    tool._TxtGroupInfo = data;
    tool._TxtEntranceQuiz = quiz;
    tool._ProjectDataFolder = dir.string();
    std::vector<std::string> statuses;
    tool.onStatus = [&](const std::string& st) { statuses.push_back(st); };
    auto log = CaptureLog([&] {
        tool.CallInsertGeneralInfoToDB(3);
        // The tool finishes its work over engine frames, so frames are run until it reports the
        // end. The limit of 20 turns a tool that never finishes into a failed assertion instead of
        // a hang.
        for (int f = 0; f < 20 && !tool.finished(); ++f) engine.Frame(1.0f / 60);
    });
    ASSERT_TRUE(tool.finished());
    EXPECT_EQ(tool.written(), 2);
    EXPECT_EQ(statuses, (std::vector<std::string>{"START TO INSERT DATA", "CREATED GROUP 3",
                                                  "CREATED GROUP 4"}));
    EXPECT_TRUE(Has(log, "ALERT WRONG BIRTH DAY OF:  Bo"));
    EXPECT_TRUE(Has(log, "ALERT WRONG SPLIT MEM OF:  Cy"));
    // Group 2 lies before the chosen line, so no file may appear for it.
    EXPECT_FALSE(std::filesystem::exists(dir / "Resources/GroupJSON/gr002.json"));

    auto text = eng::ReadTextFile((dir / "Resources/GroupJSON/gr003.json").string());
    ASSERT_TRUE(text);
    auto g = GroupInfo::FromJson(*text);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->FandomName, "Fans3");
    ASSERT_EQ(g->Members.size(), 3u);
    EXPECT_EQ(g->Members[2].MyName, "Cy");  // the first two parts are kept
    EXPECT_EQ(g->Members[2].MyBirth, "19990303");
    ASSERT_EQ(g->EntranceQuiz.size(), 5u);
    EXPECT_EQ(g->EntranceQuiz[0].theQuestion, "Q15");
    EXPECT_EQ(g->EntranceQuiz[4].theQuestion, "Q19");
    EXPECT_EQ(g->EntranceQuiz[0].answerOptions, (std::vector<std::string>{"a", "b", "c", "d"}));
    std::filesystem::remove_all(dir);
    // The settings are shared by the whole process, so development mode must not leak into the
    // tests that follow.
    eng::SetCurrentSettings(eng::Settings{});
}

// Lines and columns are counted from 1, and columns in bytes. In the second line "gr001" and
// "_COL_" take ten bytes and "Bad " four, so the bad byte is column 15. That line also has a
// column too many, yet only its encoding is reported: each bad line gives one message.
TEST(CatalogueTool, ReportsEveryBadLineWithItsFileAndCause) {
    const std::string good = "_COL_Name_COL_2020_COL_Fans_COL_Ana_19990101";
    const std::string question = "Q_QUIZ_a_QUIZ_b_QUIZ_c_QUIZ_d\n";
    eng::Engine engine;
    auto& tool = engine.CreateObject("MyDBEdit").add<MyDBEdit>();
    tool._TxtGroupInfo = "gr000" + good + "\n" +                    // fine
                         "gr001_COL_Bad \xFF name" + good + "\n" +  // not UTF-8
                         "gr002_COL_too few columns\n" +            //
                         "../x" + good + "\n" +                     // not a plain id
                         "gr004" + good + "\xC3\n";                 // cut character
    std::string quiz;
    for (int q = 0; q < 24; ++q)
        quiz += q == 7 ? "Q_QUIZ_\xE9t\xE9\n" : q == 9 ? "Q_QUIZ_a\n" : question;
    tool._TxtEntranceQuiz = quiz;
    EXPECT_EQ(tool.CheckTexts("GroupInfo.txt", "EntranceQuiz.txt"),
              (std::vector<std::string>{
                  "GroupInfo.txt:2: not UTF-8 text (column 15)",
                  "GroupInfo.txt:3: 5 columns expected, found 2",
                  "GroupInfo.txt:4: '../x' is not a plain group id",
                  "GroupInfo.txt:5: not UTF-8 text (column 50)",
                  "EntranceQuiz.txt:8: not UTF-8 text (column 8)",
                  "EntranceQuiz.txt:10: a question and 4 options expected, found 2 parts",
                  "EntranceQuiz.txt: 25 lines expected (5 per group), found 24",
              }));
}

// A field of the wrong type is left empty and a list entry of the wrong type is dropped, but the
// record itself still loads. Member positions in the log count from 0, so the stray 3 is "member
// 1".
TEST(CatalogueRecord, FieldsOfTheWrongTypeAreLoggedAndLongOnesCut) {
    const std::string huge(5 << 20, 'N');  // a 5 MB name
    std::string text = R"({"GroupID":"gr012","GroupName":")" + huge +
                       R"(","FandomName":7,"Members":[{"MyName":"A","MyBirth":19990101},3],)"
                       R"("EntranceQuiz":{"theQuestion":"Q"}})";
    std::optional<GroupInfo> g;
    auto log = CaptureLog([&] { g = GroupInfo::FromJson(text); });
    ASSERT_TRUE(g);
    EXPECT_EQ(g->GroupName.size(), GroupInfo::kMaxFieldBytes);
    EXPECT_EQ(g->FandomName, "");
    ASSERT_EQ(g->Members.size(), 1u);
    EXPECT_EQ(g->Members[0].MyBirth, "");
    EXPECT_TRUE(g->EntranceQuiz.empty());
    for (const char* said :
         {"GroupName cut", "\"FandomName\" is not text", "\"MyBirth\" is not text",
          "member 1 is not a record", "\"EntranceQuiz\" is not a list"})
        EXPECT_TRUE(AnyHolds(log, said)) << said;
    EXPECT_FALSE(AnyHolds(log, huge.substr(0, 1000))) << "the value itself is not logged";
}

}  // namespace

// Each logo is drawn in the official colour its own quiz names, and no two logos look alike:
// two groups of like colours carry different glyphs.
TEST(CatalogueLogos, EachIsItsOfficialColourAndNoTwoAreAlike) {
    using catalogue::ColourByName;
    using catalogue::LogoLookOf;
    // Straight-line distance with channels from 0 to 1, so black to white is about 1.73.
    auto rgbDistance = [](eng::Color a, eng::Color b) {
        return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                         (a.b - b.b) * (a.b - b.b));
    };
    std::vector<eng::Color> mains;
    // One colour is pushed per pass and a failed assertion ends the test, so mains[n] belongs to
    // group n in the pair check below.
    for (int n = 0; n < 29; ++n) {
        std::string error;
        auto record = contentpack::LoadCatalogueRecord("", n, &error);
        ASSERT_TRUE(record) << error;
        const auto& look = LogoLookOf(n);
        SCOPED_TRACE(record->GroupID + " " + std::string(look.colour));
        for (const auto& q : record->EntranceQuiz) {
            if (q.theQuestion.find("official colour") == std::string::npos) continue;
            ASSERT_FALSE(q.answerOptions.empty());
            EXPECT_EQ(q.answerOptions.front(), look.colour) << "the quiz's answer";
            // The wrong answers must be known colours too, not only the right one, which stands
            // first.
            for (const auto& option : q.answerOptions)
                EXPECT_TRUE(ColourByName(option)) << "a colour the table lacks: " << option;
        }
        const auto main = ColourByName(look.colour);
        ASSERT_TRUE(main);
        EXPECT_GE(look.glyph, 0);
        EXPECT_LT(look.glyph, catalogue::kLogoGlyphs);
        mains.push_back(*main);

        // The built logo's badge, at two corners clear of the ring, dots and glyph.
        auto logo = eng::LoadResourcePicture(GroupInfo::LogoResourceOf(record->GroupID));
        ASSERT_TRUE(logo);
        // The same fraction is used across and down, giving one point near the top left and one
        // near the bottom right. In a 256 pixel picture they fall at 35 and 220.
        for (float at : {0.14f, 0.86f}) {
            const int x = int(float(logo->width()) * at), y = int(float(logo->height()) * at);
            // Pixels lie row by row, four bytes each.
            const uint8_t* px = logo->data() + (size_t(y) * size_t(logo->width()) + size_t(x)) * 4;
            EXPECT_NEAR(px[0], std::lround(main->r * 255), 2) << at;
            EXPECT_NEAR(px[1], std::lround(main->g * 255), 2) << at;
            EXPECT_NEAR(px[2], std::lround(main->b * 255), 2) << at;
        }
    }
    for (int a = 0; a < 29; ++a)
        for (int b = a + 1; b < 29; ++b) {
            EXPECT_NE(LogoLookOf(a).colour, LogoLookOf(b).colour) << a << " " << b;
            if (LogoLookOf(a).glyph == LogoLookOf(b).glyph) {
                // Sharing a glyph is allowed only for clearly different colours: a difference of
                // 0.3 in each channel gives 0.52 and passes, 0.25 gives 0.43 and fails.
                EXPECT_GE(rgbDistance(mains[size_t(a)], mains[size_t(b)]), 0.5f)
                    << "groups " << a << " and " << b << " share a glyph in like colours";
            }
        }
}
