/*
 * Runs the object tree through its life: building, creation hooks, starts, updates, destruction
 * and scene changes. New components wait in toCreate_ until FlushCreated runs OnCreate, then in
 * toStart_ until RunStarts finds them enabled and active; only started components are updated.
 * Destroy and LoadScene merely record a request that Frame carries out near its end. Callbacks may
 * change most of these lists while they are being worked on, so the code moves a list out before
 * walking it or walks it by index.
 */
#include "platform/scene/Engine.h"

#include <algorithm>

#include "platform/scene/Log.h"

namespace eng {
namespace {
struct Registry {
    std::vector<SceneInfo> raw;
    std::vector<SceneInfo> numbered;
    size_t numberedFrom = size_t(-1);
};
Registry& Reg() {
    // Built on first use, because registrations are static objects in other files and their order
    // of construction across files is not fixed.
    static Registry r;
    return r;
}
Engine* gCurrent = nullptr;
}  // namespace

SceneRegistration::SceneRegistration(std::string name, SceneBuildFn build, int number) {
    Reg().raw.push_back(SceneInfo{std::move(name), number, std::move(build)});
}

const std::vector<SceneInfo>& RegisteredScenes() {
    Registry& r = Reg();
    // numberedFrom is the count of registrations at the last numbering. Its start value matches no
    // real count, so the first call numbers the list. Pointers from FindScene lead into this list
    // and do not outlast a renumbering.
    if (r.numberedFrom != r.raw.size()) {
        r.numbered = r.raw;
        std::stable_sort(r.numbered.begin(), r.numbered.end(), [](auto& a, auto& b) {
            if ((a.number < 0) != (b.number < 0)) return a.number >= 0;
            if (a.number >= 0) return a.number < b.number;
            return a.name < b.name;
        });
        // Free numbers start after the highest explicit one and gaps stay open: explicit 0 and 4
        // make the unnumbered scenes 5, 6 and so on, in name order.
        int next = 0;
        for (auto& s : r.numbered) {
            if (s.number >= 0) {
                next = std::max(next, s.number + 1);
            } else {
                s.number = next++;
            }
        }
        r.numberedFrom = r.raw.size();
    }
    return r.numbered;
}

const SceneInfo* FindScene(std::string_view name) {
    for (auto& s : RegisteredScenes())
        if (s.name == name) return &s;
    return nullptr;
}

const SceneInfo* FindScene(int number) {
    for (auto& s : RegisteredScenes())
        if (s.number == number) return &s;
    return nullptr;
}

Object& SceneBuilder::root(std::string name) {
    return engine.CreateObject(std::move(name));
}

Engine::Engine() {
    gCurrent = this;
}

Engine::~Engine() {
    // The order matters: destroy hooks and destructors of objects may still use tasks and
    // services, so objects go first. Services go last, newest first, as a later one may rely on an
    // earlier one.
    UnloadScene();
    auto kept = std::move(keptRoots_);
    for (auto& r : kept) r->RunDestroyHooks();
    kept.clear();
    scheduler_.StopAll();
    while (!services_.empty()) services_.pop_back();
    // A newer engine may have taken this place already; it must stay current.
    if (gCurrent == this) gCurrent = nullptr;
}

Engine* Engine::Current() {
    return gCurrent;
}

Object& Engine::CreateObject(std::string name, Object* parent) {
    auto o = std::make_unique<Object>(*this, std::move(name));
    Object& ref = *o;
    o->parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(o));
    } else {
        sceneRoots_.push_back(std::move(o));
    }
    return ref;
}

Object& Engine::Instantiate(const Template& t, Object* parent) {
    Object& o = t(*this, parent);
    // Runs OnCreate for the waiting components before the caller gets the object; OnStart still
    // waits for RunStarts.
    FlushCreated();
    return o;
}

void Engine::Destroy(Object& o) {
    // The flag keeps an object from being queued twice when several callers destroy it in one
    // frame.
    if (o.queuedDestroy_) return;
    o.queuedDestroy_ = true;
    destroyQueue_.push_back(o.ref());
}

void Engine::KeepAcrossScenes(Object& root) {
    // Only a root can be in sceneRoots_, so a child is detached from its parent first. A root that
    // is already kept is not found below and stays where it is.
    if (root.parent_) root.SetParent(nullptr);
    for (auto it = sceneRoots_.begin(); it != sceneRoots_.end(); ++it)
        if (it->get() == &root) {
            keptRoots_.push_back(std::move(*it));
            sceneRoots_.erase(it);
            return;
        }
}

bool Engine::IsKeptAcrossScenes(const Object& root) const {
    return std::any_of(keptRoots_.begin(), keptRoots_.end(),
                       [&](auto& r) { return r.get() == &root; });
}

namespace {
Object* FindIn(const std::vector<std::unique_ptr<Object>>& list, std::string_view name,
               bool inactive) {
    for (auto& o : list) {
        // Skipping an inactive object skips its whole subtree, so an active child under a hidden
        // parent is not found either.
        if (!inactive && !o->activeSelf()) continue;
        if (o->name() == name) return o.get();
        if (Object* f = FindIn(o->children(), name, inactive)) return f;
    }
    return nullptr;
}
}  // namespace

Object* Engine::Find(std::string_view name) const {
    if (Object* o = FindIn(sceneRoots_, name, false)) return o;
    return FindIn(keptRoots_, name, false);
}

Object* Engine::FindIncludingInactive(std::string_view name) const {
    if (Object* o = FindIn(sceneRoots_, name, true)) return o;
    return FindIn(keptRoots_, name, true);
}

void Engine::LoadScene(std::string_view name) {
    if (!FindScene(name)) {
        log::Error("scene", "no scene named '" + std::string(name) + "'");
        return;
    }
    // Only the name is recorded, so a later request in the same frame replaces this one.
    pendingScene_ = std::string(name);
}

void Engine::LoadScene(int number) {
    if (const SceneInfo* s = FindScene(number)) {
        pendingScene_ = s->name;
    } else {
        log::Error("scene", "no scene number " + std::to_string(number));
    }
}

void Engine::ReloadScene() {
    if (!sceneName_.empty()) pendingScene_ = sceneName_;
}

void Engine::LoadSceneNow(std::string_view name) {
    const SceneInfo* s = FindScene(name);
    if (!s) {
        log::Error("scene", "no scene named '" + std::string(name) + "'");
        return;
    }
    // Drops an earlier request, which would otherwise replace this scene at the end of the frame.
    pendingScene_.clear();
    UnloadScene();
    BuildScene(*s);
}

void Engine::LoadSceneNow(std::string name, const SceneBuildFn& build) {
    pendingScene_.clear();
    UnloadScene();
    BuildScene(SceneInfo{std::move(name), -1, build});
}

void Engine::UnloadUnusedAssets() {
    RunHooks(Phase::UnloadUnusedAssets, 0);
}

void Engine::UnloadScene() {
    // Objects that a destroy hook creates land in the emptied sceneRoots_, not in the list being
    // walked. The hooks of every root run before the roots are freed, so a hook can still reach
    // objects under another root.
    auto roots = std::move(sceneRoots_);
    sceneRoots_.clear();
    for (auto& r : roots) r->RunDestroyHooks();
    roots.clear();
}

void Engine::BuildScene(const SceneInfo& s) {
    // Set before the build, so the builder and the OnCreate hooks already see the new scene's name
    // and number.
    sceneName_ = s.name;
    sceneNumber_ = s.number;
    SceneBuilder b{*this};
    s.build(b);
    FlushCreated();
    RunHooks(Phase::AfterSceneLoad, 0);
}

std::vector<std::unique_ptr<Object>>* Engine::RootListOf(const Object& o) {
    if (o.parent_) return &o.parent_->children_;
    for (auto* list : {&sceneRoots_, &keptRoots_})
        for (auto& r : *list)
            if (r.get() == &o) return list;
    return nullptr;
}

void Engine::DetachForReparent(Object& o, std::unique_ptr<Object>& out) {
    auto* list = RootListOf(o);
    if (!list) return;
    for (auto it = list->begin(); it != list->end(); ++it)
        if (it->get() == &o) {
            out = std::move(*it);
            list->erase(it);
            return;
        }
}

void Engine::NoteNewComponent(Component& c) {
    // The raw component pointer is followed only while the owner's reference still resolves.
    toCreate_.push_back({c.object().ref(), &c});
}

void Engine::FlushCreated() {
    // OnCreate may add further components; they gather in toCreate_ and the next pass creates them
    // within the same flush.
    while (!toCreate_.empty()) {
        auto batch = std::move(toCreate_);
        toCreate_.clear();
        for (auto& p : batch) {
            if (!p.owner.get() || p.c->created_ || p.c->destroyed_) continue;
            p.c->created_ = true;
            p.c->OnCreate();
            toStart_.push_back(p);
        }
    }
}

void Engine::RunStarts() {
    if (toStart_.empty()) return;
    // Components on hidden objects wait here, often for many frames: they are moved down in
    // place, not copied (no handle copies, no new list every frame).
    auto batch = std::move(toStart_);
    toStart_.clear();
    size_t waiting = 0;
    for (size_t i = 0; i < batch.size(); ++i) {
        Pending& p = batch[i];
        Object* o = p.owner.get();
        if (!o || p.c->destroyed_ || p.c->started_) continue;
        if (!p.c->enabled || !o->activeInHierarchy()) {
            // For hidden A, ready B and hidden C, C moves from slot 2 to slot 1 and waiting ends
            // at 2. The test avoids moving an entry onto itself.
            if (waiting != i) batch[waiting] = std::move(p);
            ++waiting;
            continue;
        }
        p.c->started_ = true;
        p.c->OnStart();
    }
    batch.resize(waiting);
    // What the starts added comes after the ones still waiting, as before.
    for (Pending& p : toStart_) batch.push_back(std::move(p));
    toStart_ = std::move(batch);
}

template <bool Late>
void Engine::Walk(Object& o) {
    if (!o.activeSelf() || o.destroyed()) return;
    auto& comps = o.components();
    // By index with the size read each time, since a callback may add components and make the
    // vector reallocate. The children below are walked the same way.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        // Added, made or shown during this frame: it starts, then updates, next frame.
        if (!c.enabled || !c.started_) continue;
        if constexpr (Late) {
            c.OnLateUpdate();
        } else {
            c.OnUpdate();
        }
    }
    auto& kids = o.children();
    for (size_t i = 0; i < kids.size(); ++i) Walk<Late>(*kids[i]);
}

int Engine::AddHook(Phase phase, std::function<void(float)> fn) {
    hooks_.push_back({nextHook_, phase, std::move(fn)});
    return nextHook_++;
}

void Engine::RemoveHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(Phase p, float arg) {
    for (size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].phase == p) {
            auto fn = hooks_[i].fn;  // a hook may add or remove hooks
            fn(arg);
        }
}

void Engine::ApplyDestroyQueue() {
    // Objects that destroy hooks queue in turn are handled in the same frame by another pass.
    while (!destroyQueue_.empty()) {
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : batch) {
            Object* o = ref.get();
            // The object may be gone already, for example with a parent destroyed earlier in the
            // batch.
            if (!o) continue;
            o->RunDestroyHooks();
            std::unique_ptr<Object> doomed;
            // The hooks ran with the object still in the tree; now it is unlinked, then freed when
            // doomed goes out of scope.
            DetachForReparent(*o, doomed);
        }
    }
}

namespace {
// Most fixed steps one frame runs; a longer frame slows the game clock (see Frame).
constexpr int kMaxFixedSteps = 3;
}  // namespace

void Engine::Frame(float realSeconds) {
    // A negative length counts as 0 and a long one as at most 0.25 s.
    unscaledDelta_ = paused_ ? 0.0f : std::clamp(realSeconds, 0.0f, 0.25f);
    deltaTime_ = unscaledDelta_ * std::max(0.0f, timeScale);
    // A long frame (a hitch, a slow machine) may not buy more than kMaxFixedSteps physics
    // steps: each step then costs more time than it simulates and the game never catches up.
    // The game clock gives up the rest, so game time and physics stay in step; without any
    // fixed-step work there is nothing to fall behind and the clock runs true.
    if (std::any_of(hooks_.begin(), hooks_.end(),
                    [](const Hook& h) { return h.phase == Phase::FixedStep; })) {
        // Three steps make 0.06 s. With 0.015 s left over from before, a 0.25 s frame advances the
        // clock by only 0.045 s, which is exactly three steps.
        const double room = kMaxFixedSteps * double(kFixedStep) - fixedAccum_;
        deltaTime_ = float(std::min(double(deltaTime_), std::max(0.0, room)));
    }
    time_ += deltaTime_;
    unscaledTime_ += unscaledDelta_;
    ++frame_;
    // Set before any hook of this frame runs, so a task started in one parks with this frame's
    // number and time.
    scheduler_.SetClock(time_, frame_);
    FlushCreated();

    fixedAccum_ += deltaTime_;
    int steps = 0;
    // The small tolerance lets a sum that rounding left just under a full step still count. Such a
    // step can leave the remainder slightly below zero, which the clamp after the loop corrects.
    while (fixedAccum_ >= kFixedStep - 1e-6 && steps < kMaxFixedSteps) {
        RunHooks(Phase::FixedStep, kFixedStep);
        fixedAccum_ -= kFixedStep;
        ++steps;
    }
    fixedAccum_ = std::max(0.0, fixedAccum_);

    RunHooks(Phase::Input, deltaTime_);
    // Runs before the walk, so a component that starts here also gets its first OnUpdate in this
    // frame.
    RunStarts();
    for (size_t i = 0; i < sceneRoots_.size(); ++i) Walk<false>(*sceneRoots_[i]);
    for (size_t i = 0; i < keptRoots_.size(); ++i) Walk<false>(*keptRoots_[i]);
    scheduler_.ResumeDue();
    for (size_t i = 0; i < sceneRoots_.size(); ++i) Walk<true>(*sceneRoots_[i]);
    for (size_t i = 0; i < keptRoots_.size(); ++i) Walk<true>(*keptRoots_[i]);
    RunHooks(Phase::Tweens, deltaTime_);
    // Comes before drawing, so an object destroyed during this frame's updates is no longer drawn.
    ApplyDestroyQueue();
    RunHooks(Phase::Draw, deltaTime_);

    if (!pendingScene_.empty()) {
        // Taken out before the load, so a LoadScene call made while the new scene is being built
        // stays pending for the next frame.
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        if (const SceneInfo* s = FindScene(name)) {
            UnloadScene();
            BuildScene(*s);
        }
    }
    input_.EndFrame();
}

}  // namespace eng
