/*
 * Builds the panel first and hangs both labels on it, so moving or hiding the box takes them
 * along.
 */
#include "games/common/ScoreBox.h"

#include "core/ScreenLook.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/ui/Palette.h"

using namespace eng;
namespace pal = eng::palette;

ScoreBox MakeScoreBox(ui::Parent screen, const std::string& caption) {
    PanelStyle pill;
    pill.radius = 50;
    pill.fill = pal::kPanelTop.WithAlpha(0.96f);
    pill.fillBottom = pal::kPanelBottom.WithAlpha(0.96f);
    pill.border = pal::kPanelBorder;
    pill.borderWidth = 5;
    // The picture is drawn at the box's own 380 by 150, so its corners and border are not
    // stretched; change both sizes together.
    Image& box = look::Decor(screen, "ScoreBox", ui::Place::At({0.5f, 1}, {380, 150}, {0, -20}),
                             Color::White(), SpriteFactory::Panel(380, 150, pill));
    ScoreBox out;
    out.box = &box.object();
    // Hangs from the top edge, covering 12 to 58 units below it, while the value is placed from
    // the bottom edge.
    out.caption = &look::Line(box, "ScoreCaption", caption, 34, pal::kTitle,
                              ui::Place::At({0.5f, 1}, {340, 46}, {0, -12}), true);
    out.value = &look::Line(box, "ScoreValue", "0", 72, Color::White(),
                            ui::Place::At({0.5f, 0}, {340, 88}, {0, 8}), true);
    return out;
}
