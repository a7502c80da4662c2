#pragma once
// The small builders every screen draws its pieces with, so the home screens, the group home,
// the games and the missions keep one look: cards edged in pink, pink and violet pills, soft
// glows and sparkles over the dark gradient. Each screen keeps its own layout.
#include <string>

#include "platform/gfx/SpriteFactory.h"
#include "platform/ui/UiBuild.h"

namespace look {

// A card: the panel gradient edged in pink. `detail` below 1 draws the picture smaller, to be
// stretched: the large cards are smooth gradients that cost less to make that way.
eng::PictureRef CardPicture(int w, int h, float radius = 44, float detail = 1);
// The picture of a pill button: pink for the main action, violet with a light edge otherwise.
eng::PictureRef PillPicture(int w, int h, bool primary);

// A pill button with a bold label.
eng::Button& Pill(eng::ui::Parent parent, std::string name, const eng::ui::Place& place,
                  bool primary, std::string label, float labelSize);
// The label of a button made here, or null.
eng::TextLabel* LabelOf(eng::Button& b);

// A round violet button with a glyph in the middle, `glyphShare` of its width.
eng::Button& RoundButton(eng::ui::Parent parent, std::string name, const eng::ui::Place& place,
                         eng::PictureRef glyph, float glyphShare = 0.5f);

eng::TextLabel& Text(eng::ui::Parent parent, std::string name, std::string text, float size,
                     eng::Color colour, const eng::ui::Place& place, bool bold = false,
                     eng::Align align = eng::Align::MiddleCenter);

// A single line of text that shrinks to fit, down to half its size.
eng::TextLabel& Line(eng::ui::Parent parent, std::string name, std::string text, float size,
                     eng::Color colour, const eng::ui::Place& place, bool bold = false,
                     eng::Align align = eng::Align::MiddleCenter);

// A picture that takes no taps.
eng::Image& Decor(eng::ui::Parent parent, std::string name, const eng::ui::Place& place,
                  eng::Color c, eng::PictureRef pic);
// A soft glow behind things, centred on `pos` from `anchor`.
void Glow(eng::ui::Parent parent, std::string name, eng::Vec2 size, eng::Vec2 pos, eng::Vec2 anchor,
          eng::Color c);
// A four-pointed star hung from the top, breathing between full size and `scale`.
void Sparkle(eng::ui::Parent parent, std::string name, float size, eng::Vec2 pos, eng::Color c,
             float scale, float period);
// A pink bar over a faint track, filled from the left; returns the bar (set its fillAmount).
eng::Image& ProgressBar(eng::ui::Parent parent, const std::string& name,
                        const eng::ui::Place& place);
// A full-screen container, hidden unless `shown`.
eng::Object& Container(eng::ui::Parent parent, std::string name, bool shown = false);
// A full-size panel in the background gradient, dark at the bottom.
eng::Image& GradientFill(eng::ui::Parent parent, std::string name);

}  // namespace look
