// Loads the real gameplay scene headless with a chosen save, and reads the level
// manager it made.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/level/game_manager.h"
#include "game/state/game_constants.h"
#include "game/state/prefs_keys.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

// A frame time that floats hold exactly, so clock values land where a test puts them.
inline tl::EngineConfig LevelConfig() {
    tl::EngineConfig c;
    c.frameDt = 1.0f / 64.0f;
    return c;
}

struct LevelTest : ::testing::Test {
    tl::Engine engine{LevelConfig()};

    void SetUp() override {
        GameConstants::ResetForTests();
        GameManager::time = 0;
        tl::Log::main().setStderr(false);
        tl::Log::main().clearCaptured();
        engine.scenes.loadBuildOrder();
    }
    void TearDown() override { tl::Log::main().setStderr(true); }

    float dt() const { return engine.config().frameDt; }

    // Writes the save as the menu would, loads "GamePlay" and runs its first frame
    // (set-up done, no clock step yet).
    GameManager& play(int mode, int level, int rod = 0) {
        engine.prefs.setInt(Keys::Mode, mode);
        if (mode >= 1 && mode <= 5)
            engine.prefs.setInt(Keys::LevelOfMode[static_cast<size_t>(mode - 1)], level);
        engine.prefs.setInt(Keys::SelectRod, rod);
        return load();
    }

    GameManager& load() {
        engine.scenes.loadNow("GamePlay");
        engine.frames(1);
        GameManager* gm = GameManager::instance.get();
        if (!gm) throw std::runtime_error("no level manager after loading GamePlay");
        return *gm;
    }

    std::string sceneName() const {
        const tl::Scene* s = engine.scenes.activeScene();
        return s ? s->name() : "";
    }

    static bool active(const tl::Ref<tl::GameObject>& o) { return o && o->activeInHierarchy(); }
    static bool active(const GameManager::ObjectList& list, size_t i) {
        return i < list.size() && active(list[i]);
    }

    // Lines of the captured log that are exactly this information (or error) line.
    // A hint arrow switched on by the game; it shows once its panel (if any) does.
    static bool shown(const GameManager::ObjectList& list, size_t i) {
        return i < list.size() && list[i] && list[i]->activeSelf();
    }

    static int logCount(const std::string& text, bool error = false) {
        const std::string want = (error ? "[error] " : "[info] ") + text;
        int n = 0;
        for (const std::string& line : tl::Log::main().captured())
            if (line == want) ++n;
        return n;
    }
    static bool logged(const std::string& text, bool error = false) {
        return logCount(text, error) > 0;
    }
};
