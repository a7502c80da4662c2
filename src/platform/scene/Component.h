#pragma once
// A component: behaviour attached to an object.
//
// Hooks, in the order they run:
//  - OnCreate: once, when the scene builder or template that made the object returns (or at the
//    start of the next frame for components added at run time). Fields are already set.
//  - OnStart: once, before the component's first update, in the first frame its object is active.
//  - OnUpdate / OnLateUpdate: every frame while the component is enabled and its object active.
//  - OnDisable / OnEnable: at once, when the component stops or starts counting as shown: its
//    object or a parent is hidden or shown again (SetActive, or a move under another parent),
//    or SetEnabled turns the component itself off or on. Only after OnCreate and before
//    OnDestroy, and only on a real change (hiding an object under a hidden parent tells no
//    one). They may show, hide and destroy objects.
//  - OnDestroy: once, when the object is destroyed at the end of a frame or its scene unloads.
//    The component's frame tasks are stopped just before.
//  - OnTriggerEnter / OnTriggerExit / OnCollisionStart: physics notifications, delivered after
//    the physics step, naming the other object.
//
// Hidden objects. While an object or a parent is inactive, its components get no OnUpdate or
// OnLateUpdate, its UI takes no taps and its bodies leave the physics world; an AudioPlayer on
// it falls silent and sounds again when it is shown only if it was playing (see AudioPlayer).
// Its components' frame tasks and the tweens on it keep running: a screen hidden while its
// tasks run finds them done, or still going, when shown again.
#include "platform/scene/FrameTask.h"
#include "platform/scene/Ops.h"

namespace eng {

class Object;
class Engine;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    Engine& engine() const;

    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnTriggerEnter(Object& /*other*/) {}
    virtual void OnTriggerExit(Object& /*other*/) {}
    virtual void OnCollisionStart(Object& /*other*/) {}

    // Starts a frame task owned by this component: it stops when the object is destroyed.
    TaskHandle StartTask(FrameTask task);
    void StopAllTasks();

    // Setting the field skips OnEnable / OnDisable; SetEnabled sends them.
    bool enabled = true;
    void SetEnabled(bool on);
    // Enabled, with its object and every parent active.
    bool isActiveAndEnabled() const;
    Ops ops;  // operations this component answers by name

private:
    friend class Object;
    friend class Engine;
    Object* object_ = nullptr;
    bool created_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

}  // namespace eng
