/*
 * Assembles the start screens in two forms: panel and loading view together on one canvas, or a
 * start panel alone on its own canvas with a way back. The first leaves the start button for the
 * caller to wire, the second wires it here.
 */
#include "games/common/StartScreens.h"

#include "core/ScreenLook.h"
#include "games/common/Leave.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuild.h"

namespace gamekit {

StartScreens MakeStartScreens(eng::Engine& engine, const std::string& canvasName,
                              const PregameLook& look) {
    eng::Canvas& canvas = eng::ui::MakeCanvas(engine, canvasName, 0);
    const PregamePanel panel = MakePregamePanel(canvas, "Pregame", look);
    return {panel.root, panel.start, &MakeLoadingPanel(canvas, "Loading")};
}

eng::Object& MakePregameScreen(eng::Engine& engine, const std::string& name, int sortOrder,
                               const PregameLook& look, std::function<void()> start) {
    // The returned object is the canvas, not the panel, so showing or hiding it takes the back
    // button along.
    eng::Object& screen = eng::ui::MakeCanvas(engine, name, sortOrder).object();
    // Hidden before anything is built on it; the caller has to activate it.
    screen.SetActive(false);
    const PregamePanel panel = MakePregamePanel(screen, "PregamePanel", look);
    panel.start->onClick.Add(std::move(start));
    eng::Button& back = look::RoundButton(screen, "PregameBackButton",
                                          eng::ui::Place::At({0, 1}, {120, 120}, {36, -40}),
                                          eng::SpriteFactory::MakeIcon(eng::Icon::Back, 60));
    back.onClick.Add([] { LeaveToGroupHome(); });
    return screen;
}

}  // namespace gamekit
