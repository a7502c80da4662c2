/*
 * Brings a game's entry to the middle of the list with repeated drags, measuring again after each
 * one, and gives up after ten.
 */
#include "support/GameList.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/ui/ScrollList.h"

namespace test {

using namespace eng;

bool ScrollToGameEntry(HeadlessApp& app, const std::string& entry) {
    const auto list = app.CentreOf("GameList");
    Object* listObject = app.Find("GameList");
    auto* scroll = listObject ? listObject->get<ScrollList>() : nullptr;
    if (!list || !scroll) return false;
    std::optional<Vec2> last;
    for (int drag = 0; drag < 10; ++drag) {
        const auto at = app.CentreOf(entry);
        if (!at) return false;
        // The signed distance the content must travel. With the list centred at 700 and the entry
        // at 100, need is 600, cut to 400, so the drag runs from 500 to 900.
        const float need = list->y - at->y;
        // An entry that moved less than one unit since the last drag means the list is at its end,
        // which counts as reached.
        if (std::abs(need) < 150 || (last && std::abs(last->y - at->y) < 1)) return true;
        last = at;
        const float by = std::clamp(need, -400.0f, 400.0f);
        app.Drag(*list - Vec2{0, by / 2}, *list + Vec2{0, by / 2}, 60);
        // The list may coast after a drag, so the next measurement waits until it has nearly
        // stopped.
        if (!app.RunUntil([&] { return scroll->velocity().Length() < 1; }, 5)) return false;
    }
    return false;
}

}  // namespace test
