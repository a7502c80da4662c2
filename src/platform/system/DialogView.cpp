#include "platform/system/DialogView.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/Graphics.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Workers.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Palette.h"
#include "platform/ui/UiBuild.h"

namespace eng {
namespace {

using namespace palette;

// Sizes in canvas units (reference 1080 x 1920).
constexpr float kPanelWidth = 880, kMargin = 60, kPadding = 56, kTitleHeight = 84;
constexpr float kGap = 28, kButtonGap = 36, kButtonHeight = 124, kOneButtonWidth = 420;
constexpr float kTitleSize = 60, kTextSize = 42, kButtonTextSize = 46;
constexpr float kRadius = 44, kBorder = 4, kShadowBlur = 36, kShadowDrop = 14;
constexpr float kPopSeconds = 0.16f;
constexpr int kMostFramesBeforeTheCard = 2;

RectTransform& RectOf(const Component& c) {
    return *c.object().get<RectTransform>();
}

// Half the height as radius gives fully round ends. A lone button has index 0, so it gets the
// primary colours.
PictureRef ButtonPicture(int index, Vec2 size) {
    PanelStyle s;
    s.radius = size.y / 2;
    s.fill = index == 0 ? kPrimaryTop : kSecondaryTop;
    s.fillBottom = index == 0 ? kPrimaryBottom : kSecondaryBottom;
    if (index == 1) {
        s.border = kSecondaryBorder;
        s.borderWidth = 3;
    }
    return SpriteFactory::Panel(int(size.x), int(size.y), s);
}

// Height of `label`'s text at its current width, measured by rendering it once (the render is
// kept and reused when drawn). Without a font, an estimate from the character count.
float TextHeight(TextLabel& label, float width) {
    // With shrinking off and a rectangle 4000 units tall, the height measured is that of the text
    // at its full font size.
    label.shrinkToFit = false;
    RectOf(label).SetSizeDelta({width, 4000});
    if (label.EnsureRendered()) return label.renderedSize().y;
    // Takes a character as 0.55 of the font size wide. At size 42 and width 768 that is about 33
    // per line, so 90 characters make 3 lines, 157.5 units high.
    float perLine = std::max(1.0f, width / (label.fontSize * 0.55f));
    float lines = 1;
    for (char ch : label.text) lines += ch == '\n';
    // The larger of the two counts wins, they are not added. size() counts bytes, so text outside
    // ASCII is estimated longer than it looks.
    lines = std::max(lines, std::ceil(label.text.size() / perLine));
    return lines * label.fontSize * 1.25f;
}

}  // namespace

DialogView& DialogView::Build(Engine& engine, std::function<void(int)> onPress) {
    Canvas& canvas =
        ui::MakeCanvas(engine, DialogLayer::kObjectName, layer::kDialogs - layer::kCanvasBase);
    engine.KeepAcrossScenes(canvas.object());
    auto& view = canvas.object().add<DialogView>();
    view.onPress_ = std::move(onPress);
    view.fade_ = &canvas.object().add<OpacityGroup>();

    ui::MakePanel(canvas, "Backdrop", ui::Place::Fill(), kBackdrop);
    view.shadow_ = &ui::MakePanel(canvas, "Shadow", ui::Place::Centre({100, 100}), kShadow);
    view.shadow_->raycastTarget = false;
    view.panel_ = &ui::MakePanel(canvas, "Panel", ui::Place::Centre({100, 100}), Color::White());
    view.title_ = &ui::MakeText(*view.panel_, "Title", "", kTitleSize, kTitle, Align::MiddleCenter,
                                ui::Place::At({0.5f, 1}, {100, kTitleHeight}));
    view.title_->bold = true;
    view.title_->wrap = false;
    view.title_->shrinkToFit = true;
    view.text_ = &ui::MakeText(*view.panel_, "Text", "", kTextSize, kText, Align::MiddleCenter,
                               ui::Place::At({0.5f, 1}, {100, 100}));
    for (int i = 0; i < 2; ++i) {
        Button& b = ui::MakeButton(*view.panel_, "Button" + std::to_string(i),
                                   ui::Place::At({0.5f, 0}, {100, kButtonHeight}), Color::White(),
                                   nullptr, " ", kButtonTextSize);
        // Holding the view by reference works because the button lives under the object that
        // carries the view.
        b.onClick.Add([&view, i] {
            if (view.onPress_) view.onPress_(i);
        });
        view.buttons_[i] = &b;
        view.labels_[i] = b.object().Find("Label")->get<TextLabel>();
        view.labels_[i]->bold = true;
        view.labels_[i]->wrap = false;
        view.labels_[i]->shrinkToFit = true;
        view.labels_[i]->minFontSize = 24;
    }
    return view;
}

void DialogView::Layout(const DialogInfo& info) {
    // Pictures of a size not made yet (the panel grows with the text) are painted on the
    // workers; the card shows once they are (see ShowCardWhenPainted).
    SpriteFactory::PaintAhead paintAhead(engine().service<Workers>());
    Vec2 canvasSize = object().get<Canvas>()->size();
    float width = std::min(kPanelWidth, canvasSize.x - 2 * kMargin);
    float inner = width - 2 * kPadding;
    int count = int(std::min<size_t>(info.buttons.size(), 2));

    // The text takes what room the screen leaves; beyond that it shrinks to fit.
    float fixed = 2 * kPadding + kTitleHeight + 2 * kGap + (count ? kButtonHeight + kGap : 0);
    float maxText = std::max(kTextSize, canvasSize.y - 2 * kMargin - fixed);
    text_->text = info.text;
    float textHeight = std::clamp(TextHeight(*text_, inner), kTextSize, maxText);
    text_->shrinkToFit = true;
    // Round up so that similar dialogs share one panel picture.
    float height = std::ceil((fixed + textHeight) / 8) * 8;

    panel_->picture =
        SpriteFactory::Panel(int(width), int(height),
                             PanelStyle{kRadius, kPanelTop, kPanelBottom, kPanelBorder, kBorder});
    RectOf(*panel_).SetSizeDelta({width, height});
    Vec2 shadowSize{width + 2 * kShadowBlur, height + 2 * kShadowBlur};
    shadow_->picture = SpriteFactory::SoftPanel(int(shadowSize.x), int(shadowSize.y),
                                                kRadius + kShadowBlur, kShadowBlur);
    RectOf(*shadow_).SetSizeDelta(shadowSize);
    RectOf(*shadow_).SetAnchoredPosition({0, -kShadowDrop});

    title_->text = info.title;
    RectOf(*title_).SetSizeDelta({inner, kTitleHeight});
    RectOf(*title_).SetAnchoredPosition({0, -kPadding});
    RectOf(*text_).SetSizeDelta({inner, textHeight});
    RectOf(*text_).SetAnchoredPosition({0, -(kPadding + kTitleHeight + kGap)});

    // Panels sized to one dialog's text are rarely asked for again.
    SpriteFactory::TrimUnused();

    float buttonWidth = count == 2 ? (inner - kButtonGap) / 2 : std::min(kOneButtonWidth, inner);
    for (int i = 0; i < 2; ++i) {
        Object& o = buttons_[i]->object();
        o.SetActive(i < count);
        if (i >= count) continue;
        float x = count == 2 ? (i == 0 ? -1 : 1) * (buttonWidth + kButtonGap) / 2 : 0;
        RectOf(*buttons_[i]).SetSizeDelta({buttonWidth, kButtonHeight});
        RectOf(*buttons_[i]).SetAnchoredPosition({x, kPadding});
        o.get<Image>()->picture = ButtonPicture(i, {buttonWidth, kButtonHeight});
        labels_[i]->text = info.buttons[i];
        RectOf(*labels_[i]).SetSizeDelta({-40, 0});  // a little inset from the pill's ends
    }
}

void DialogView::Present(const DialogInfo& info) {
    object().SetActive(true);
    Layout(info);
    cardWaits_ = 0;
    panel_->object().SetActive(false);
    shadow_->object().SetActive(false);
    ShowCardWhenPainted();
    Pop();
}

void DialogView::ShowCardWhenPainted() {
    // The backdrop takes the taps meanwhile. After two frames the card shows anyway, and its
    // drawing waits for the pictures.
    bool painted = panel_->picture->painted() && shadow_->picture->painted();
    for (Button* b : buttons_)
        if (b->object().activeSelf() && !b->object().get<Image>()->picture->painted())
            painted = false;
    if (!painted && cardWaits_ < kMostFramesBeforeTheCard) {
        ++cardWaits_;
        return;
    }
    panel_->object().SetActive(true);
    shadow_->object().SetActive(true);
    shownFor_ = 0;  // the pop starts with the card
}

void DialogView::Hide() {
    object().SetActive(false);
}

// Null also for the second button of a one-button dialog and for both while the view is hidden,
// since those objects are inactive.
Object* DialogView::ButtonObject(int index) const {
    if (index < 0 || index > 1 || !buttons_[index]) return nullptr;
    Object& o = buttons_[index]->object();
    return o.activeInHierarchy() ? &o : nullptr;
}

void DialogView::OnUpdate() {
    if (!panel_->object().activeSelf()) ShowCardWhenPainted();
    Pop();
}

void DialogView::Pop() {
    // A short pop: the veil fades in and the panel grows to full size. Unscaled time, so a
    // paused game still shows its dialogs.
    float t = Clamp01(shownFor_ / kPopSeconds);
    if (panel_->object().activeSelf()) shownFor_ += engine().unscaledDeltaTime();
    float ease = 1 - (1 - t) * (1 - t) * (1 - t);
    fade_->alpha = Lerp(0.3f, 1.0f, ease);
    float s = Lerp(0.9f, 1.0f, ease);
    panel_->object().localScale = {s, s};
    shadow_->object().localScale = {s, s};
}

}  // namespace eng
