#pragma once
// Leaving a game for its group home. Three ways lead out of every game: the overlay's group
// home header (its back button), the back key (Escape) on any screen of the game, and the
// quiet home button beside PLAY AGAIN on the game-over panel. All three load the group home
// scene, which binds again to the same group manager and shows its home with a new song.
#include <string>

#include "platform/scene/Component.h"

namespace gamekit {

// Loads the group home, as the group home header's button does.
void LeaveToGroupHome();

// The object every game scene gets for the back key (GameRegistration adds it).
inline const std::string kBackKeyObjectName = "GameBackKey";

// Each frame the back key is pressed, leaves to the group home, unless a native dialog is
// open (the dialog answers the back key itself). A game that must first close a screen of its
// own turns the component off (`enabled`) while that screen shows.
class LeaveOnBackKey : public eng::Component {
public:
    void OnUpdate() override;
};

}  // namespace gamekit
