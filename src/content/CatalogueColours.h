#pragma once
// The colour names the catalogue speaks of (the entrance quizzes ask for a group's official
// colour), as RGB, and each group's logo look: its official colour and its glyph. The logo
// drawing and its test read this one table, so a logo is always drawn in the colour its quiz
// names.
#include <optional>
#include <span>
#include <string_view>

#include "platform/scene/Math.h"

namespace catalogue {

struct NamedColour {
    std::string_view name;
    eng::Color rgb;
};
// Every colour name the catalogue's quizzes use, right answers and wrong ones alike.
std::span<const NamedColour> ColourNames();
std::optional<eng::Color> ColourByName(std::string_view name);

// The glyphs a logo can carry (star, heart, moon, crown, diamond, lightning, flower, note).
constexpr int kLogoGlyphs = 8;

struct LogoLook {
    std::string_view colour;  // its official colour: the quiz's answer where the quiz asks
    int glyph;                // 0 .. kLogoGlyphs - 1; groups of like colours differ in it
};
// The look of group `groupNumber` (0 .. 28); the first group's for numbers out of range.
const LogoLook& LogoLookOf(int groupNumber);

}  // namespace catalogue
