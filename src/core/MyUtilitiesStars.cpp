#include <array>

#include "core/MyUtilities.h"
#include "core/MyVari.h"

namespace {

using Thresholds = std::array<int, 3>;

Thresholds ThresholdsOf(int kind, int order) {
    if (kind == 0) {
        switch (order) {
            case 0:
            case 3:
            case 4:
                return {2, 6, 12};
            case 1:
            case 7:
                return {4, 20, 42};
            case 2:
            case 8:
                return {8, 16, 30};
            case 5:
            case 6:
                return {10, 30, 80};
            default:
                break;
        }
    } else if (kind == 1) {
        switch (order) {
            case 0:
                return {10, 120, 300};
            case 1:
                return {10, 80, 200};
            case 2:
                return {2, 10, 30};
            case 3:
                return {5, 100, 300};
            case 4:
                return {2, 5, 10};
            case 5:
                return {10, 500, 3000};
            default:
                break;
        }
    }
    return {5, 10, 25};
}

}  // namespace

int MyUtilities::CalculateBestStar(int theSCORE, int gameKind, int gameOrder) {
    int stars = 0;
    for (int t : ThresholdsOf(gameKind, gameOrder)) {
        if (theSCORE < t) break;
        ++stars;
    }
    return stars;
}

int MyUtilities::CalculateBestStar(int theSCORE) {
    return CalculateBestStar(theSCORE, MyVari::_PlayingGameType, MyVari::_PlayingGameID);
}
