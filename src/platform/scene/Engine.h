#pragma once
// The engine: the object tree, scenes, the game clock and the frame loop.
//
// One frame (Engine::Frame):
//   clock advance -> fixed physics steps of 1/50 s (each with its contact notifications)
//   -> input -> OnStart of new components, then every OnUpdate -> frame-task resumptions
//   -> every OnLateUpdate -> tweens -> end-of-frame destruction -> drawing
//   -> a pending scene load.
// Services plug into the phases through AddHook; the engine knows none of them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/scene/FrameTask.h"
#include "platform/scene/Input.h"
#include "platform/scene/Object.h"
#include "platform/scene/Random.h"

namespace eng {

class Engine;

// Builds a scene's objects. Scenes register one at the end of their file:
//   static const SceneRegistration reg{"Group", [](SceneBuilder& b) { ... }};
struct SceneBuilder {
    Engine& engine;
    Object& root(std::string name);
};
using SceneBuildFn = std::function<void(SceneBuilder&)>;

struct SceneRegistration {
    // number: 0 for the home scene; -1 lets the registry give the next free number.
    SceneRegistration(std::string name, SceneBuildFn build, int number = -1);
};

struct SceneInfo {
    std::string name;
    int number;
    SceneBuildFn build;
};
// All registered scenes, numbered (explicit numbers first, the rest by name).
const std::vector<SceneInfo>& RegisteredScenes();
const SceneInfo* FindScene(std::string_view name);
const SceneInfo* FindScene(int number);

// A template: a function that builds an object tree under `parent` (null: a root) and returns
// its top object.
using Template = std::function<Object&(Engine&, Object* parent)>;

// A per-engine service (physics world, tweens, mixer, draw layers...): made on first use with
// T(Engine&), destroyed after every object, in reverse order of creation.
struct Service {
    virtual ~Service() = default;
};

enum class Phase { FixedStep, Input, Tweens, Draw, AfterSceneLoad, UnloadUnusedAssets };

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process (the latest one made). Game code reaches persistent objects
    // by name through it only where the design names them.
    static Engine* Current();

    // ---- objects ----
    Object& CreateObject(std::string name, Object* parent = nullptr);
    Object& Instantiate(const Template& t, Object* parent = nullptr);
    void Destroy(Object& o);
    // Moves a root object to the list that survives scene loads.
    void KeepAcrossScenes(Object& root);
    bool IsKeptAcrossScenes(const Object& root) const;
    // First active object with this name, scene objects first, then kept ones.
    Object* Find(std::string_view name) const;
    // Same, inactive objects included.
    Object* FindIncludingInactive(std::string_view name) const;
    const std::vector<std::unique_ptr<Object>>& sceneRoots() const { return sceneRoots_; }
    const std::vector<std::unique_ptr<Object>>& keptRoots() const { return keptRoots_; }
    // Visits every root, kept ones after the scene's, in tree order.
    template <class F>
    void ForEachRoot(F&& f) const {
        for (auto& r : sceneRoots_) f(*r);
        for (auto& r : keptRoots_) f(*r);
    }

    // ---- scenes (loads happen at the end of the frame) ----
    void LoadScene(std::string_view name);
    void LoadScene(int number);
    void ReloadScene();
    // Builds a scene at once (start-up and tests); the current one is unloaded first.
    void LoadSceneNow(std::string_view name);
    // Same, for a builder that is not registered (tests, tools); it cannot be reloaded.
    void LoadSceneNow(std::string name, const SceneBuildFn& build);
    const std::string& sceneName() const { return sceneName_; }
    int sceneNumber() const { return sceneNumber_; }
    bool sceneLoadPending() const { return !pendingScene_.empty(); }
    // The scene that loads at the end of this frame (empty when none).
    const std::string& pendingSceneName() const { return pendingScene_; }
    // Frees what nothing uses any more (registered through Phase::UnloadUnusedAssets).
    void UnloadUnusedAssets();

    // ---- time ----
    double time() const { return time_; }  // game clock, frame start
    double unscaledTime() const { return unscaledTime_; }
    float deltaTime() const { return deltaTime_; }  // scaled length of the last frame
    float unscaledDeltaTime() const { return unscaledDelta_; }
    uint64_t frameCount() const { return frame_; }
    float timeScale = 1.0f;
    int targetFrameRate = 60;
    // Held while the app is out of focus or minimised: frames still run (input, updates,
    // drawing) but take no time, so the game clock, frame-task waits, tweens and physics stand
    // still and go on from where they were. The backends set it (see AppFocus.h).
    void SetPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    static constexpr float kFixedStep = 1.0f / 50.0f;

    template <class T>
    T& service() {
        if (T* t = findService<T>()) return *t;
        auto p = std::make_unique<T>(*this);
        T& ref = *p;
        services_.push_back({std::type_index(typeid(T)), std::move(p)});
        return ref;
    }
    template <class T>
    T* findService() const {
        for (auto& s : services_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.ptr.get());
        return nullptr;
    }

    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    Input& input() { return input_; }

    // ---- frame ----
    // Runs one frame whose real length was `realSeconds`.
    void Frame(float realSeconds);
    int AddHook(Phase phase, std::function<void(float)> fn);
    void RemoveHook(int id);
    void Quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

private:
    void RunHooks(Phase p, float arg);
    void FlushCreated();
    void RunStarts();
    template <bool Late>
    static void Walk(Object& o);
    void ApplyDestroyQueue();
    void UnloadScene();
    void BuildScene(const SceneInfo& s);
    std::vector<std::unique_ptr<Object>>* RootListOf(const Object& o);

    friend class Object;
    void NoteNewComponent(Component& c);
    void DetachForReparent(Object& o, std::unique_ptr<Object>& out);

    std::vector<std::unique_ptr<Object>> sceneRoots_, keptRoots_;
    std::vector<ObjRef> destroyQueue_;
    struct Pending {
        ObjRef owner;
        Component* c;
    };
    std::vector<Pending> toCreate_, toStart_;
    std::string sceneName_;
    int sceneNumber_ = -1;
    std::string pendingScene_;

    struct Hook {
        int id;
        Phase phase;
        std::function<void(float)> fn;
    };
    std::vector<Hook> hooks_;
    struct ServiceEntry {
        std::type_index type;
        std::unique_ptr<Service> ptr;
    };
    std::vector<ServiceEntry> services_;
    int nextHook_ = 1;

    Scheduler scheduler_;
    Input input_;
    Random random_;
    double time_ = 0, unscaledTime_ = 0, fixedAccum_ = 0;
    float deltaTime_ = 0, unscaledDelta_ = 0;
    uint64_t frame_ = 0;
    bool quit_ = false;
    bool paused_ = false;
};

}  // namespace eng
