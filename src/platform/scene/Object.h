#pragma once
// Scene objects: a name, an active flag, a place in the tree, a 2D transform and components.
// Objects are made through the Engine (or as children of another object) and destroyed at
// the end of the frame in which Engine::Destroy is called.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace eng {

class Object;

// A weak handle: get() is null once the object is gone.
class ObjRef {
public:
    ObjRef() = default;
    ObjRef(std::shared_ptr<bool> alive, Object* p) : alive_(std::move(alive)), p_(p) {}
    Object* get() const { return alive_ && *alive_ ? p_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    Object* operator->() const { return get(); }
    bool operator==(const ObjRef& o) const { return get() == o.get(); }

private:
    std::shared_ptr<bool> alive_;
    Object* p_ = nullptr;
};

class Object {
public:
    Object(Engine& engine, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    Engine& engine() const { return *engine_; }
    ObjRef ref() const { return ObjRef(alive_, const_cast<Object*>(this)); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // Hiding or showing tells the components of every object whose shown state changes
    // (Component::OnDisable / OnEnable).
    void SetActive(bool on);
    bool destroyed() const;  // queued for destruction (itself or an ancestor)

    // ---- tree ----
    Object* parent() const { return parent_; }
    // Moves this object under `newParent` (null: to the scene's roots), at the end of its
    // new siblings; keeps its world position by default.
    void SetParent(Object* newParent, bool keepWorldPosition = true);
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Object& child(size_t i) const { return *children_[i]; }
    Object& CreateChild(std::string name);
    // Path of child names below this object: "Panel/Title".
    Object* Find(std::string_view path) const;
    // First descendant (depth-first, inactive included) with this name.
    Object* FindDeep(std::string_view name) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

    // ---- transform (y up; rotation in degrees, counter-clockwise) ----
    Vec3 localPosition;
    float localRotation = 0;
    Vec2 localScale{1, 1};

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 lossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // ---- components ----
    template <class T, class... A>
    T& add(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !active_) return nullptr;
        if (T* p = get<T>()) return p;
        for (auto& ch : children_)
            if (T* p = ch->getInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    void getAllInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        if (!includeInactive && !active_) return;
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
        for (auto& ch : children_) ch->getAllInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the operation on every component that declared it. False, with a log line on the
    // development host, when none did.
    bool Call(std::string_view op, const OpArg& arg = {});

    // Changes whenever any object is made, destroyed, moved in the tree, reordered among its
    // siblings or given a component: what caches of the tree's shape compare against.
    static uint64_t treeVersion() { return treeVersion_.load(std::memory_order_relaxed); }

private:
    static void TreeChanged() { treeVersion_.fetch_add(1, std::memory_order_relaxed); }
    static inline std::atomic<uint64_t> treeVersion_{1};

    friend class Engine;
    void Attach(std::unique_ptr<Component> c);
    void RunDestroyHooks();
    // This object's shown state (active in hierarchy) just became `shown`.
    void NotifyShown(bool shown);

    Engine* engine_;
    std::string name_;
    bool active_ = true;
    bool queuedDestroy_ = false;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eng
