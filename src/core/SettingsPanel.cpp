/*
 * Builds a card of sound and motion controls over the screen and keeps it in step with the stored
 * player settings. Build lays out a hidden container and puts the component on the parent's
 * object, outside the container that Show and Close switch. A press edits a copy of now_ and hands
 * it to Change, which saves and applies it and then redraws through Refresh. Show loads now_
 * before the buttons can be seen, so edits start from the stored values; saving writes the whole
 * of now_, not a single field.
 */
#include "core/SettingsPanel.h"

#include <algorithm>
#include <functional>

#include "core/MyContanst.h"
#include "core/ScreenLook.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Palette.h"

namespace {

using namespace eng;

constexpr Vec2 kCard{940, 1320};
// The music row starts 270 below the card's top and the effects row 490 below it; 220 apart, rows
// of 190 leave a gap of 30. A taller row needs the offsets in Build moved as well.
constexpr float kRowHeight = 190;  // the name over the step buttons and the bar

// One loudness row: its name, the step buttons either side of a bar, the percentage.
struct LevelRow {
    TextLabel* value;
    Image* bar;
};
// Returns the two widgets that Refresh rewrites later. The buttons report a direction, -1 or +1,
// and leave the size of a step to the caller. Each closure holds its own copy of `change`, since
// the parameter is gone once the row is built.
LevelRow MakeLevelRow(ui::Parent card, const std::string& name, const std::string& title, float y,
                      std::function<void(int)> change) {
    RectTransform& row =
        ui::MakeRect(card, name + "Row", ui::Place::At({0.5f, 1}, {820, kRowHeight}, {0, y}));
    look::Text(row, name + "Title", title, 44, palette::kTitle,
               ui::Place::At({0, 1}, {500, 70}, {0, 0}), true, Align::MiddleLeft);
    TextLabel& value =
        look::Text(row, name + "Value", "", 44, palette::kText,
                   ui::Place::At({1, 1}, {300, 70}, {0, 0}), true, Align::MiddleRight);
    Button& down =
        look::Pill(row, name + "Down", ui::Place::At({0, 0}, {130, 110}, {0, 0}), false, "-", 64);
    down.onClick.Add([change] { change(-1); });
    Button& up =
        look::Pill(row, name + "Up", ui::Place::At({1, 0}, {130, 110}, {0, 0}), false, "+", 64);
    up.onClick.Add([change] { change(+1); });
    Image& bar = look::ProgressBar(row, name + "Bar", ui::Place::At({0.5f, 0}, {520, 40}, {0, 35}));
    return {&value, &bar};
}

std::string Percent(int p) {
    return std::to_string(p) + "%";
}

}  // namespace

SettingsPanel& SettingsPanel::Build(ui::Parent parent) {
    // On the parent rather than in the box, so hiding the box does not take the component with it;
    // that is why OnUpdate has to ask shown() first.
    auto& panel = parent.object.add<SettingsPanel>();
    Object& box = look::Container(parent, "SettingsPanel");
    panel._MyPanel = &box;
    // Made before the shadow and the card, so that both lie over it.
    ui::MakePanel(box, "Veil", ui::Place::Fill(), palette::kVeil);
    look::Decor(box, "Shadow", ui::Place::Centre(kCard + Vec2{40, 40}, {0, -14}),
                Color(0, 0, 0, 0.5f), SpriteFactory::SoftPanel(240, 320, 20, 14));
    // At detail 0.6 the 940 by 1320 card is drawn at about 564 by 792 and stretched. The white
    // tint leaves the picture's own colours as they are.
    Image& card = ui::MakePanel(box, "Card", ui::Place::Centre(kCard), Color::White(),
                                look::CardPicture(int(kCard.x), int(kCard.y), 44, 0.6f));
    look::Decor(card, "SettingsIcon", ui::Place::At({0.5f, 1}, {100, 100}, {0, -46}),
                palette::kSoftPink, SpriteFactory::MakeIcon(Icon::Gear, 100));
    look::Text(card, "SettingsTitle", "SETTINGS", 62, palette::kTitle,
               ui::Place::At({0.5f, 1}, {820, 90}, {0, -156}), true);

    // The handlers run long after Build has returned, so they copy this pointer; the component
    // must live as long as its buttons.
    SettingsPanel* self = &panel;
    LevelRow music =
        MakeLevelRow(card, "Music", "MUSIC", -270, [self](int steps) { self->ChangeMusic(steps); });
    panel._TxtMusic = music.value;
    panel._BarMusic = music.bar;
    LevelRow effects = MakeLevelRow(card, "Effects", "EFFECTS", -490,
                                    [self](int steps) { self->ChangeEffects(steps); });
    panel._TxtEffects = effects.value;
    panel._BarEffects = effects.bar;

    // The starting label is a placeholder: Refresh replaces it before the panel is first shown.
    Button& mute = look::Pill(card, "MuteButton", ui::Place::At({0.5f, 1}, {820, 130}, {0, -720}),
                              false, "SOUND: ON", 46);
    mute.onClick.Add([self] { self->ToggleMute(); });
    panel._TxtMute = look::LabelOf(mute);
    Button& motion =
        look::Pill(card, "ReduceMotionButton", ui::Place::At({0.5f, 1}, {820, 130}, {0, -880}),
                   false, "REDUCE MOTION: OFF", 46);
    motion.onClick.Add([self] { self->ToggleReduceMotion(); });
    panel._TxtMotion = look::LabelOf(motion);

    Button& close = look::Pill(card, "SettingsCloseButton",
                               ui::Place::At({0.5f, 0}, {500, 130}, {0, 90}), true, "CLOSE", 52);
    close.onClick.Add([self] { self->Close(); });
    look::Text(card, "VersionText", VersionText(), 28, palette::kLavender.WithAlpha(0.8f),
               ui::Place::At({0.5f, 0}, {820, 44}, {0, 30}));
    return panel;
}

// The glyph is made at half the button's width, matching the default glyphShare of RoundButton: a
// button 120 wide gets an icon of 60.
Button& SettingsPanel::MakeOpenButton(ui::Parent parent, const ui::Place& place) {
    return look::RoundButton(parent, "SettingsButton", place,
                             SpriteFactory::MakeIcon(Icon::Gear, int(place.size.x) / 2));
}

std::string SettingsPanel::VersionText() {
    return "version " + MyContanst::_AppVersionName + " (" +
           std::to_string(MyContanst::_AppVersionCode) + ")";
}

// Loads and redraws before activating, so the first visible frame is already right, including
// after a mute made while the panel was hidden, which OnUpdate skips.
void SettingsPanel::Show() {
    now_ = PlayerSettings::Load();
    Refresh();
    if (_MyPanel) _MyPanel->SetActive(true);
}

// Nothing to save here: Change has already stored each press.
void SettingsPanel::Close() {
    if (_MyPanel) _MyPanel->SetActive(false);
}

// Asks about the whole hierarchy, so a panel under an inactive parent counts as not shown even
// when its own switch is on.
bool SettingsPanel::shown() const {
    return _MyPanel && _MyPanel->activeInHierarchy();
}

void SettingsPanel::ChangeMusic(int steps) {
    PlayerSettings next = now_;
    // The clamp keeps the loudness a percentage at both ends. If a step were 10, one step up from
    // 95 would give 105 and be held at 100.
    next.musicPercent =
        std::clamp(next.musicPercent + steps * PlayerSettings::kStepPercent, 0, 100);
    Change(next);
}

void SettingsPanel::ChangeEffects(int steps) {
    PlayerSettings next = now_;
    next.effectsPercent =
        std::clamp(next.effectsPercent + steps * PlayerSettings::kStepPercent, 0, 100);
    Change(next);
}

// The two percentages stay untouched, so unmuting brings back the earlier loudness.
void SettingsPanel::ToggleMute() {
    PlayerSettings next = now_;
    next.muted = !next.muted;
    Change(next);
}

void SettingsPanel::ToggleReduceMotion() {
    PlayerSettings next = now_;
    next.reduceMotion = !next.reduceMotion;
    Change(next);
}

void SettingsPanel::Change(PlayerSettings next) {
    // Set first, because both the saving and the redraw below read now_.
    now_ = next;
    now_.SaveAndApply(engine());
    Refresh();
}

void SettingsPanel::OnUpdate() {
    if (!shown()) return;
    const PlayerSettings stored = PlayerSettings::Load();
    // Takes over the mute flag alone, the setting that the M key flips. The value is already
    // stored, so it is redrawn without being saved again.
    if (stored.muted != now_.muted) {
        now_.muted = stored.muted;
        Refresh();
    }
}

// The one place that writes the changing labels and bars. The widget pointers are null until Build
// fills them, hence the checks.
void SettingsPanel::Refresh() {
    auto level = [](TextLabel* text, Image* bar, int percent, bool muted) {
        if (text) text->text = muted ? "MUTED" : Percent(percent);
        if (bar) {
            // The cast comes before the division: 70 gives 0.7, where whole numbers would give 0.
            // A muted bar keeps its length and changes colour, so the loudness to come back to
            // stays visible.
            bar->fillAmount = float(percent) / 100;
            bar->color = muted ? palette::kLavender.WithAlpha(0.6f) : palette::kPink;
        }
    };
    level(_TxtMusic, _BarMusic, now_.musicPercent, now_.muted);
    level(_TxtEffects, _BarEffects, now_.effectsPercent, now_.muted);
    if (_TxtMute) _TxtMute->text = now_.muted ? "SOUND: OFF" : "SOUND: ON";
    if (_TxtMotion)
        _TxtMotion->text = now_.reduceMotion ? "REDUCE MOTION: ON" : "REDUCE MOTION: OFF";
}
