#pragma once
// Answers one question for another component: can the device reach the internet right now?
// It sends a GET to the settings' probe address and, when that ends, calls the requester's
// operation `_MSGWhenCheckComplete` by name with one bool: true when a response arrived
// without a connection error and with a status below 400.
//
// One requester at a time: a second check started before the first answered replaces the
// requester, and both checks answer the new one.
#include <string>

#include "core/OverlayFace.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace eng {
class Engine;
}

class ConnectionChecker : public eng::Component, public ConnectivityFace {
public:
    // The requester (weak: a requester that is gone receives nothing) and its operation.
    eng::ObjRef _OrderedObject;
    std::string _MSGWhenCheckComplete;

    // Stores the requester and its operation, then starts the check.
    void LetCheckInternetConnection(eng::Object* theGO, std::string theMSG) override;
    // Starts the check for the requester already stored in the two fields.
    void CheckInternetConnection();
    // Checks still waiting for their answer.
    int runningChecks() const { return _Running; }

private:
    eng::FrameTask RunCheck();
    int _Running = 0;
};

// The checker object: "CONNECTION_CHECKER" with a ConnectionChecker.
eng::Object& MakeConnectionCheckerTemplate(eng::Engine& engine, eng::Object* parent = nullptr);
