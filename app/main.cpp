// The game's entry point: reads the flags, starts storage, opens the window (or runs
// headless) and runs scene 0.
//
//   fangame [--data-dir DIR] [--settings FILE] [--scene NAME] [--frames N] [--headless]
//           [--screenshot PATH [--screenshot-after N]]
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/pack/LocalCloud.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/SdlApp.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Settings.h"
#include "platform/system/Startup.h"

namespace {

// Parses the command line in two steps: eng::ParseStartupFlags goes first, and the arguments it
// leaves in otherArgs are read into a Flags. Bad flags, help and an unknown scene all end the
// program before storage is started. Run then builds a headless or a windowed app that is gone
// again when it returns, which lets main save the preferences after it. The exit code is 2 for bad
// usage, 1 when the window does not open, 0 for help or a headless run, and otherwise what the
// windowed app returns.
struct Flags {
    std::string screenshot;
    int screenshotAfter = 1;
    // 0 means no limit: the headless loop then goes on until the engine asks to quit.
    int frames = 0;
    bool headless = false;
    std::string scene;
    bool help = false;
};

const char* const kUsage =
    "usage: fangame [--data-dir DIR] [--settings FILE] [--scene NAME] [--frames N]\n"
    "               [--headless] [--screenshot PATH [--screenshot-after N]]\n";

// from_chars stops at the first character it can't use, so the end check is what refuses "12x".
// Empty text and numbers too big for an int come back as an error code; "-3" parses and is refused
// by the sign check, while "0" passes.
std::optional<int> ParseCount(std::string_view s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < 0) return std::nullopt;
    return v;
}

// Reads our flags ("--flag value" or "--flag=value"); returns an error text or "".
std::string ParseFlags(const std::vector<std::string>& args, Flags& f) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        // Only names starting with "--" are split, and at the first '=': "--scene=a=b" gives the
        // name "--scene" and the value "a=b".
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        // Moves i past the value it takes, so the loop doesn't read that value as a flag. The next
        // argument is taken whatever it looks like.
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        if (name == "--headless") {
            f.headless = true;
        } else if (name == "--help" || name == "-h") {
            f.help = true;
        } else if (name == "--screenshot" || name == "--scene") {
            // An empty value is refused because an empty string in Flags stands for "not given".
            if (!takeValue() || value.empty()) return name + " needs a value";
            (name == "--scene" ? f.scene : f.screenshot) = value;
        } else if (name == "--screenshot-after" || name == "--frames") {
            if (!takeValue()) return name + " needs a number";
            auto n = ParseCount(value);
            if (!n) return name + " needs a whole number, not '" + value + "'";
            (name == "--frames" ? f.frames : f.screenshotAfter) = *n;
        } else {
            // args[i] is quoted rather than name, which has lost any "=value" part by now.
            return "unknown argument '" + args[i] + "'";
        }
    }
    // Checked after the loop, so the order of the two flags doesn't matter.
    if (f.headless && !f.screenshot.empty()) return "--screenshot needs a window, not --headless";
    if (f.screenshotAfter < 1) f.screenshotAfter = 1;
    return "";
}

// The first run makes the local cloud (content, versions, feeds) on workers while the home
// shows its progress; later runs reuse it.
void StartLocalCloud(eng::Engine& engine) {
    engine.service<contentpack::LocalCloudBuild>().Start(eng::CurrentSettings());
}

int Run(const Flags& flags, const eng::SceneInfo& scene) {
    if (flags.headless) {
        eng::HeadlessApp app;
        StartLocalCloud(app.engine());
        app.Start(scene.name);
        while (!app.engine().quitRequested() &&
               (flags.frames == 0 || app.framesRun() < flags.frames))
            app.Frames(1);
        return 0;
    }

    // Declared before the app that refers to it, so it is destroyed after the app.
    eng::Engine engine;
    eng::SdlApp app(engine);
    eng::WindowOptions options;
    options.screenshotPath = flags.screenshot;
    options.screenshotAfter = flags.screenshotAfter;
    options.maxFrames = flags.frames;
    // A window that fails to open returns here, before the content build or the scene has started.
    if (!app.Open(options)) return 1;
    StartLocalCloud(engine);
    engine.LoadSceneNow(scene.name);
    return app.Run();
}

}  // namespace

int main(int argc, char** argv) {
    eng::StartupPaths paths = eng::ParseStartupFlags(argc, argv);
    if (!paths.error.empty()) {
        std::fprintf(stderr, "fangame: %s\n%s", paths.error.c_str(), kUsage);
        return 2;
    }
    Flags flags;
    if (std::string err = ParseFlags(paths.otherArgs, flags); !err.empty()) {
        std::fprintf(stderr, "fangame: %s\n%s", err.c_str(), kUsage);
        return 2;
    }
    if (flags.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const eng::SceneInfo* scene =
        flags.scene.empty() ? eng::FindScene(0) : eng::FindScene(flags.scene);
    if (!scene) {
        std::fprintf(stderr, "fangame: no scene %s\n",
                     flags.scene.empty() ? "number 0" : ("named '" + flags.scene + "'").c_str());
        return 2;
    }
    eng::StartStorage(paths);
    const int code = Run(flags, *scene);
    // Last, once every object's destroy hook has run: nothing written is left unsaved, with a
    // window or without.
    if (eng::Preferences::Default().isOpen()) eng::Preferences::Default().Save();
    return code;
}
