#include "games/common/Screens.h"

#include <cmath>

#include "core/ScreenLook.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Palette.h"

namespace gamekit {

using namespace eng;

namespace {

// The loading view's motion: the ring turns and the mark beats. Driven from the update hook
// rather than by looping tweens, so a hidden loading view (most of a game's life) costs
// nothing per frame.
class LoadingMotion : public Component {
public:
    Object* ring = nullptr;
    Object* mark = nullptr;
    static constexpr float kTurnSeconds = 1.1f;  // one full turn
    static constexpr float kBeatSeconds = 0.5f;  // from rest to the largest size
    static constexpr float kBeatScale = 1.18f;

    void OnUpdate() override {
        const float t = float(engine().time());
        ring->localRotation = -360.0f * std::fmod(t / kTurnSeconds, 1.0f);
        // In and out like a sine ease, there and back.
        const float phase = std::fmod(t / kBeatSeconds, 2.0f);
        const float along = phase < 1 ? phase : 2 - phase;
        const float eased = 0.5f - 0.5f * std::cos(along * kPi);
        const float s = 1 + (kBeatScale - 1) * eased;
        mark->localScale = {s, s};
    }
};

}  // namespace

PregamePanel MakePregamePanel(ui::Parent canvas, const std::string& name, const PregameLook& look) {
    PregamePanel out;
    // A tinted picture rather than a plain colour: the window backend may draw an untextured
    // translucent mesh without blending right after an opaque rectangle.
    PanelStyle flat;
    flat.radius = 0;
    Image& backdrop = ui::MakePanel(canvas, name, ui::Place::Fill(), Color::RGB(0x12081f, 0.35f),
                                    SpriteFactory::Panel(16, 16, flat));
    out.root = &backdrop.object();

    PanelStyle card;
    card.radius = 56;
    card.fill = Color::RGB(0x3a1d5c, 0.94f);
    card.fillBottom = Color::RGB(0x1f0f35, 0.94f);
    card.border = look.accent.WithAlpha(0.9f);
    card.borderWidth = 6;
    Image& cardImg = ui::MakePanel(
        backdrop, "Card", ui::Place::Centre(look.cardSize, look.cardAt), Color::White(),
        SpriteFactory::Panel(int(look.cardSize.x), int(look.cardSize.y), card));
    TextLabel& title =
        ui::MakeText(cardImg, "Title", look.title, 88, Color::RGB(0xffd9ea), Align::MiddleCenter,
                     ui::Place::At({0.5f, 1}, {780, 150}, {0, -60}));
    title.bold = true;
    ui::MakeText(cardImg, "Hint", look.hint, 46, palette::kText, Align::MiddleCenter,
                 ui::Place::At({0.5f, 0.5f}, {760, 300}, {0, -40}));

    PanelStyle pill;
    pill.radius = 75;
    pill.fill = look.accent;
    pill.fillBottom = look.accentDark;
    pill.border = Color::White().WithAlpha(0.85f);
    pill.borderWidth = 5;
    Button& start =
        ui::MakeButton(backdrop, "StartButton", ui::Place::Centre({560, 150}, look.startAt),
                       Color::White(), SpriteFactory::Panel(560, 150, pill), look.startLabel, 64);
    if (auto* label = start.object().FindDeep("Label"))
        if (auto* t = label->get<TextLabel>()) t->bold = true;
    out.start = &start;
    return out;
}

Object& MakeLoadingPanel(ui::Parent canvas, const std::string& name, PictureRef mark) {
    Image& cover = look::GradientFill(canvas, name);
    Object& loading = cover.object();
    look::Decor(loading, "SpinnerTrack", ui::Place::Centre({220, 220}, {0, 80}),
                palette::kLavender.WithAlpha(0.25f), SpriteFactory::Ring(220, 16));
    Image& spinner = look::Decor(loading, "LoadingSpinner", ui::Place::Centre({220, 220}, {0, 80}),
                                 palette::kPink, SpriteFactory::Ring(220, 16));
    spinner.type = ImageType::Filled;
    spinner.fillMethod = FillMethod::Radial360;
    spinner.fillAmount = 0.28f;
    Image& beat =
        look::Decor(loading, "LoadingMark", ui::Place::Centre({90, 90}, {0, 80}),
                    palette::kSoftPink, mark ? std::move(mark) : SpriteFactory::Heart(90));
    auto& motion = loading.add<LoadingMotion>();
    motion.ring = &spinner.object();
    motion.mark = &beat.object();
    look::Text(loading, "LoadingText", "LOADING", 46, palette::kText,
               ui::Place::Centre({600, 70}, {0, -110}), true);
    return loading;
}

}  // namespace gamekit
