/*
 * Clears the shared overlay pointer on destruction and looks up the connectivity probe by its
 * object's name.
 */
#include "core/OverlayFace.h"

#include "core/MyContanst.h"
#include "platform/scene/Engine.h"

OverlayFace::~OverlayFace() {
    // Only the registered overlay clears the pointer, so destroying an older one leaves its
    // replacement in place.
    if (instance_ == this) instance_ = nullptr;
}

ConnectivityFace::~ConnectivityFace() = default;

ConnectivityFace* ConnectivityFace::Find(eng::Engine& engine) {
    eng::Object* o = engine.FindIncludingInactive(MyContanst::_GLBNameForNetworkCheck);
    return o ? o->get<ConnectivityFace>() : nullptr;
}
