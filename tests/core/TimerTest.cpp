#include <gtest/gtest.h>

#include "core/TimerControl.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

using namespace eng;

namespace {

// Counts the time-up calls that arrive by name.
struct Game : Component {
    int timeUps = 0;
    Game() {
        ops.on("onTimeUp", [this] { ++timeUps; });
    }
};

// Quarter-second frames keep the clock exact.
constexpr float kDt = 0.25f;

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = &engine.CreateObject("Control").add<Game>();
        timer = &engine.CreateObject("Timer").add<TimerControl>();
        timer->theControl = game->object().ref();
        bar = &engine.CreateObject("Bar").add<RectTransform>();
        bar->SetSizeDelta({600, 40});
        label = &engine.CreateObject("Count").add<TextLabel>();
        ring = &engine.CreateObject("Ring").add<Image>();
        timer->theScale = bar;
        timer->txtCount = label;
        timer->radialTimer = ring;
        engine.Frame(kDt);  // the scene starts: the bar's full width is taken
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kDt);
    }
    Engine engine;
    Game* game = nullptr;
    TimerControl* timer = nullptr;
    RectTransform* bar = nullptr;
    TextLabel* label = nullptr;
    Image* ring = nullptr;
};

TEST_F(TimerTest, DisplaysFollowTheTimeLeft) {
    timer->MyDisplayReset(7.5f);
    EXPECT_EQ(label->text, "7.5");
    timer->MyDisplayReset(60);
    EXPECT_EQ(label->text, "60");
    EXPECT_FALSE(timer->counting);

    timer->StartCountDown(30);
    EXPECT_EQ(label->text, "30");
    // Seconds shown = whole seconds left + 1: 30 until a whole second has passed.
    struct Step {
        int frames;
        const char* text;
        float left;
    } steps[] = {
        {1, "30", 29.75f}, {3, "30", 29.0f}, {1, "29", 28.75f}, {112, "1", 0.75f}, {2, "1", 0.25f}};
    for (const auto& s : steps) {
        Run(s.frames);
        EXPECT_EQ(label->text, s.text) << s.left;
        EXPECT_FLOAT_EQ(timer->TimeLeft(), s.left);
        EXPECT_NEAR(bar->sizeDelta().x, s.left * 600 / 30, 1e-3);
        EXPECT_NEAR(bar->sizeDelta().y, 40, 1e-6);
        EXPECT_NEAR(ring->fillAmount, s.left / 30, 1e-5);
    }
    EXPECT_EQ(game->timeUps, 0);
    Run(1);  // the time runs out
    EXPECT_EQ(game->timeUps, 1);
    EXPECT_FALSE(timer->counting);
    Run(20);
    EXPECT_EQ(game->timeUps, 1);

    timer->StartCountDown(5);  // a new countdown starts from full
    EXPECT_NEAR(bar->sizeDelta().x, 600, 1e-3);
    EXPECT_EQ(ring->fillAmount, 1);
    Run(20);
    EXPECT_EQ(game->timeUps, 2);
}

TEST_F(TimerTest, Penalties) {
    timer->StartCountDown(10);
    Run(4);                    // 9 s left
    timer->penaltyTime(8.5f);  // a little less than what is left: only shortens
    EXPECT_EQ(game->timeUps, 0);
    EXPECT_TRUE(timer->counting);
    EXPECT_FLOAT_EQ(timer->TimeLeft(), 0.5f);
    timer->penaltyTime(0.5f);  // exactly what is left: ends at once
    EXPECT_EQ(game->timeUps, 1);
    EXPECT_FALSE(timer->counting);
    Run(8);
    EXPECT_EQ(game->timeUps, 1);
    timer->penaltyTime(1);  // nothing left: time up is sent again
    EXPECT_EQ(game->timeUps, 2);
}

TEST_F(TimerTest, PauseAndResumeKeepTheTimeLeft) {
    timer->StartCountDown(20);
    Run(8);  // 18 s left
    timer->onPause();
    EXPECT_FALSE(timer->counting);
    const std::string shown = label->text;
    Run(40);  // ten seconds paused: displays frozen, nothing sent
    EXPECT_EQ(label->text, shown);
    EXPECT_EQ(game->timeUps, 0);
    timer->onResume();
    EXPECT_TRUE(timer->counting);
    EXPECT_FLOAT_EQ(timer->TimeLeft(), 18.0f);
    EXPECT_EQ(label->text, "19");
    Run(72);
    EXPECT_EQ(game->timeUps, 1);
}

TEST_F(TimerTest, CountsWithoutDisplaysOrReceiver) {
    timer->theScale = nullptr;
    timer->txtCount = nullptr;
    timer->radialTimer = nullptr;
    timer->StartCountDown(1);
    Run(5);
    EXPECT_EQ(game->timeUps, 1);
    timer->theControl = {};
    timer->StartCountDown(0.5f);
    Run(3);
    EXPECT_FALSE(timer->counting);
}

}  // namespace
