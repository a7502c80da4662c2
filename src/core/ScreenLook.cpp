/*
 * Builds the styled interface pieces that screens are put together from: cards, buttons, texts,
 * progress bars and decoration. Colours come from the shared palette and most shapes are pictures
 * drawn by SpriteFactory at the size asked for. The larger helpers rest on the smaller ones:
 * whatever is only decoration goes through Decor, which keeps it from taking taps, and Line is a
 * Text with fitting rules added. The returned references let the caller adjust the new piece
 * further.
 */
#include "core/ScreenLook.h"

#include <algorithm>

#include "platform/scene/Tween.h"
#include "platform/ui/Palette.h"

namespace look {

using namespace eng;

// `detail` scales the pixels, the corner radius and the border together, so the proportions stay
// the same while the picture gets finer: 300 x 200 with radius 20 and detail 2 is drawn as 600 x
// 400 with radius 40 and border 8.
PictureRef CardPicture(int w, int h, float radius, float detail) {
    PanelStyle s;
    s.radius = radius * detail;
    s.fill = palette::kPanelTop;
    s.fillBottom = palette::kPanelBottom;
    s.border = palette::kPanelBorder;
    s.borderWidth = 4 * detail;
    return SpriteFactory::Panel(int(w * detail), int(h * detail), s);
}

PictureRef PillPicture(int w, int h, bool primary) {
    PanelStyle s;
    // Half the height as radius makes the two ends full half circles.
    s.radius = h / 2.0f;
    s.fill = primary ? palette::kPrimaryTop : palette::kSecondaryTop;
    s.fillBottom = primary ? palette::kPrimaryBottom : palette::kSecondaryBottom;
    if (!primary) {
        s.border = palette::kSecondaryBorder;
        s.borderWidth = 3;
    }
    return SpriteFactory::Panel(w, h, s);
}

Button& Pill(ui::Parent parent, std::string name, const ui::Place& place, bool primary,
             std::string label, float labelSize) {
    // The picture is drawn in exactly the size given in `place`, so the rounded ends are not
    // stretched.
    Button& b = ui::MakeButton(parent, std::move(name), place, Color::White(),
                               PillPicture(int(place.size.x), int(place.size.y), primary),
                               std::move(label), labelSize);
    if (TextLabel* t = LabelOf(b)) t->bold = true;
    return b;
}

// Relies on the label object being named "Label"; gives null when the button has no such object,
// so callers must check.
TextLabel* LabelOf(Button& b) {
    Object* text = b.object().Find("Label");
    return text ? text->get<TextLabel>() : nullptr;
}

Button& RoundButton(ui::Parent parent, std::string name, const ui::Place& place, PictureRef glyph,
                    float glyphShare) {
    // Only the width of `place` is used for the picture, so `place` should be square for the
    // button to look round.
    const int d = int(place.size.x);
    PanelStyle s;
    s.radius = d / 2.0f;
    s.fill = palette::kSecondaryTop;
    s.fillBottom = palette::kSecondaryBottom;
    s.border = palette::kSecondaryBorder;
    s.borderWidth = 3;
    Button& b = ui::MakeButton(parent, std::move(name), place, Color::White(),
                               SpriteFactory::Panel(d, d, s));
    // The glyph's side is a share of the diameter: 100 units with a share of 0.5 give a 50 x 50
    // icon. As a Decor it leaves taps to the button.
    Decor(b, "Icon", ui::Place::Centre({d * glyphShare, d * glyphShare}), palette::kText,
          std::move(glyph));
    return b;
}

TextLabel& Text(ui::Parent parent, std::string name, std::string text, float size, Color colour,
                const ui::Place& place, bool bold, Align align) {
    TextLabel& t =
        ui::MakeText(parent, std::move(name), std::move(text), size, colour, align, place);
    t.bold = bold;
    return t;
}

TextLabel& Line(ui::Parent parent, std::string name, std::string text, float size, Color colour,
                const ui::Place& place, bool bold, Align align) {
    TextLabel& t = Text(parent, std::move(name), std::move(text), size, colour, place, bold, align);
    // Keeps the text on one line and shrinks it instead. Size 60 may shrink to 30, size 40 only to
    // 24, and a size of 24 or less does not shrink at all.
    t.wrap = false;
    t.shrinkToFit = true;
    // Half its size, but never below 24 units (12 px on a 540 x 960 phone).
    t.minFontSize = std::max(size * 0.5f, std::min(size, 24.0f));
    return t;
}

Image& ProgressBar(ui::Parent parent, const std::string& name, const ui::Place& place) {
    const int w = int(place.size.x), h = int(place.size.y);
    // The faint track is created before the bar and has the same place and shape, so it shows
    // where the bar is not filled.
    Decor(parent, name + "Track", place, palette::kLavender.WithAlpha(0.3f),
          SpriteFactory::Pill(w, h));
    Image& bar = Decor(parent, name, place, palette::kPink, SpriteFactory::Pill(w, h));
    // The bar is revealed from its full shape by a horizontal fill rather than resized, which
    // keeps its rounded shape undistorted. The caller gets this image, not the track, to set the
    // progress.
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    return bar;
}

Image& Decor(ui::Parent parent, std::string name, const ui::Place& place, Color c, PictureRef pic) {
    Image& i = ui::MakePanel(parent, std::move(name), place, c, std::move(pic));
    // Without this, a decoration lying over a button could catch the taps meant for it.
    i.raycastTarget = false;
    return i;
}

void Glow(ui::Parent parent, std::string name, Vec2 size, Vec2 pos, Vec2 anchor, Color c) {
    Decor(parent, std::move(name), ui::Place::At(anchor, size, pos, {0.5f, 0.5f}), c,
          SpriteFactory::SoftCircle(128));
}

void Sparkle(ui::Parent parent, std::string name, float size, Vec2 pos, Color c, float scale,
             float period) {
    Image& s = Decor(parent, std::move(name), ui::Place::At({0.5f, 1}, {size, size}, pos), c,
                     SpriteFactory::Star(64, 4, 0.38f));
    // Swings between the starting size and `scale` without end; `period` is the time for one
    // direction, so a full cycle takes twice as long.
    ScaleTo(s.object(), scale, period).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

Object& Container(ui::Parent parent, std::string name, bool shown) {
    Object& o = ui::MakeRect(parent, std::move(name), ui::Place::Fill()).object();
    o.SetActive(shown);
    return o;
}

Image& GradientFill(ui::Parent parent, std::string name) {
    // Made with MakePanel and not Decor, so its raycastTarget is not switched off here.
    Image& bg = ui::MakePanel(parent, std::move(name), ui::Place::Fill(), Color::White());
    auto& g = bg.object().add<Gradient>();
    g.color1 = palette::kBackgroundBottom;
    g.color2 = palette::kBackgroundTop;
    return bg;
}

}  // namespace look
