// The platform demo (--scene Demo): panels, text, a counting button, tweens and a scrolling
// list, so the window shows every piece of the platform working together.
#include <string>

#include "platform/gfx/SpriteFactory.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Tween.h"
#include "platform/ui/UiBuild.h"

namespace eng {
namespace {

namespace palette {
// The two ends of the background gradient, handed to the Gradient component when the scene is
// built.
constexpr Color kTop = Color::RGB(0x2b1045);
constexpr Color kBottom = Color::RGB(0x0f0618);
constexpr Color kCard = Color::RGB(0x3a1a5c);
constexpr Color kCardEdge = Color::RGB(0x5c2e8a);
constexpr Color kPink = Color::RGB(0xff4f9a);
constexpr Color kSoftPink = Color::RGB(0xff9ccb);
constexpr Color kLavender = Color::RGB(0xc9b6e4);
constexpr Color kText = Color::RGB(0xf7ecff);
// Tints for alternate list rows, close enough in shade to part the rows without lines between
// them.
constexpr Color kRowA = Color::RGB(0x47206e);
constexpr Color kRowB = Color::RGB(0x3d1b60);
}  // namespace palette

// Holds the tap count and the label that shows it. The label pointer is null until
// BuildCounterCard sets it, which happens before the button gets its handler.
class DemoControl : public Component {
public:
    TextLabel* counter = nullptr;
    int taps = 0;

    void Tapped() {
        ++taps;
        counter->text = "Taps: " + std::to_string(taps);
        // Ends a shake still running from the last tap before starting the next, so quick taps do
        // not pile up on the label's scale.
        KillTweens(counter->object(), true);
        ShakeScale(counter->object(), 0.3f, 0.25f);
    }
};

// The fill and the edge are painted into the picture, so callers tint it white to keep those
// colours.
PictureRef Card(int w, int h) {
    PanelStyle s;
    s.radius = 44;
    s.border = palette::kCardEdge;
    s.borderWidth = 4;
    s.fill = palette::kCard;
    return SpriteFactory::Panel(w, h, s);
}

// Sets no fill of its own: the colour of a row comes from the tint that BuildList puts on its
// image.
PictureRef RowPicture() {
    PanelStyle s;
    s.radius = 28;
    return SpriteFactory::Panel(900, 110, s);
}

// Offsets run down from the canvas top. The title starts at 70 and is 150 high, so the subtitle
// begins right under it at 220.
void BuildHeader(Object& canvas) {
    ui::MakeText(canvas, "Title", "Fan Game", 110, palette::kPink, Align::MiddleCenter,
                 ui::Place::At({0.5f, 1}, {1000, 150}, {0, -70}))
        .bold = true;
    ui::MakeText(canvas, "Subtitle", "platform demo", 46, palette::kLavender, Align::MiddleCenter,
                 ui::Place::At({0.5f, 1}, {1000, 70}, {0, -220}));
}

void BuildCounterCard(Object& canvas, DemoControl& control) {
    Image& card =
        ui::MakePanel(canvas, "CounterCard", ui::Place::At({0.5f, 1}, {960, 400}, {0, -320}),
                      Color::White(), Card(960, 400));
    // Kept in the control, because Tapped rewrites this label on later taps.
    control.counter =
        &ui::MakeText(card, "Counter", "Taps: 0", 80, palette::kText, Align::MiddleCenter,
                      ui::Place::At({0.5f, 1}, {800, 120}, {0, -50}));
    control.counter->bold = true;
    Button& button =
        ui::MakeButton(card, "TapButton", ui::Place::At({0.5f, 0}, {540, 150}, {0, 60}),
                       palette::kPink, SpriteFactory::Pill(540, 150), "TAP ME", 60);
    // Captures the control by reference, so it must outlive the button. It sits on the canvas
    // root, above the button in the tree.
    button.onClick.Add([&control] { control.Tapped(); });
}

// Three endless tweens side by side: scale, rotation and position. The card starts 760 down, 40
// below the counter card, which starts at 320 and is 400 high.
void BuildTweenCard(Object& canvas) {
    Image& card =
        ui::MakePanel(canvas, "TweenCard", ui::Place::At({0.5f, 1}, {960, 300}, {0, -760}),
                      Color::White(), Card(960, 300));
    Tweens& tweens = canvas.engine().service<Tweens>();

    // A heart beating on the left.
    Image& heart =
        ui::MakePanel(card, "Heart", ui::Place::At({0, 0.5f}, {150, 150}, {130, 0}, {0.5f, 0.5f}),
                      palette::kPink, SpriteFactory::Heart(150));
    // Yoyo runs the growth backwards on alternate loops, so one beat takes 0.9 seconds and the
    // heart does not jump back to its small size. The sine ease slows it at both ends.
    ScaleTo(heart.object(), 1.25f, 0.45f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

    // A ring turning whole turns on the right.
    Image& ring =
        ui::MakePanel(card, "Ring", ui::Place::At({1, 0.5f}, {150, 150}, {-130, 0}, {0.5f, 0.5f}),
                      palette::kSoftPink, SpriteFactory::Ring(150, 16));
    // A child of the ring, so it is carried round with it. A plain ring looks the same at any
    // angle, and the dot makes the turning visible.
    ui::MakePanel(ring, "Dot", ui::Place::At({0.5f, 1}, {34, 34}, {0, -8}), palette::kText,
                  SpriteFactory::Circle(34));
    // A whole turn ends where it began, and the linear ease holds the speed steady, so the loops
    // join without a visible stop. One turn takes 2 seconds.
    LocalRotateTo(ring.object(), -360, 2.0f).SetEase(Ease::Linear).SetLoops(-1);

    // A star gliding between them.
    Image& star = ui::MakePanel(card, "Star", ui::Place::Centre({110, 110}, {-180, 0}),
                                palette::kSoftPink, SpriteFactory::Star(110));
    // Fetched once for the closures below, which copy the pointer and use it for as long as the
    // tween runs.
    RectTransform* rt = star.object().get<RectTransform>();
    // The general form of a tween, with a getter and a setter for the value. The star goes from
    // -180 to 180 in 1.4 seconds and back in the same time.
    tweens
        .To<Vec2>(
            &star.object(), [rt] { return rt->anchoredPosition(); },
            [rt](Vec2 v) { rt->SetAnchoredPosition(v); }, Vec2{180, 0}, 1.4f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
}

void BuildList(Object& canvas) {
    ui::MakeText(canvas, "ListTitle", "Playlist", 56, palette::kLavender, Align::MiddleLeft,
                 ui::Place::At({0.5f, 1}, {900, 70}, {0, -1082}))
        .bold = true;
    // Anchored to the canvas's full height less 1240, so the list takes up what the header and
    // cards leave. On a canvas 1920 high that is 680, the height its picture is drawn at; other
    // heights stretch the picture.
    Image& frame = ui::MakePanel(canvas, "ListCard",
                                 ui::Place::Stretch({0.5f, 0}, {0.5f, 1}, {960, -1240}, {0, -540}),
                                 Color::White(), Card(960, 680));
    ScrollList& list = ui::MakeScrollList(frame, "List", ui::Place::Fill(16));
    // The layout stacks the rows and sets their widths, so the rows below are made without offsets
    // of their own.
    auto& layout = list.content()->add<VerticalLayout>();
    layout.spacing = 14;
    layout.padding = {14, 14, 14, 14};
    layout.controlChildWidth = true;
    static const char* const kTitles[] = {"Morning Light", "Starlit Road",  "Candy Signal",
                                          "Blue Hour",     "Paper Planes",  "Neon Garden",
                                          "Heartbeat 99",  "Silver Lining", "Moonwalk Club",
                                          "First Snow",    "Ribbon Dance",  "Sunday Arcade"};
    int i = 0;
    for (const char* title : kTitles) {
        Image& row = ui::MakePanel(*list.content(), "Row" + std::to_string(i),
                                   ui::Place::At({0, 1}, {900, 110}), Color::White(), RowPicture());
        // Even rows take kRowA and odd ones kRowB. Counting starts at 0, so the first row is even
        // and its label reads i + 1, which is 1.
        row.color = i % 2 ? palette::kRowB : palette::kRowA;
        ui::MakeText(row, "Number", std::to_string(i + 1), 44, palette::kPink, Align::MiddleCenter,
                     ui::Place::At({0, 0.5f}, {90, 100}, {20, 0}))
            .bold = true;
        // 140 narrower than the row and moved 60 to the right, to clear the number, which starts
        // at 20 and is 90 wide. Changing the number's box means changing these two values as well.
        ui::MakeText(row, "Name", title, 44, palette::kText, Align::MiddleLeft,
                     ui::Place::Stretch({0, 0}, {1, 1}, {-140, 0}, {60, 0}));
        ++i;
    }
}

// A namespace-level constant, so it is constructed during static initialization without a call
// from elsewhere in this code. The function it holds builds the whole scene from an empty canvas.
const SceneRegistration demo{"Demo",
                             [](SceneBuilder& b) {
                                 Canvas& canvas = ui::MakeCanvas(b.engine, "Canvas", 0);
                                 Object& root = canvas.object();
                                 // Made before the header and cards, so that they are drawn over
                                 // it. Its white tint lets the gradient's colours through
                                 // unchanged.
                                 Image& bg = ui::MakePanel(root, "Background", ui::Place::Fill(),
                                                           Color::White());
                                 auto& g = bg.object().add<Gradient>();
                                 g.color1 = palette::kBottom;
                                 g.color2 = palette::kTop;
                                 // Has to exist before BuildCounterCard, which stores the label in
                                 // it and ties the button to it.
                                 auto& control = root.add<DemoControl>();
                                 BuildHeader(root);
                                 BuildCounterCard(root, control);
                                 BuildTweenCard(root);
                                 BuildList(root);
                             },
                             -1};

}  // namespace
}  // namespace eng
