#pragma once
// One group's manager: a child of the group pool's object, made when the group is first
// picked after a home start. For now it holds the group's basic info; the group's content
// (versions, downloads, loaded bundles, missions) lives here too once it is loaded.
#include "platform/scene/Component.h"

namespace eng {
class Engine;
class Object;
}  // namespace eng

class AGroup;
class GroupInfo;
class GroupPool;

class GroupManager : public eng::Component {
public:
    GroupPool* _PoolOfGroups = nullptr;
    AGroup* _BasicInfo = nullptr;  // on this manager's object, made by SetMeUp

    // Copies the catalogue record into a new AGroup on this object. Called once, right after
    // the pool makes the manager.
    void SetMeUp(GroupPool* thePool, const GroupInfo& biForThisGroup);
};

// The manager template: an object with a GroupManager (the pool names and places it).
eng::Object& MakeGroupManagerTemplate(eng::Engine& engine, eng::Object* parent = nullptr);
