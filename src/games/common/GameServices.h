#pragma once
// What a game asks of the persistent objects while it plays: the overlay's elements and score
// display (through the overlay face) and the sound effects. A scene started without them (on
// its own, or in a test) skips these calls.
#include <initializer_list>
#include <string>

namespace gamekit {

// Shows exactly these overlay elements (OverlayFace's names; none for an empty list).
void ShowOverlayElements(std::initializer_list<std::string> names);
// The overlay's running score display.
void ShowScoreHeader(int score);

void PlayTap();
void PlayError();
void PlayCorrect();
void PlayWrong();     // the soft "not that one" (the first wrong-answer sound)
void PlayWrong2();    // the harder second wrong-answer sound: the time ran out
void PlayApplause();  // a stage solved, a duel won

}  // namespace gamekit
