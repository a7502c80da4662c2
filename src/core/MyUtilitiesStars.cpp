#include "core/GameRoster.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"

int MyUtilities::CalculateBestStar(int theSCORE, int gameKind, int gameOrder) {
    // The leading thresholds the score reaches, stopping at the first it falls short of.
    int stars = 0;
    for (int t : GameRoster::Stars(gameKind, gameOrder)) {
        if (theSCORE < t) break;
        ++stars;
    }
    return stars;
}

int MyUtilities::CalculateBestStar(int theSCORE) {
    return CalculateBestStar(theSCORE, MyVari::_PlayingGameType, MyVari::_PlayingGameID);
}
