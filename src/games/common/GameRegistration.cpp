/*
 * Pairs a game's roster row with its scene, wrapping the scene's builder to add the back key
 * object.
 */
#include "games/common/GameRegistration.h"

#include <utility>

#include "games/common/Leave.h"

namespace gamekit {

// `facts` is copied into the row, not moved, because the scene name still reads it.
GameRegistration::GameRegistration(GameRow facts, eng::SceneBuildFn build)
    : row(facts),
      scene(GameRoster::SceneName(facts.kind, facts.order),
            [build = std::move(build)](eng::SceneBuilder& b) {
                build(b);
                b.root(kBackKeyObjectName).add<LeaveOnBackKey>();
            }) {}

}  // namespace gamekit
