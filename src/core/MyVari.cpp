/*
 * Derives the date number from the date text, and a leaderboard key from the game kind and order
 * currently set.
 */
#include "core/MyVari.h"

#include "core/MyContanst.h"

#include <charconv>

#include "core/MyUtilities.h"

void MyVari::PreapareTheConvenience() {
    _TIME_TodayFullString = MyUtilities::GetStringDate(0);
    // Stays 0 if the text does not start with a number.
    int v = 0;
    const char* b = _TIME_TodayFullString.data();
    std::from_chars(b, b + _TIME_TodayFullString.size(), v);
    _TIME_TodayFullInt = v;
}

std::string MyVari::GetPlayingLeaderboardID() {
    return MyContanst::_LeaderboardPrefix + std::to_string(_PlayingGameType) + "_" +
           std::to_string(_PlayingGameID);
}
