#pragma once
// Reading the heart pick's sample as a player sees it, for the scripted players of the tests.
#include <string>
#include <vector>

#include "games/action/heart/GameHeart_Control.h"
#include "platform/scene/Object.h"

namespace heart_test {

// The places whose sample heart shows and whose pick mark does not yet.
inline std::vector<int> HeartsToPick(const GameHeart_Control& g) {
    std::vector<int> out;
    for (size_t i = 0; i < g._SampleHearts.size(); ++i)
        if (g._SampleHearts[i]->activeSelf() && !g._PLHearts[i]->activeSelf())
            out.push_back(int(i));
    return out;
}

inline std::string PickButton(int place) {
    return "HeartPick" + std::to_string(place);
}

}  // namespace heart_test
