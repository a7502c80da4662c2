/*
 * Enter and exit notifications share Relay, which filters the touching object, invokes the event
 * and then calls the named operation on the receiver. Collisions apply the same filter but carry
 * no message.
 */
#include "core/MyTRIGGER2D.h"

#include "platform/scene/Log.h"

// Only the list chosen by _MyTargetCheckType is consulted, and an empty list matches nothing.
bool MyTRIGGER2D::ItsMyTarget(const eng::Object& other) const {
    switch (_MyTargetCheckType) {
        case CheckTargetType::ByName:
            for (const auto& n : _MatchedNames)
                if (n == other.name()) return true;
            return false;
        case CheckTargetType::ByGameobject:
            for (const auto& o : _MatchedObjects)
                if (o.get() == &other) return true;
            return false;
    }
    return false;  // a value outside the enumeration recognises nothing
}

void MyTRIGGER2D::Relay(eng::Object& other, const eng::Notification& ev, const std::string& msg) {
    if (!_ENABLE || !ItsMyTarget(other)) return;
    // Keep a handle: a callback may destroy the touching object or this relay's receiver.
    const eng::ObjRef touching = other.ref();
    ev.Invoke();
    // Looked up after the event has run, so a receiver destroyed by a callback is skipped instead
    // of called.
    eng::Object* receiver = _ReicevedMSGObj.get();
    if (!receiver || msg.empty()) return;
    eng::Object* arg = touching.get();
    // Call reports false when the receiver lacks the operation; the event has already been invoked
    // by then.
    if (!receiver->Call(msg, eng::OpArg(arg)))
        eng::log::Error("trigger", "'" + receiver->name() + "' has no operation '" + msg +
                                       "' (called by the relay on '" + object().name() + "')");
}

void MyTRIGGER2D::OnTriggerEnter(eng::Object& other) {
    Relay(other, _EVEnter, _MSG_Enter);
}

void MyTRIGGER2D::OnTriggerExit(eng::Object& other) {
    Relay(other, _EVExit, _MSG_Exit);
}

void MyTRIGGER2D::OnCollisionStart(eng::Object& other) {
    if (_ENABLE && ItsMyTarget(other)) _EVCollide.Invoke();
}
