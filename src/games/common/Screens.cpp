#include "games/common/Screens.h"

#include "core/ScreenLook.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/scene/Tween.h"
#include "platform/ui/Palette.h"

namespace gamekit {

using namespace eng;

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
    Image& cardImg = ui::MakePanel(backdrop, "Card", ui::Place::Centre({860, 720}, {0, 380}),
                                   Color::White(), SpriteFactory::Panel(860, 720, card));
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
        ui::MakeButton(backdrop, "StartButton", ui::Place::Centre({560, 150}, {0, -120}),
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
    LocalRotateTo(spinner.object(), -360, 1.1f).SetEase(Ease::Linear).SetLoops(-1);
    Image& beat =
        look::Decor(loading, "LoadingMark", ui::Place::Centre({90, 90}, {0, 80}),
                    palette::kSoftPink, mark ? std::move(mark) : SpriteFactory::Heart(90));
    ScaleTo(beat.object(), 1.18f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    look::Text(loading, "LoadingText", "LOADING", 46, palette::kText,
               ui::Place::Centre({600, 70}, {0, -110}), true);
    return loading;
}

}  // namespace gamekit
