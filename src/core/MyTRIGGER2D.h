#pragma once
// The trigger relay: turns the physics engine's trigger and collision notifications into game
// calls, but only for touching objects it recognises, by name or by identity.
//
// Games configure it in the scene or when their scene starts; nothing is set when it is made
// (the relay starts switched off). A recognised object entering the trigger area invokes
// _EVEnter and then, when a receiver and _MSG_Enter are set, calls _MSG_Enter by name on the
// receiver with the touching object as the argument. Leaving works the same with _EVExit and
// _MSG_Exit; a physical collision invokes _EVCollide only.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Notification.h"
#include "platform/scene/Object.h"

class MyTRIGGER2D : public eng::Component {
public:
    enum class CheckTargetType { ByName = 0, ByGameobject = 1 };

    CheckTargetType _MyTargetCheckType = CheckTargetType::ByName;
    eng::Notification _EVEnter;
    eng::Notification _EVExit;
    eng::Notification _EVCollide;
    bool _ENABLE = false;  // while false every physics notification is ignored
    std::vector<eng::ObjRef> _MatchedObjects;
    std::vector<std::string> _MatchedNames;  // exact, case-sensitive
    eng::ObjRef _ReicevedMSGObj;             // may be absent
    std::string _MSG_Enter;                  // empty: no call
    std::string _MSG_Exit;

    // Whether `other` (the object owning the touching collider) is one of ours.
    bool ItsMyTarget(const eng::Object& other) const;

    void OnTriggerEnter(eng::Object& other) override;
    void OnTriggerExit(eng::Object& other) override;
    void OnCollisionStart(eng::Object& other) override;

private:
    void Relay(eng::Object& other, const eng::Notification& ev, const std::string& msg);
};
