/*
 * Keeps a tree of objects, each owning its children and components, and tells the components when
 * they become shown, hidden or destroyed. World transforms and effective activity are worked out
 * by walking up the parents on each read, so no cached values need refreshing. Changes of activity
 * travel down through NotifyShown. RunDestroyHooks stops tasks and calls OnDestroy while the
 * objects still exist; the destructor calls no hooks itself.
 */
#include "platform/scene/Object.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"

namespace eng {

Engine& Component::engine() const {
    return object_->engine();
}

// The component's address is the owner key that StopOwnedBy later matches. On a destroyed
// component the task is dropped before its body has begun, and the empty handle reports that it is
// not running.
TaskHandle Component::StartTask(FrameTask task) {
    if (destroyed_) return {};
    return engine().scheduler().Start(std::move(task), this);
}

void Component::StopAllTasks() {
    engine().scheduler().StopOwnedBy(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled && object_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled == on) return;
    enabled = on;
    // The flag is stored even when no hook runs, and NotifyShown consults it when the object is
    // next shown.
    if (!created_ || destroyed_ || !object_->activeInHierarchy() || object_->destroyed()) return;
    if (on) {
        OnEnable();
    } else {
        OnDisable();
    }
}

Object::Object(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {
    TreeChanged();
}

Object::~Object() {
    TreeChanged();
    *alive_ = false;
    // Children go first, then our components, so that a child's destructor still sees us.
    children_.clear();
    components_.clear();
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void Object::SetActive(bool on) {
    if (active_ == on) return;
    // Under a hidden parent the object stays hidden whatever its own flag says, so only the flag
    // changes. The hooks run once NotifyShown comes down from an ancestor.
    const bool parentShown = !parent_ || parent_->activeInHierarchy();
    active_ = on;
    if (parentShown && !destroyed()) NotifyShown(on);
}

void Object::NotifyShown(bool shown) {
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.created_ || c.destroyed_ || !c.enabled) continue;
        if (shown) {
            c.OnEnable();
        } else {
            c.OnDisable();
        }
    }
    // A child switched off by its own flag is skipped with its whole subtree, since it was hidden
    // before and remains so.
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->active_) children_[i]->NotifyShown(shown);
}

bool Object::destroyed() const {
    for (const Object* o = this; o; o = o->parent_)
        if (o->queuedDestroy_) return true;
    return false;
}

void Object::SetParent(Object* newParent, bool keepWorldPosition) {
    if (newParent == parent_) return;
    for (Object* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before detaching, because these values depend on the old parent chain.
    const bool wasShown = activeInHierarchy();
    Vec3 wp = position();
    float wr = rotation();
    Vec2 ws = lossyScale();
    std::unique_ptr<Object> self;
    engine_->DetachForReparent(*this, self);
    if (!self) return;
    TreeChanged();
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
    } else {
        engine_->sceneRoots_.push_back(std::move(self));
    }
    // parent_ must already be the new parent, as the setters convert through it. A world scale of
    // 2 under a parent scale of 4 gives a local scale of 0.5; on an axis where the parent's scale
    // is 0, the world scale is used as it is.
    if (keepWorldPosition) {
        SetPosition(wp);
        SetRotation(wr);
        Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
        localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y};
    }
    if (activeInHierarchy() != wasShown && !destroyed()) NotifyShown(!wasShown);
}

Object& Object::CreateChild(std::string name) {
    return engine_->CreateObject(std::move(name), this);
}

// An empty path returns this object. Among children of the same name only the first is followed,
// with no return to the others if the rest of the path fails there.
Object* Object::Find(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(cur);
}

// Depth first: a match deep inside the first child wins over a direct child later in the list.
Object* Object::FindDeep(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Object* o = c->FindDeep(name)) return o;
    }
    return nullptr;
}

int Object::SiblingIndex() const {
    auto* list = engine_->RootListOf(*this);
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return int(i);
    return 0;
}

void Object::SetSiblingIndex(int index) {
    auto* list = engine_->RootListOf(*this);
    if (!list) return;
    int cur = SiblingIndex();
    index = std::clamp(index, 0, int(list->size()) - 1);
    if (cur == index) return;
    TreeChanged();
    auto self = std::move((*list)[cur]);
    // The index is the final place, after removal: moving A from 0 to 2 in A, B, C leaves B, C,
    // and inserting at 2 gives B, C, A.
    list->erase(list->begin() + cur);
    list->insert(list->begin() + index, std::move(self));
}

Vec3 Object::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Object::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Object::rotation() const {
    return parent_ ? parent_->rotation() + localRotation : localRotation;
}

void Object::SetRotation(float worldDegrees) {
    localRotation = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

// Scales multiply per axis without regard to rotation, so the skew of a rotated child under an
// uneven scale is not represented.
Vec2 Object::lossyScale() const {
    return parent_ ? Vec2::Scale(parent_->lossyScale(), localScale) : localScale;
}

// Scales, then rotates, then moves. With position (10, 0), scale 2 and rotation 90, local (1, 0)
// becomes (2, 0), then (0, 2), then (10, 2). z is only offset.
Vec3 Object::TransformPoint(Vec3 local) const {
    Vec3 p = position();
    Vec2 d = Rotate(Vec2::Scale(local.xy(), lossyScale()), rotation());
    return {p.x + d.x, p.y + d.y, p.z + local.z};
}

// Undoes TransformPoint in reverse order. An axis with zero scale has no inverse and is left
// undivided.
Vec3 Object::InverseTransformPoint(Vec3 world) const {
    Vec3 p = position();
    Vec2 d = Rotate(Vec2{world.x - p.x, world.y - p.y}, -rotation());
    Vec2 s = lossyScale();
    return {s.x != 0 ? d.x / s.x : d.x, s.y != 0 ? d.y / s.y : d.y, world.z - p.z};
}

void Object::Attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    TreeChanged();
    // Stays valid after the move, since only the owning pointer changes hands and the component
    // keeps its address.
    Component& ref = *c;
    components_.push_back(std::move(c));
    engine_->NoteNewComponent(ref);
}

bool Object::Call(std::string_view op, const OpArg& arg) {
    bool any = false;
    // Index loop: an operation may add components.
    for (size_t i = 0; i < components_.size(); ++i) any |= components_[i]->ops.invoke(op, arg);
    if (!any) log::Debug("ops", "'" + name_ + "' has no operation '" + std::string(op) + "'");
    return any;
}

void Object::RunDestroyHooks() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        // Set before anything else runs, so OnDestroy can't start new tasks on this component and
        // a repeated pass skips it.
        c.destroyed_ = true;
        engine_->scheduler().StopOwnedBy(&c);
        if (c.created_) c.OnDestroy();
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RunDestroyHooks();
}

}  // namespace eng
