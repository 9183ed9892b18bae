/*
 * Builds an engine from the options and carries out one job with it: a save transfer, the autoplay
 * bot, a driver script or a plain run of frames. RunApp prepares the data folder and the engine,
 * then hands over to a headless or a windowed runner. Each runner wraps one frame of the game in a
 * callable that StartGame, the bot, the driver and the plain loop share, so they all step the game
 * alike. Failures come back as exit statuses, with 3 kept here for a scene that did not load.
 */
#include "app/run.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "app/autoplay_run.h"
#include "game/services/slow_assets.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/driver/driver.h"
#include "platform/prefs/data_folder_lock.h"
#include "platform/prefs/save_transfer.h"
#include "platform/window/window.h"

namespace {

std::filesystem::path DataDir(const AppOptions& o) {
    return o.dataDir.empty() ? tl::Settings::defaultDataDir() : std::filesystem::path(o.dataDir);
}

// The script's text, or false and why not.
bool ReadScript(const std::string& file, std::string& text, std::string& why) {
    // Standard input is read to its end before the script starts, so commands typed there do not
    // run one by one.
    if (file == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), {});
        return true;
    }
    std::error_code ec;
    // Checked first because on some systems a folder opens like a file and fails only when read.
    // With ec the call does not throw; a missing file gives false and is caught by the open below.
    if (std::filesystem::is_directory(file, ec)) {
        why = "it is a folder";
        return false;
    }
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            why = "cannot open it";
            return false;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        text = ss.str();
        // Only the file's own state counts. Copying an empty file sets the fail bit on ss, yet an
        // empty script is a valid one.
        if (in.bad()) why = "a read failed";
    } catch (const std::exception& e) {
        why = e.what();
    }
    // The caller must pass why in empty, since any text left in it reads as a failure.
    return why.empty();
}

// Loads the first scene and runs its first frame; false after a load error.
bool StartGame(tl::Engine& engine, const AppOptions& o, const std::function<float()>& frame) {
    // A window has the splash's seconds to make them in; a headless run (tests, the
    // bot) would only wait for them at exit.
    if (!engine.config().headless) PrefetchSlowAssets(engine);
    try {
        // Loaded even when --scene names the first scene, so the build order is there in both
        // cases.
        engine.scenes.loadBuildOrder();
        std::string first = o.scene;
        if (first.empty()) {
            if (engine.scenes.buildOrder().empty()) throw tl::LoadError("build order is empty");
            first = engine.scenes.buildOrder()[0];
        }
        engine.scenes.loadNow(first);
    } catch (const tl::LoadError& e) {
        engine.log().error(e.what());
        std::cerr << "tightline: " << e.what() << "\n";
        return false;
    }
    frame();
    return true;
}

// Polled after frames, for scene loads that fail while the game is running: StartGame catches just
// those thrown by its own load. Returns 0 when there is no error, so callers can test the result
// as a condition.
int LoadFailed(tl::Engine& engine) {
    if (engine.scenes.loadError().empty()) return 0;
    std::cerr << "tightline: " << engine.scenes.loadError() << "\n";
    return 3;
}

// Runs the options' script through the driver; its exit status, or 3 after a
// scene that failed to load.
int RunScript(tl::Engine& engine, const AppOptions& o, tl::Driver::Hooks hooks) {
    std::string text, why;
    if (!ReadScript(o.script, text, why)) {
        std::cerr << "tightline: cannot read script " << o.script << ": " << why << "\n";
        return 2;
    }
    tl::Driver driver(engine, std::move(hooks), std::cout, std::cerr);
    int status = driver.run(text);
    // A failing script keeps its own status, and a load error is then not looked up or printed.
    if (status == 0 && LoadFailed(engine)) return 3;
    return status;
}

int RunHeadless(tl::Engine& engine, const AppOptions& o) {
    // Steps by the configured frame time, not the clock, so a headless run goes as fast as the
    // machine allows.
    auto frame = [&engine] {
        engine.frame(engine.config().frameDt);
        return engine.config().frameDt;
    };
    if (!StartGame(engine, o, frame)) return 3;
    if (o.autoplay) return RunAutoplay(engine, o, frame);
    // The two empty hooks are the screenshot and the pixel ratio, which need a window.
    if (!o.script.empty()) return RunScript(engine, o, {frame, {}, {}});
    // Without --frames this is 600 frames, ten seconds of game time at the default 1/60. The frame
    // StartGame ran comes on top, so --frames 10 makes eleven in all.
    int frames = o.frames >= 0 ? o.frames : 600;
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
        frame();
        if (int rc = LoadFailed(engine)) return rc;
    }
    return 0;
}

int RunWindow(tl::Engine& engine, const AppOptions& o) {
    std::string error;
    // The window is built on the engine and owned here, so it is gone before RunApp destroys the
    // engine.
    auto window = tl::Window::Create(engine, error);
    if (!window) {
        std::cerr << "tightline: " << error << "\n";
        return 1;
    }
    engine.service<tl::Audio>().useDevice();
    auto frame = [&] {
        window->pump();
        float dt = window->frameDelta();
        // A given --frame-dt replaces the measured time, so each frame advances the game equally
        // however long it took to draw.
        if (o.frameDtGiven) dt = engine.config().frameDt;
        engine.frame(dt);
        window->present();
        return dt;
    };
    if (!StartGame(engine, o, frame)) return 3;
    if (o.autoplay) return RunAutoplay(engine, o, frame);
    if (!o.script.empty())
        return RunScript(engine, o,
                         {frame, [&](const std::string& f) { return window->screenshot(f); },
                          [&] { return window->pixelsPerPoint(); }});
    int frames = 0;
    while (!engine.quitRequested()) {
        frame();
        ++frames;
        if (int rc = LoadFailed(engine)) return rc;
        if (o.frames >= 0 && frames >= o.frames) break;
    }
    // Reached when a quit ends the loop early as well as after the last counted frame. Autoplay
    // and script runs have returned by now, so --screenshot has no effect on them.
    if (!o.screenshot.empty() && !window->screenshot(o.screenshot)) {
        std::cerr << "tightline: could not write " << o.screenshot << "\n";
        return 1;
    }
    return 0;
}

int TransferSave(tl::Engine& engine, const AppOptions& o) {
    std::string error;
    // RunApp comes here with exactly one of the two paths set, so an empty exportSave means an
    // import.
    bool ok = o.exportSave.empty() ? tl::ImportSave(engine.prefs, o.importSave, error)
                                   : tl::ExportSave(engine.prefs, o.exportSave, error);
    if (!ok) {
        std::cerr << "tightline: " << error << "\n";
        return 1;
    }
    std::cout << (o.exportSave.empty() ? "imported " + o.importSave : "exported " + o.exportSave)
              << "\n";
    return 0;
}

// Takes the data folder for this process; false, with the reason on stderr, when
// another copy of the game is using it.
bool LockDataFolder(tl::DataFolderLock& lock, const std::filesystem::path& folder) {
    std::string detail;
    switch (lock.acquire(folder, detail)) {
        case tl::DataFolderLock::Result::Held:
            return true;
        case tl::DataFolderLock::Result::InUse:
            std::cerr << "tightline: the data folder " << folder.string()
                      << " is in use by another copy of the game"
                      << (detail.empty() ? "" : " (" + detail + ")")
                      << "; only one copy may use a data folder at a time\n";
            return false;
        // Failing to lock is not taken as proof of another copy, so the game warns and starts
        // anyway.
        case tl::DataFolderLock::Result::Unavailable:
            break;
    }
    // Nothing can guard the folder; the store will say whether it can save at all.
    std::cerr << "tightline: cannot lock the data folder (" << detail << "); going on\n";
    return true;
}

}  // namespace

int RunApp(const AppOptions& o) {
    tl::EngineConfig config;
    config.headless = o.headless;
    config.frameDt = o.frameDt;
    config.seed = o.seed;
    config.dataDir = DataDir(o);
    config.settingArgs = o.settings;
    // Left alone when not given, so the config keeps its own default.
    if (!o.assetsDir.empty()) config.assetsDir = o.assetsDir;
    config.readUserSettings = true;
    std::error_code ec;
    // Comes before the lock and the log, which both use this folder. With ec a failure does not
    // throw here.
    std::filesystem::create_directories(config.dataDir, ec);
    tl::DataFolderLock lock;  // outlives the engine, whose store writes the folder
    if (!LockDataFolder(lock, config.dataDir)) return 1;
    // Opened after the lock is settled, so a second copy that is turned away leaves the first
    // one's log untouched.
    tl::Log::main().openFile(config.dataDir / "tightline.log");
    tl::Engine engine(config);
    if (!o.exportSave.empty() || !o.importSave.empty()) return TransferSave(engine, o);
    int rc = o.headless ? RunHeadless(engine, o) : RunWindow(engine, o);
    // rc is held back so that progress is flushed after failed runs too, while the engine still
    // exists.
    engine.prefs.flush();
    return rc;
}
