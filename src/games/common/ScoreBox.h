#pragma once
// The score box a game shows in the header row, between the overlay's back button and the
// right edge: a small caption over a big number, on a pink-edged panel named "ScoreBox".
#include <string>

#include "platform/ui/UiBuild.h"

struct ScoreBox {
    eng::Object* box = nullptr;
    eng::TextLabel* caption = nullptr;  // "ScoreCaption"
    eng::TextLabel* value = nullptr;    // "ScoreValue", "0" at first
};

ScoreBox MakeScoreBox(eng::ui::Parent screen, const std::string& caption);
