#include "games/common/StartScreens.h"

#include "platform/ui/UiBuild.h"

namespace gamekit {

StartScreens MakeStartScreens(eng::Engine& engine, const std::string& canvasName,
                              const PregameLook& look) {
    eng::Canvas& canvas = eng::ui::MakeCanvas(engine, canvasName, 0);
    const PregamePanel panel = MakePregamePanel(canvas, "Pregame", look);
    return {panel.root, panel.start, &MakeLoadingPanel(canvas, "Loading")};
}

}  // namespace gamekit
