#pragma once
// A button's look from a few settings: gradient colours and angle, base colour, icon and
// caption. Scene builders set the fields and the look is applied once when the scene is
// built (OnCreate); after that the component does nothing.
#include <array>
#include <string>

#include "platform/gfx/Picture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/ui/UiBuild.h"

class MyButton : public eng::Component {
public:
    eng::Gradient* _BackgroundGradi = nullptr;
    eng::Image* _Icon = nullptr;
    eng::Image* _BaseColor = nullptr;
    eng::TextLabel* _BTNText = nullptr;
    bool _ShowIcon = true;
    bool _ShowText = true;
    std::array<eng::Color, 2> _GColors = {eng::Color::White(), eng::Color::White()};
    int _GAngle = 90;  // degrees
    eng::PictureRef iSprite;
    eng::Color _IColor = eng::Color::White();
    std::string tString;
    eng::Color _TColor = eng::Color::White();

    // Writes the settings into the widgets; missing widgets are skipped.
    void ApplyLook();
    void OnCreate() override { ApplyLook(); }

    // Builds a button for a scene: a rim in the base colour, a gradient face inset by `rim`
    // (the pressed tint goes there), a centred icon ("Icon") and a caption ("Text"), with
    // this component wired to them. Set the look fields before the builder returns; the
    // look is applied when the scene is built.
    static MyButton& Make(eng::ui::Parent parent, std::string name, const eng::ui::Place& place,
                          float rim = 6, float captionSize = 56);
    eng::Button* button() const;
};
