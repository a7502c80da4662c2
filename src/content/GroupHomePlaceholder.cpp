// Scene "Group" until the group home is built: it names the picked group, says that its home
// comes next, and leads back to the home scene.
#include <string>

#include "content/AGroup.h"
#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "core/MyContanst.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiBuild.h"

namespace {

using namespace eng;

constexpr Color kTop = Color::RGB(0x2b1045);
constexpr Color kBottom = Color::RGB(0x0f0618);
constexpr Color kTitle = Color::RGB(0xffc4df);
constexpr Color kText = Color::RGB(0xeee4ff);
constexpr Color kLavender = Color::RGB(0xc9b6e4);

// The current manager's basic info, when a group was picked.
const AGroup* CurrentGroup(Engine& engine) {
    // The pool is searched for by name, inactive objects included. Each later step passes null on,
    // so a missing pool, manager or component ends in a null group instead of a crash.
    Object* poolObject = engine.FindIncludingInactive(MyContanst::_GLBNameForGroupPool);
    GroupPool* pool = poolObject ? poolObject->get<GroupPool>() : nullptr;
    Object* current = pool ? pool->_CurrentManager.get() : nullptr;
    GroupManager* manager = current ? current->get<GroupManager>() : nullptr;
    return manager ? manager->_BasicInfo : nullptr;
}

void BuildPlaceholder(SceneBuilder& b) {
    Canvas& canvas = ui::MakeCanvas(b.engine, "GroupCanvas", 0);
    Image& bg = ui::MakePanel(canvas, "Background", ui::Place::Fill(), Color::White());
    auto& g = bg.object().add<Gradient>();
    g.color1 = kBottom;
    g.color2 = kTop;

    // May be null; each use below has its own fallback, so the screen can be built without a
    // picked group.
    const AGroup* group = CurrentGroup(b.engine);
    PanelStyle frame;
    frame.radius = 64;
    frame.fill = Color::RGB(0x3d1f61);
    frame.fillBottom = Color::RGB(0x231039);
    frame.border = Color::RGB(0xff6fae, 0.9f);
    frame.borderWidth = 4;
    Image& logoFrame =
        ui::MakePanel(canvas, "GroupLogoFrame", ui::Place::Centre({360, 360}, {0, 420}),
                      Color::White(), SpriteFactory::Panel(360, 360, frame));
    // The inset of 16 on each side leaves 328 x 328 of the 360 x 360 frame for the logo.
    Image& logo = ui::MakePanel(logoFrame, "GroupLogo", ui::Place::Fill(16), Color::White(),
                                group ? group->GroupLogo : nullptr);
    logo.preserveAspect = true;
    // A panel without a picture is a plain filled rectangle, so it is made transparent to keep a
    // white square out of the frame.
    if (!logo.picture) logo.color = Color::Clear();

    // Without a group the title falls back to the activating fandom's text.
    TextLabel& name =
        ui::MakeText(canvas, "GroupName", group ? group->GroupName : MyVari::_ActivatingFandom, 70,
                     kTitle, Align::MiddleCenter, ui::Place::Centre({960, 110}, {0, 150}));
    name.bold = true;
    ui::MakeText(canvas, "GroupHomeNote",
                 "The group home comes next: its games, songs and missions are on their way.", 44,
                 kText, Align::MiddleCenter, ui::Place::Centre({880, 200}, {0, -40}));
    // Without a group the label is still made, but empty.
    ui::MakeText(canvas, "GroupFandom", group ? "Welcome, " + group->FandomName + "!" : "", 40,
                 kLavender, Align::MiddleCenter, ui::Place::Centre({880, 70}, {0, -190}));

    PanelStyle pill;
    // Half the height of 140, which rounds the ends fully.
    pill.radius = 70;
    pill.fill = Color::RGB(0xff78b4);
    pill.fillBottom = Color::RGB(0xdf3d89);
    Button& back =
        ui::MakeButton(canvas, "BackHomeButton", ui::Place::Centre({600, 140}, {0, -420}),
                       Color::White(), SpriteFactory::Panel(600, 140, pill), "BACK HOME", 54);
    // The button's text is a child object named "Label"; if it isn't found, the weight is simply
    // left as it is.
    if (Object* label = back.object().Find("Label")) label->get<TextLabel>()->bold = true;
    back.onClick.Add([] { MyUtilities::BackToHome(); });
}

// Constructing this constant ties the builder to the scene name; nothing here calls
// BuildPlaceholder directly.
const SceneRegistration placeholder{MyContanst::_SCN_GroupHome, BuildPlaceholder};

}  // namespace
