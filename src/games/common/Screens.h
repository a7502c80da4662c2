#pragma once
// The two screens every game shows before it plays, in the look the built screens share
// (core/ScreenLook.h): the loading view, shown while the scene starts, and the pre-game
// panel, the game's start screen (`_Pregame`) with its start button.
#include <string>

#include "platform/gfx/Picture.h"
#include "platform/scene/Math.h"
#include "platform/ui/UiBuild.h"

namespace gamekit {

struct PregameLook {
    std::string title;
    std::string hint;  // how to play, one or two short lines
    std::string startLabel = "START";
    eng::Color accent = eng::Color::RGB(0xff5f9e);
    eng::Color accentDark = eng::Color::RGB(0xd2336f);
    // Where the card and the start button sit (canvas units from the middle): a game whose
    // start screen shows a piece of its own between them moves them apart.
    eng::Vec2 cardSize{860, 720};
    eng::Vec2 cardAt{0, 380};
    eng::Vec2 startAt{0, -120};
};

struct PregamePanel {
    eng::Object* root = nullptr;  // the `_Pregame` screen
    eng::Button* start = nullptr;
};

// A full-screen panel with a dimmed backdrop (taps stop there), a card with the title and
// the hint, and the start button, named "StartButton". The caller wires the button.
PregamePanel MakePregamePanel(eng::ui::Parent canvas, const std::string& name,
                              const PregameLook& look);

// A full-screen loading view named `name`, shown: the background gradient, a turning ring
// around a beating mark (`mark`, white shapes tinted pink; null: a heart) and "LOADING" in
// its "LoadingText" label.
eng::Object& MakeLoadingPanel(eng::ui::Parent canvas, const std::string& name,
                              eng::PictureRef mark = nullptr);

}  // namespace gamekit
