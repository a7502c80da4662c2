/*
 * Drives modal dialogs inside a real engine and checks what the player would see and get back.
 * Dialogs are requested and answered through the static Dialogs calls, while the fixture reads the
 * same state from the engine's DialogLayer to find the view, its panel and its buttons. Taps, keys
 * and scene loads take effect as frames run, so a test feeds them in and steps the engine before
 * it looks. Callbacks write into locals of the test by reference, so a dialog must not be answered
 * after those locals are gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "platform/gfx/Graphics.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Workers.h"
#include "platform/system/Dialogs.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiQuery.h"

using namespace eng;

namespace {

// Counts raw presses the way an action game reads its input.
struct RawTapCounter : Component {
    int presses = 0;
    // Reads the input directly instead of through a button, so it counts a press wherever it lands
    // unless something withholds it from the scene.
    void OnUpdate() override { presses += engine().input().pointerPressed(); }
};

// gtest builds a new fixture for each test, so no dialog, canvas or held key carries over from one
// engine to the next.
class DialogsTest : public ::testing::Test {
protected:
    void Frames(int n = 1) {
        // Steps are a sixtieth of a second, so Frames(20) covers a third of a second.
        for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
    }
    // Press and release get a frame each, so the two changes reach separate updates instead of
    // merging into one.
    void Tap(Vec2 p) {
        engine.input().Press(p);
        Frames();
        engine.input().Release(p);
        Frames();
    }
    DialogLayer& layer() { return engine.service<DialogLayer>(); }

    Engine engine;
};

TEST_F(DialogsTest, PressesReportTheButtonIndex) {
    struct Case {
        bool twoButtons;
        // Holds a button index or a button label, as PressButton is called with both.
        std::variant<int, std::string> press;
        bool accepted;
        int reported;  // -1: no report
    };
    const Case cases[] = {
        {false, 0, true, 0},
        {false, std::string("OK"), true, 0},
        {false, 1, false, -1},
        {true, 0, true, 0},
        {true, 1, true, 1},
        {true, std::string("TRY AGAIN"), true, 0},
        {true, std::string("QUIT"), true, 1},
        {true, std::string("CANCEL"), false, -1},
        {true, -1, false, -1},
    };
    for (const auto& c : cases) {
        // Starts at -1 so that a callback that never ran can be told from one that reported button
        // 0.
        int reported = -1;
        if (c.twoButtons) {
            Dialogs::Show("CONNECTION ERROR", "Cannot get the data.", "TRY AGAIN", "QUIT",
                          [&](int i) { reported = i; });
            EXPECT_EQ(Dialogs::Current()->buttons, (std::vector<std::string>{"TRY AGAIN", "QUIT"}));
        } else {
            // The callback of a one-button dialog takes no index, so it writes the 0 itself.
            Dialogs::Show("Not found", "There is no upcoming birthday.", [&] { reported = 0; });
            EXPECT_EQ(Dialogs::Current()->buttons, std::vector<std::string>{"OK"});
        }
        // The generic lambda is compiled for int and for string, so each case reaches the overload
        // that matches its own type.
        bool accepted = std::visit([](auto p) { return Dialogs::PressButton(p); }, c.press);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(reported, c.reported);
        // A refused press must leave the dialog up. The loop below then closes it while the
        // captured local is still alive, and the next case starts with nothing showing.
        EXPECT_EQ(Dialogs::IsShowing(), !c.accepted);
        while (Dialogs::IsShowing()) Dialogs::PressButton(0);
    }
}

// A is on screen while B and C wait. Answering A runs its callback, which asks for D, and D lands
// behind C, giving A, B, C, D.
TEST_F(DialogsTest, QueuedDialogsShowOneAfterAnother) {
    std::vector<std::string> order;
    Dialogs::Show("A", "first", [&] {
        order.push_back("A");
        // Asked for from a callback: waits behind the ones already queued.
        Dialogs::Show("D", "last", [&] { order.push_back("D"); });
    });
    Dialogs::Show("B", "second", "YES", "NO",
                  [&](int i) { order.push_back("B" + std::to_string(i)); });
    Dialogs::Show("C", "third", [&] { order.push_back("C"); });

    EXPECT_EQ(Dialogs::Current()->title, "A");
    EXPECT_EQ(Dialogs::Current()->text, "first");
    // Counts the waiting dialogs without the one on screen: B and C.
    EXPECT_EQ(layer().pending(), 2u);
    std::vector<std::string> shown;
    // The title and button count are read before the press, because the press replaces the current
    // dialog. The last button is chosen each time: index 0 for the one-button dialogs and 1 for B,
    // hence "B1" in the order.
    while (const DialogInfo* d = Dialogs::Current()) {
        shown.push_back(d->title);
        Dialogs::PressButton(int(d->buttons.size()) - 1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B1", "C", "D"}));
    EXPECT_FALSE(layer().viewObject()->activeSelf());
}

TEST_F(DialogsTest, RealTapsPressTheButtons) {
    int reported = -1;
    Dialogs::Show("DOWNLOAD CONTENT", "Updates found. Would you like to download them now?",
                  "DOWNLOAD", "CANCEL", [&](int i) { reported = i; });
    Frames(20);  // past the opening pop
    Object* cancel = layer().ButtonObject(1);
    // A fatal check, since the lines after it dereference the pointer.
    ASSERT_NE(cancel, nullptr);
    ASSERT_TRUE(ui::IsShown(*cancel));
    Tap(ui::ScreenCentreOf(*cancel));
    EXPECT_EQ(reported, 1);
    EXPECT_FALSE(Dialogs::IsShowing());
}

TEST_F(DialogsTest, NothingUnderADialogReacts) {
    Canvas& scene = ui::MakeCanvas(engine, "SceneCanvas", 10);
    // Fills the whole canvas, so a tap that got past the dialog would hit this button wherever it
    // landed.
    Button& under = ui::MakeButton(scene, "Under", ui::Place::Fill(), Color::White());
    auto& raw = scene.object().add<RawTapCounter>();
    Frames();

    Dialogs::Show("Oops!", "Something went wrong.");
    Frames(20);
    Rect panel;
    // The panel's rectangle is measured at run time so the second tap can be placed relative to
    // its bottom edge.
    ASSERT_TRUE(ui::ScreenRectOf(*layer().viewObject()->Find("Panel"), panel));
    Tap({40, 40});                                    // on the veil
    Tap({panel.Center().x, panel.y + panel.h - 30});  // on the panel, off the button
    EXPECT_TRUE(Dialogs::IsShowing());
    Tap(ui::ScreenCentreOf(*layer().ButtonObject(0)));
    EXPECT_FALSE(Dialogs::IsShowing());
    EXPECT_EQ(under.clickCount(), 0);
    EXPECT_EQ(raw.presses, 0);  // the tap that closed the dialog is not seen either

    // The same point as the first tap, now with no dialog. It proves that the button and the
    // counter do work, so the zeros above came from the dialog.
    Tap({40, 40});
    EXPECT_EQ(under.clickCount(), 1);
    EXPECT_EQ(raw.presses, 1);
}

TEST_F(DialogsTest, TheBackKeyPressesTheCancellingButtonAndStopsThere) {
    struct BackCounter : Component {
        int backs = 0;
        void OnUpdate() override { backs += engine().input().backPressed(); }
    };
    auto& scene = engine.CreateObject("Scene").add<BackCounter>();
    auto back = [&] {
        engine.input().KeyPress(Key::Back);
        Frames();
        engine.input().KeyRelease(Key::Back);
        Frames();
    };
    std::vector<std::string> answers;
    // Back is expected to answer with button 1 here and with the single OK button in the next
    // dialog, which is the last button in both.
    Dialogs::Show("CONNECTION ERROR", "Please check your internet connection!", "TRY AGAIN",
                  "CANCEL", [&](int b) { answers.push_back(b == 1 ? "CANCEL" : "TRY AGAIN"); });
    Dialogs::Show("Oops!", "Something went wrong.", [&] { answers.push_back("OK"); });
    Frames(2);
    back();  // one press answers one dialog
    EXPECT_EQ(answers, std::vector<std::string>{"CANCEL"});
    ASSERT_TRUE(Dialogs::IsShowing());
    EXPECT_EQ(Dialogs::Current()->title, "Oops!");
    back();
    EXPECT_EQ(answers, (std::vector<std::string>{"CANCEL", "OK"}));
    EXPECT_FALSE(Dialogs::IsShowing());
    // Two back presses were made so far and neither reached the scene, not even the one that
    // closed the last dialog.
    EXPECT_EQ(scene.backs, 0);
    back();  // no dialog: the scene has it
    EXPECT_EQ(scene.backs, 1);
}

// A card of a size not made yet shows once the workers painted it, two frames later at the
// latest (its drawing then paints what is missing); the backdrop takes the taps meanwhile.
TEST_F(DialogsTest, TheCardWaitsForItsPicturesAtMostTwoFrames) {
    Workers& workers = engine.service<Workers>();
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "workers held" : "workers running");
        // Without this the second pass would find the card painted by the first and show it at
        // once.
        SpriteFactory::ClearCache();
        // Held workers paint nothing, which forces the path where the card stops waiting and is
        // drawn anyway.
        if (held) workers.Hold();
        Dialogs::Show("NEW SONGS", "Two new songs are ready.");
        Object* panel = layer().viewObject()->Find("Panel");
        EXPECT_TRUE(layer().viewObject()->activeSelf());
        EXPECT_FALSE(panel->activeSelf());
        // The buttons do not exist until the card is shown, so callers must expect null here.
        EXPECT_EQ(layer().ButtonObject(0), nullptr);
        if (!held) workers.Drain();
        Frames();
        // After one frame the card is up if the workers have painted it; with held workers it
        // takes the second frame.
        EXPECT_EQ(panel->activeSelf(), !held);
        Frames();
        EXPECT_TRUE(panel->activeSelf());
        ASSERT_NE(layer().ButtonObject(0), nullptr);
        Tap(ui::ScreenCentreOf(*layer().ButtonObject(0)));
        EXPECT_FALSE(Dialogs::IsShowing());
        if (held) workers.Release();
    }
    // Lets the released workers finish their jobs, so the last dialog finds its pictures ready and
    // needs no frame.
    workers.Drain();
    Dialogs::Show("NEW SONGS", "Two new songs are ready.");
    EXPECT_TRUE(layer().viewObject()->Find("Panel")->activeSelf()) << "its pictures are made";
    Dialogs::PressButton(0);
}

// Remembers the pictures drawn, in order.
struct RecordingGraphics : Graphics {
    std::vector<const Picture*> drawn;
    Vec2 size() const override { return {1080, 1920}; }
    void DrawQuad(const Picture* p, Rect, Vec2, Vec2, float, Color) override { drawn.push_back(p); }
    void DrawTriangles(const Picture* p, const Vertex*, int, const int*, int) override {
        drawn.push_back(p);
    }
    void SetClip(const Rect*) override {}
    // Gives the position of the first draw of a picture, or -1 if it was not drawn. A larger index
    // means drawn later, so on top.
    long IndexOf(const Picture* p) const {
        auto it = std::find(drawn.begin(), drawn.end(), p);
        return it == drawn.end() ? -1 : long(it - drawn.begin());
    }
};

TEST_F(DialogsTest, DrawnAboveEveryCanvas) {
    Canvas& high = ui::MakeCanvas(engine, "Overlay", 50000);
    // Uses a circle picture so that its pointer differs from the panel's in the recording.
    Image& top =
        ui::MakePanel(high, "Top", ui::Place::Fill(), Color::White(), SpriteFactory::Circle(32));
    Dialogs::Show("Oops!", "Something went wrong.");
    Frames(2);
    RecordingGraphics g;
    engine.service<DrawLayers>().DrawAll(g);
    const Picture* panel = layer().viewObject()->Find("Panel")->get<Image>()->picture.get();
    // Must hold first: if the overlay were not drawn, its index of -1 would let the next check
    // pass without proving anything.
    ASSERT_GE(g.IndexOf(top.picture.get()), 0);
    EXPECT_GT(g.IndexOf(panel), g.IndexOf(top.picture.get()));

    Dialogs::PressButton(0);
    g.drawn.clear();
    engine.service<DrawLayers>().DrawAll(g);
    EXPECT_EQ(g.IndexOf(panel), -1);
}

// The scenes register when these globals are constructed, before the tests run, and are then
// loaded by name.
const SceneRegistration sceneA{"DialogTestA", [](SceneBuilder& b) { b.root("InA"); }};
const SceneRegistration sceneB{"DialogTestB", [](SceneBuilder& b) { b.root("InB"); }};

TEST_F(DialogsTest, DialogStaysAcrossASceneLoad) {
    engine.LoadSceneNow("DialogTestA");
    bool closed = false;
    Dialogs::Show("LEAVE", "Leave this fandom?", [&] { closed = true; });
    Frames(2);
    engine.LoadScene("DialogTestB");
    Frames(20);
    // Confirms that the load really happened, otherwise a surviving dialog would mean nothing.
    ASSERT_EQ(engine.sceneName(), "DialogTestB");
    ASSERT_TRUE(Dialogs::IsShowing());
    EXPECT_EQ(Dialogs::Current()->title, "LEAVE");
    Object* view = layer().viewObject();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(engine.IsKeptAcrossScenes(*view));
    Tap(ui::ScreenCentreOf(*layer().ButtonObject(0)));
    EXPECT_TRUE(closed);
}

}  // namespace
