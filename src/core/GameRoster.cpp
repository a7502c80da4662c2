/*
 * Keeps one row per pair of kind and order in a shared map, which registrations fill and the
 * lookups read. A game's own row beats a coming one whichever registers first, so initialiser
 * order doesn't matter. Whether a game can be played is asked of the engine's scenes, not of the
 * rows.
 */
#include "core/GameRoster.h"

#include <algorithm>
#include <map>
#include <utility>

#include "core/MyContanst.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"

namespace {

struct Entry {
    GameRow row;
    bool coming = false;
};

// Made on first use: rows register from other files' static initialisers.
std::map<std::pair<int, int>, Entry>& Rows() {
    static std::map<std::pair<int, int>, Entry> rows;
    return rows;
}

}  // namespace

void GameRoster::Register(GameRow row, bool coming) {
    if (row.kind < 0 || row.kind >= kKinds || row.order < 0) {
        eng::log::Error("roster", "refused a row of kind " + std::to_string(row.kind) + ", order " +
                                      std::to_string(row.order));
        return;
    }
    // The entry takes a copy, since the row is still needed below when the slot is taken.
    auto [it, added] = Rows().try_emplace({row.kind, row.order}, Entry{row, coming});
    if (added) return;
    if (it->second.coming && !coming) {
        it->second = Entry{std::move(row), false};
        return;
    }
    if (coming) return;  // the game's own row is already there
    eng::log::Error("roster", "two games registered " + SceneName(row.kind, row.order) +
                                  "; kept '" + it->second.row.title + "'");
}

// The pointer stays valid as rows are added, because map nodes don't move, but replacing a coming
// row changes what it points to.
const GameRow* GameRoster::Row(int kind, int order) {
    auto it = Rows().find({kind, order});
    return it == Rows().end() ? nullptr : &it->second.row;
}

int GameRoster::SlotCount(int kind) {
    int count = 0;
    // Gaps count as slots: orders 0 and 3 give 4, so Row can return null below the count.
    for (const auto& [slot, entry] : Rows())
        if (slot.first == kind) count = std::max(count, slot.second + 1);
    return count;
}

std::string GameRoster::SceneName(int kind, int order) {
    if (kind < 0 || kind >= int(MyContanst::_SCN_PrefixGameSceneName.size())) return {};
    return MyContanst::_SCN_PrefixGameSceneName[size_t(kind)] + std::to_string(order);
}

// An out-of-range kind gives an empty name and is never looked up.
bool GameRoster::Playable(int kind, int order) {
    const std::string name = SceneName(kind, order);
    return !name.empty() && eng::FindScene(name) != nullptr;
}

std::array<int, 3> GameRoster::Stars(int kind, int order) {
    const GameRow* row = Row(kind, order);
    return row ? row->stars : kDefaultStars;
}

int GameRoster::SongsRequired(int kind, int order) {
    const GameRow* row = Row(kind, order);
    return row ? row->songsRequired : 0;
}

GameRowRegistration::GameRowRegistration(GameRow row, bool coming) {
    GameRoster::Register(std::move(row), coming);
}
