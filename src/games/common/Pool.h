#pragma once
// Pools: a fixed set of copies of a template, made once when a scene starts and reused by
// moving and showing them again, so nothing is made or removed during play.
#include <string>
#include <vector>

#include "platform/scene/Engine.h"

namespace gamekit {

// `count` copies of `prefab` under `parent`, each renamed `name` (the relays recognise pieces
// by name).
std::vector<eng::Object*> MakePool(eng::Engine& engine, const eng::Template& prefab,
                                   eng::Object& parent, int count, const std::string& name);

}  // namespace gamekit
