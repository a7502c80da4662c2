// The birthday panel: the window of ten MMdd numbers, the order of the list, the badge and the
// dialog, on chosen UTC dates.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "content/GroupInfo.h"
#include "core/UtcMoment.h"
#include "platform/scene/Engine.h"
#include "platform/system/Dialogs.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiBuild.h"
#include "shell/HomeBirthday.h"

namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

// Runs the birthday panel on a small hand-made scene with a fixed clock. SetToday must come before
// CheckFor, which compares the births made by Catalogue with that date and fills the name list,
// the date list and the badge. Opening the dialog afterwards turns those lists into rows, or gives
// a message when they are empty. The window is counted on MMdd read as a number, not on calendar
// days, so it does not reach over the end of a month.
void SetToday(int y, unsigned m, unsigned d) {
    const auto day =
        sys_days(year_month_day{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)});
    // The day is captured by value because the clock is read after this function has returned. The
    // hour of 13 keeps the moment well away from midnight.
    UtcMoment::SetClockForTests([day] {
        return std::chrono::time_point_cast<UtcMoment::Ticks>(day + std::chrono::hours(13));
    });
}

// One group per entry of `births`: "G<i>" with one member "M<i>" born on that text.
std::vector<GroupInfo> Catalogue(const std::vector<std::vector<std::string>>& groups) {
    std::vector<GroupInfo> out;
    for (size_t g = 0; g < groups.size(); ++g) {
        GroupInfo info;
        info.GroupID = "gr00" + std::to_string(g);
        info.GroupName = "G" + std::to_string(g);
        // The name carries both indexes, group first: the first member of the second group is M10.
        // Names therefore stay distinct across groups.
        for (size_t m = 0; m < groups[g].size(); ++m)
            info.Members.push_back({"M" + std::to_string(g) + std::to_string(m), groups[g][m]});
        out.push_back(info);
    }
    return out;
}

class BirthdayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<eng::Engine>();
        // Builds just the objects that the panel's fields point to, without the rest of the home
        // scene.
        engine->LoadSceneNow("BirthdayTest", [this](eng::SceneBuilder& b) {
            auto& canvas = eng::ui::MakeCanvas(b.engine, "Canvas");
            panel = &canvas.object().add<HomeBirthday>();
            panel->_Noti = &eng::ui::MakeRect(canvas, "Badge", eng::ui::Place::Fill()).object();
            panel->_TxtNoti =
                &eng::ui::MakeText(*panel->_Noti, "Count", "", 40, eng::Color::White());
            panel->_MyDialog =
                &eng::ui::MakeRect(canvas, "Dialog", eng::ui::Place::Fill()).object();
            // Starts hidden, so that a test can tell whether the panel opened it.
            panel->_MyDialog->SetActive(false);
            panel->_ContentScroll =
                &eng::ui::MakeRect(*panel->_MyDialog, "List", eng::ui::Place::Fill()).object();
            // Makes one row of the list. The child names form the paths that Label looks up,
            // DateCTN/DateTxt and NameCTN/IdolTxt.
            panel->_PRFBItem = [](eng::Engine&, eng::Object* parent) -> eng::Object& {
                auto& row = eng::ui::MakeRect(*parent, "Row", eng::ui::Place::Fill());
                eng::ui::MakeText(eng::ui::MakeRect(row, "DateCTN", eng::ui::Place::Fill()),
                                  "DateTxt", "", 40, eng::Color::White());
                eng::ui::MakeText(eng::ui::MakeRect(row, "NameCTN", eng::ui::Place::Fill()),
                                  "IdolTxt", "", 40, eng::Color::White());
                return row.object();
            };
        });
    }
    void TearDown() override {
        // An empty function takes the fixed clock away, so the chosen date does not leak into
        // another test.
        UtcMoment::SetClockForTests({});
        engine.reset();
    }
    // Nothing is checked for null here: the row and the path must exist, so the child count is
    // asserted first.
    std::string Label(size_t row, const char* path) const {
        return panel->_ContentScroll->child(row).Find(path)->get<eng::TextLabel>()->text;
    }

    std::unique_ptr<eng::Engine> engine;
    // Owned by the engine's scene and valid until TearDown resets the engine.
    HomeBirthday* panel = nullptr;
};

TEST_F(BirthdayTest, TheWindowIsTenMonthDayNumbersAndTheListIsSortedByDate) {
    struct Case {
        const char* what;
        int y;
        unsigned m, d;
        std::vector<std::vector<std::string>> groups;
        // A name is the group's and the member's joined by a space. A date is MMdd without a
        // leading zero, so 19990125 gives 125.
        std::vector<std::string> names, dates;
    } cases[] = {
        {"five days ahead", 2026, 1, 20, {{"19990125"}}, {"G0 M00"}, {"125"}},
        {"a day past", 2026, 1, 26, {{"19990125"}}, {}, {}},
        {"today, the ninth number and the tenth",
         2026,
         4,
         10,
         {{"20000410", "20000419", "20000420"}},
         {"G0 M00", "G0 M01"},
         {"410", "419"}},
        {"never into the next month", 2026, 1, 28, {{"20000202", "20000131"}}, {"G0 M01"}, {"131"}},
        {"nor into the next year",
         2026,
         12,
         25,
         {{"20000101"}, {"19981231"}},
         {"G1 M10"},
         {"1231"}},
        {"earlier first, ties in catalogue order",
         2026,
         3,
         1,
         {{"20000305", "20000302"}, {"19990305"}},
         {"G0 M01", "G0 M00", "G1 M10"},
         {"302", "305", "305"}},
        {"odd birth texts are skipped",
         2026,
         3,
         1,
         {{"2000035", "2000-3-05", "20000303"}},
         {"G0 M02"},
         {"303"}},
    };
    for (const Case& c : cases) {
        SetToday(c.y, c.m, c.d);
        // One panel serves all cases, so each call has to replace the former result. On April 10
        // the window is 410 to 419: 419 is in, 420 is out. On January 28 it is 128 to 137, which
        // takes 131 but not 202.
        panel->CheckFor(Catalogue(c.groups));
        EXPECT_EQ(panel->_AmountHaveBirthday, int(c.names.size())) << c.what;
        EXPECT_EQ(panel->_BFinalsIdol, c.names) << c.what;
        EXPECT_EQ(panel->_BFinalsDates, c.dates) << c.what;
        EXPECT_TRUE(panel->_Noti->activeSelf()) << c.what << ": the badge shows, also for 0";
        EXPECT_EQ(panel->_TxtNoti->text, std::to_string(c.names.size())) << c.what;
    }
}

TEST_F(BirthdayTest, TheDialogListsShortDatesAndIsNotDoubledWhenOpenedAgain) {
    SetToday(2026, 11, 1);
    // With today at 1101 all three births fall in the window up to 1110. The two on 1101 come
    // first, in catalogue order, then the one on 1103.
    panel->CheckFor(Catalogue({{"19991103", "19991101"}, {"20011101"}}));
    for (int opening = 0; opening < 2; ++opening) {
        panel->LetShowTheBithdayDialog();
        engine->Frame(1 / 60.0f);  // the entries of the first opening go at the end of a frame
        // Rows left from the first opening would make this six the second time.
        ASSERT_EQ(panel->_ContentScroll->childCount(), 3u) << opening;
        EXPECT_EQ(Label(0, "DateCTN/DateTxt"), "Nov 1st");
        EXPECT_EQ(Label(0, "NameCTN/IdolTxt"), "G0 M01");
        EXPECT_EQ(Label(1, "NameCTN/IdolTxt"), "G1 M10");
        EXPECT_EQ(Label(2, "DateCTN/DateTxt"), "Nov 3rd");
        EXPECT_TRUE(panel->_MyDialog->activeSelf());
    }
}

TEST_F(BirthdayTest, NoBirthdayGivesTheNotFoundDialog) {
    SetToday(2026, 1, 31);
    // January 31 gives the window 131 to 140, so 125 is already past and 201 lies beyond it.
    panel->CheckFor(Catalogue({{"19990125", "19990201"}}));
    EXPECT_EQ(panel->_TxtNoti->text, "0");
    panel->LetShowTheBithdayDialog();
    const eng::DialogInfo* d = eng::Dialogs::Current();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->title, "Not found");
    EXPECT_EQ(d->text, "There is no upcoming birthday.");
    EXPECT_FALSE(panel->_MyDialog->activeSelf());
}

}  // namespace
