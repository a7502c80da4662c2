#pragma once
// What an MV still pictures, read from the words of its title (SongSpec::words): the head
// noun's prop (every head word the title maker uses has one), the modifier's setting or a
// second prop where it can be drawn, the adjective's palette. A subject holds numbers only, so
// a still cannot show a word of its title, and a player names the MV from what it shows.
#include <string>
#include <vector>

#include "platform/gfx/SpriteFactory.h"

namespace contentpack {

struct TitleWords;

// The way stills are drawn; a local cloud whose stills were drawn another way is made again.
constexpr int kStillsDrawing = 2;

enum class StillSetting {
    Stage,  // no setting in the title: a stage with lights
    Ocean,
    River,
    Forest,
    Sky,
    Sunset,
    Beach,
    Snow,
    Autumn,
    Morning,
    Night,
    Daylight,
    Fireworks,
    Space,
    Comet,
    Pixel,
};

struct StillSubject {
    int prop = 0;         // the head noun's prop (PropNames())
    int secondProp = -1;  // the modifier's prop (SecondPropNames()), -1 for none
    StillSetting setting = StillSetting::Stage;
    int palette = -1;  // the adjective's palette (PaletteNames()), -1: the group's colours
};

// The words that have a drawing, in the order of their numbers.
const std::vector<std::string>& PropNames();
const std::vector<std::string>& SecondPropNames();
const std::vector<std::string>& PaletteNames();
// The prop of a head noun, -1 when there is none.
int PropOf(const std::string& noun);
// The setting a modifier names; Stage when it names none.
StillSetting SettingOf(const std::string& modifier);

// A title's subject; a head noun without a prop draws prop 0.
StillSubject SubjectOf(const TitleWords& words);

// The colours a still is painted in.
struct StillPalette {
    float hue = 0, sat = 0.6f, val = 0.9f;
    bool night = false;
    eng::Color accent, accent2, light, dark;
};
// The adjective's palette, or the group's own hue turned by the still's index.
StillPalette PaletteFor(const StillSubject& subject, float groupHue, int index);

// Painting into a still: the setting over the whole picture (ground from `groundY` down),
// and a prop centred on `centre`, `size` pixels across.
void PaintSetting(eng::Picture& pic, StillSetting setting, const StillPalette& pal, float groundY,
                  uint64_t seed);
void PaintProp(eng::Painter& p, int prop, eng::Vec2 centre, float size, const StillPalette& pal);
void PaintSecondProp(eng::Painter& p, int prop, eng::Vec2 centre, float size,
                     const StillPalette& pal);

}  // namespace contentpack
