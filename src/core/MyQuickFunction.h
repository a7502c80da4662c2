#pragma once
// One-call navigation for buttons. The operations are also declared by name, so a scene can
// wire a button with a fixed argument ("ClickGoToAScene" with a scene name).
#include <string>

#include "platform/scene/Component.h"

class MyQuickFunction : public eng::Component {
public:
    MyQuickFunction();

    void ClickGoHome();
    void ClickGoToGroupHome();
    void ClickGoToAScene(const std::string& scnName);
    void ClickGoURL(const std::string& theURL);
};
