#pragma once
// Pieces the group-level flow tests share: a small local cloud for one group, and the
// persistent objects a group home needs without going through the home scene.
#include <string>

#include "platform/scene/Engine.h"

class GroupPool;

namespace test {

// Builds a one-group cloud into `dir`: `songs` songs of `songSeconds` seconds, `stills` MV
// stills. True when the build succeeded.
bool BuildOneGroupCloud(const std::string& dir, int group, int songs, int stills,
                        float songSeconds);

// The group pool, the overlay and the connectivity checker, made, kept across scenes and
// initialised as start-up does, on an engine that has a scene loaded.
GroupPool& MakeGroupHomePersistents(eng::Engine& e);

}  // namespace test
