#include "content/CatalogueColours.h"

#include <array>

namespace catalogue {

namespace {

constexpr std::array<NamedColour, 29> kColours = {{
    {"amber", eng::Color::RGB(0xFFBF00)},     {"cobalt", eng::Color::RGB(0x0047AB)},
    {"copper", eng::Color::RGB(0xB87333)},    {"coral", eng::Color::RGB(0xFF7F50)},
    {"crimson", eng::Color::RGB(0xDC143C)},   {"emerald", eng::Color::RGB(0x50C878)},
    {"gold", eng::Color::RGB(0xFFD700)},      {"indigo", eng::Color::RGB(0x4B0082)},
    {"ivory", eng::Color::RGB(0xFFFFF0)},     {"lavender", eng::Color::RGB(0xB57EDC)},
    {"lilac", eng::Color::RGB(0xC8A2C8)},     {"lime", eng::Color::RGB(0x32CD32)},
    {"magenta", eng::Color::RGB(0xFF00FF)},   {"mint", eng::Color::RGB(0x3EB489)},
    {"navy", eng::Color::RGB(0x1B2A7A)},      {"olive", eng::Color::RGB(0x808000)},
    {"orchid", eng::Color::RGB(0xDA70D6)},    {"peach", eng::Color::RGB(0xFFB07C)},
    {"pearl", eng::Color::RGB(0xEAE0C8)},     {"plum", eng::Color::RGB(0x8E4585)},
    {"rose", eng::Color::RGB(0xFF66A1)},      {"ruby", eng::Color::RGB(0xE0115F)},
    {"saffron", eng::Color::RGB(0xF4C430)},   {"sapphire", eng::Color::RGB(0x0F52BA)},
    {"scarlet", eng::Color::RGB(0xFF2400)},   {"silver", eng::Color::RGB(0xC0C0C0)},
    {"sky blue", eng::Color::RGB(0x87CEEB)},  {"teal", eng::Color::RGB(0x008080)},
    {"turquoise", eng::Color::RGB(0x40E0D0)},
}};

// Groups whose quiz asks for their colour have its answer; the seven others have one of the
// names no quiz answers with, picked to suit the group's name. The glyphs keep every two
// groups of like colours apart (the catalogue test checks both).
constexpr std::array<LogoLook, 29> kLooks = {{
    {"lavender", 0},   // gr000 Moonlit Parade
    {"gold", 1},       // gr001 Saffron Tide
    {"mint", 2},       // gr002 Neon Meadow
    {"navy", 6},       // gr003 Paper Comets
    {"amber", 7},      // gr004 Glass Harbor
    {"scarlet", 4},    // gr005 Cobalt Bloom
    {"ivory", 0},      // gr006 Silver Lanterns
    {"lilac", 4},      // gr007 Honey Static
    {"coral", 0},      // gr008 Amber Circuit
    {"silver", 5},     // gr009 Velour Sky
    {"peach", 1},      // gr010 Maple Echo
    {"indigo", 3},     // gr011 Crystal Ferry
    {"emerald", 5},    // gr012 Peach Voltage
    {"rose", 6},       // gr013 Indigo Kites
    {"teal", 4},       // gr014 Tidal Ribbon
    {"plum", 7},       // gr015 Coral Signal
    {"sky blue", 1},   // gr016 Mint Horizon
    {"saffron", 2},    // gr017 Plum Rocket
    {"cobalt", 7},     // gr018 Ivory Pulse
    {"crimson", 1},    // gr019 Lilac Engine
    {"turquoise", 3},  // gr020 Golden Hour Club
    {"pearl", 3},      // gr021 Orbit Bouquet
    {"orchid", 2},     // gr022 Sapphire Drift
    {"olive", 2},      // gr023 Pixel Petals
    {"ruby", 5},       // gr024 Lemon Comet Nine
    {"sapphire", 0},   // gr025 Hazel Verse
    {"copper", 3},     // gr026 Cloudberry Lane
    {"lime", 6},       // gr027 Starling Arcade
    {"magenta", 4},    // gr028 Rosewind Avenue
}};

}  // namespace

std::span<const NamedColour> ColourNames() {
    return kColours;
}

std::optional<eng::Color> ColourByName(std::string_view name) {
    for (const NamedColour& c : kColours)
        if (c.name == name) return c.rgb;
    return std::nullopt;
}

const LogoLook& LogoLookOf(int groupNumber) {
    return kLooks[size_t(groupNumber >= 0 && groupNumber < int(kLooks.size()) ? groupNumber : 0)];
}

}  // namespace catalogue
