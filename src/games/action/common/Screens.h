#pragma once
// The two screens every action game puts on its scene canvas: the loading view and the
// pre-game panel (the game's start screen with its start button).
#include <string>

#include "platform/scene/Math.h"
#include "platform/ui/UiBuild.h"

namespace action {

struct PregameLook {
    std::string title;
    std::string hint;  // how to play, one or two short lines
    std::string startLabel = "START";
    eng::Color accent = eng::Color::RGB(0xff5f9e);
    eng::Color accentDark = eng::Color::RGB(0xd2336f);
};

struct PregamePanel {
    eng::Object* root = nullptr;  // the `_Pregame` screen
    eng::Button* start = nullptr;
};

// A full-screen panel with a dimmed backdrop (taps stop there), a card with the title and
// the hint, and the start button, named "StartButton".
PregamePanel MakePregamePanel(eng::ui::Parent canvas, const std::string& name,
                              const PregameLook& look);

// A full-screen "LOADING" view.
eng::Object& MakeLoadingPanel(eng::ui::Parent canvas, const std::string& name);

}  // namespace action
