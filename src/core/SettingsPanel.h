#pragma once
// The settings panel, opened from the main menu and from the group home: music and effects
// loudness in steps, mute, reduce motion, and the game's version in a small line. Every change
// is stored and heard (or seen) at once. The scene's back key handler closes it first.
//
//   SettingsPanel& settings = SettingsPanel::Build(canvas);   // hidden, above the screens
//   SettingsPanel::MakeOpenButton(menu, place).onClick.Add([&] { settings.Show(); });
//   ... on the back key: if (settings.shown()) { settings.Close(); return; }
#include <string>

#include "core/PlayerSettings.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiBuild.h"

class SettingsPanel : public eng::Component {
public:
    eng::Object* _MyPanel = nullptr;
    eng::TextLabel* _TxtMusic = nullptr;
    eng::TextLabel* _TxtEffects = nullptr;
    eng::Image* _BarMusic = nullptr;
    eng::Image* _BarEffects = nullptr;
    eng::TextLabel* _TxtMute = nullptr;
    eng::TextLabel* _TxtMotion = nullptr;

    // Builds the panel (a full-screen container, hidden) on `parent`, the canvas's top, after
    // the screens it is to cover.
    static SettingsPanel& Build(eng::ui::Parent parent);
    // The round gear button "SettingsButton"; the caller wires it to Show.
    static eng::Button& MakeOpenButton(eng::ui::Parent parent, const eng::ui::Place& place);

    void Show();
    void Close();
    bool shown() const;

    // The panel's buttons.
    void ChangeMusic(int steps);
    void ChangeEffects(int steps);
    void ToggleMute();
    void ToggleReduceMotion();

    // "version 1.0 (20220930)"
    static std::string VersionText();

    // Follows changes made elsewhere while shown (the M key).
    void OnUpdate() override;

private:
    void Change(PlayerSettings next);
    void Refresh();
    PlayerSettings now_;
};
