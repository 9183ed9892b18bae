// A menu scene loaded from assets, as the game opens it, for tests that press its
// buttons and read its saved keys.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/menu/custom_achivements.h"
#include "game/menu/menu_manager.h"
#include "game/menu/store_manager_handler.h"
#include "game/menu/store_script_handler.h"
#include "game/state/game_constants.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"

template <class T>
T* FindComponent(tl::Engine& engine, const char* cls, int index = 0) {
    return dynamic_cast<T*>(engine.findComponent(cls, index));
}

class MenuScene : public ::testing::Test {
protected:
    void SetUp() override {
        GameConstants::ResetForTests();
        engine = std::make_unique<tl::Engine>(config());
        engine->scenes.loadBuildOrder();
        engine->log().clearCaptured();
    }

    virtual tl::EngineConfig config() { return {}; }

    // Loads the menu with whatever the store holds now and runs its first frame.
    MenuManager& open(const std::string& scene = "Menu") {
        engine->scenes.loadNow(scene);
        engine->frames(1);
        return menu();
    }
    MenuManager& menu() {
        auto* m = FindComponent<MenuManager>(*engine, "MenuManager");
        EXPECT_NE(m, nullptr);
        return *m;
    }
    tl::GameObject& object(const std::string& path) {
        tl::GameObject* go = engine->scenes.activeScene()->find(path);
        if (!go) ADD_FAILURE() << "no object " << path;
        return *go;
    }
    // Presses a button of the scene as a finger would; false when it refuses.
    bool click(const std::string& path) {
        auto* b = object(path).GetComponent<tl::Button>();
        return b && b->gameObject().activeInHierarchy() && b->pointerDown(1) &&
               b->pointerUp(1, true);
    }
    bool active(const std::string& path) { return object(path).activeInHierarchy(); }
    tl::PrefsStore& prefs() { return engine->prefs; }
    bool logged(const std::string& line) { return engine->log().capturedContains(line); }

    std::unique_ptr<tl::Engine> engine;
};
