#pragma once
// The roster of the group home's games: one row per game slot, with the facts every layer
// reads about it. The group home lists the rows by kind and order (title, icon glyph, whether
// it can start, the songs an Art game needs), the mission draw takes its candidates from the
// slot counts, and the game-over panel's stars follow the row's thresholds.
//
// Each game registers its own row beside its scene, with one line at the end of its scene file
// (games/common/GameRegistration.h registers the row and the scene together):
//
//   const gamekit::GameRegistration lane{
//       {.kind = 0, .order = 7, .title = "Lane Game", .glyph = lane::Glyph, .stars = {4, 20, 42}},
//       BuildLaneScene};
//
// A slot is playable when a scene of its name is registered. A slot whose game is not in the
// build yet can keep a "coming" row (registered with coming = true) so the group home, the
// missions and the stars stay as the design has them; a game's own row replaces its coming row.
// Rows are registered during static initialisation and only read afterwards.
#include <array>
#include <string>

#include "core/GameGlyph.h"

struct GameRow {
    int kind = 0;                         // 0 Action, 1 Art, 2 Puzzle, 3 Multi
    int order = 0;                        // number within the kind; the end of the scene name
    std::string title;                    // the entry's name on the group home
    GlyphDraw glyph = nullptr;            // the white shape on the kind's tile; null draws a star
    std::array<int, 3> stars{5, 10, 25};  // lowest scores for 1, 2 and 3 stars, ascending
    int songsRequired = 0;  // songs the group needs before the game starts (Art games)
};

class GameRoster {
public:
    static constexpr int kKinds = 4;
    // Thresholds of a slot without a row, and the default of a row.
    static constexpr std::array<int, 3> kDefaultStars{5, 10, 25};

    // Adds a row. A game's row replaces a coming row of the same slot; a second row of either
    // sort for a slot that already has one is refused with a log line.
    static void Register(GameRow row, bool coming = false);

    // The row of a slot, or null.
    static const GameRow* Row(int kind, int order);
    // Slots of a kind: one past the highest order number registered (0 for an unknown kind).
    static int SlotCount(int kind);
    // _SCN_PrefixGameSceneName[kind] + order; empty for an unknown kind.
    static std::string SceneName(int kind, int order);
    // Whether the slot's scene is built into this program.
    static bool Playable(int kind, int order);
    // The slot's star thresholds (kDefaultStars without a row).
    static std::array<int, 3> Stars(int kind, int order);
    // Songs the slot's game needs (0 without a row).
    static int SongsRequired(int kind, int order);
};

// Registers a row during static initialisation: one line at the end of a file.
struct GameRowRegistration {
    explicit GameRowRegistration(GameRow row, bool coming = false);
};
