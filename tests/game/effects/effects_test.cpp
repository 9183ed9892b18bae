// The water and ambience effects, each on its own object, one frame of 0.02 s at a time.
#include <gtest/gtest.h>

#include <cmath>

#include "game/effects/bubble_generate.h"
#include "game/effects/enable_and_disable_object.h"
#include "game/effects/music_script.h"
#include "game/effects/ripple_script.h"
#include "game/effects/splash_sound_script.h"
#include "game/effects/title_fade.h"
#include "game/effects/wave_uv_shifter.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace {

// Runs each effect in an engine with a fixed step of 0.02 s, so 50 frames make one second and
// frame counts can stand for durations. A test adds the component, sets its public fields, steps
// the engine and reads the scale, colour, volume or child count that results. Objects that remove
// themselves are watched through tl::Ref, which turns false once they are gone; a raw pointer must
// not be used after that.
constexpr float kDt = 0.02f;

tl::EngineConfig Config() {
    tl::EngineConfig c;
    c.frameDt = kDt;
    return c;
}

class Effects : public ::testing::Test {
protected:
    tl::Engine engine{Config()};
};

TEST_F(Effects, RippleLifetimesAndFinalScales) {
    struct Case {
        bool slow, small;
        // The end scale is 0.01 plus growth rate times life: a slow ripple grows 0.5 a second for
        // 2 s and reaches 1.01, and a small slow one stops after 1 s at 0.51.
        float life, endScale;
    } cases[] = {
        {false, false, 1, 1.01f},
        {true, false, 2, 1.01f},
        {false, true, 0.5f, 0.51f},
        {true, true, 1, 0.51f},
    };
    for (const auto& c : cases) {
        tl::GameObject* go = engine.Instantiate(engine.templates.get("Ripple"));
        tl::Ref<tl::GameObject> ring = go;
        auto* r = go->GetComponent<rippleScript>();
        r->slow = c.slow;
        r->small = c.small;
        int frames = 0;
        float lastScale = 0, lastFade = 1;
        while (ring && frames < 500) {
            // Scale and fade are read before each step because the object may be gone after it.
            // The last readings are therefore one step short, which the check on the end scale
            // adds back.
            lastScale = go->transform().localScale().x;
            lastFade = r->fade;
            engine.frames(1);
            ++frames;
        }
        // Float steps may leave the fade a hair above 0 on the due frame: one more frame.
        const float rate = c.slow ? 0.5f : 1.0f;
        const float lived = frames * kDt;
        EXPECT_NEAR(lived, c.life, kDt + 1e-4f) << c.slow << c.small;
        EXPECT_NEAR(lastScale + rate * kDt, c.endScale, rate * kDt + 1e-4f) << c.slow << c.small;
        EXPECT_LE(lastFade, rate * kDt + 1e-4f);
    }
}

TEST_F(Effects, RippleFadesItsMaterialWhite) {
    tl::GameObject* go = engine.Instantiate(engine.templates.get("Ripple"));
    go->GetComponent<rippleScript>()->slow = true;
    engine.frames(25);
    const tl::Color c = go->GetComponent<tl::MeshRenderer>()->material().color;
    EXPECT_EQ(tl::Vec3(c), tl::Vec3(1, 1, 1));
    // After 25 frames at half speed the fade has dropped by 0.25 to 0.75, and the scale has grown
    // by the same amount to 0.26.
    EXPECT_NEAR(c.a, 1 - 25 * 0.5f * kDt, 1e-4f);
    EXPECT_NEAR(go->transform().localScale().y, 0.01f + 25 * 0.5f * kDt, 1e-4f);
}

TEST_F(Effects, SplashPlaysFromItsOwnListAndLeavesAfterThreeSeconds) {
    auto* backend = engine.service<tl::Audio>().nullBackend();
    for (bool in : {true, false}) {
        for (int i = 0; i < 6; ++i) {
            // Clearing the record first means that the one entry found later belongs to this
            // splash.
            backend->clearStarted();
            tl::GameObject* go = engine.Instantiate(engine.templates.get("SplashSound"));
            tl::Ref<tl::GameObject> splash = go;
            go->GetComponent<SplashSoundScript>()->splashin = in;
            engine.frames(1);
            ASSERT_EQ(backend->started().size(), 1u);
            const std::string& clip = backend->started()[0].clip;
            // Only the start of the name is compared, so any variant passes as long as it comes
            // from the right list.
            EXPECT_EQ(clip.rfind(in ? "clip:splashIn" : "clip:splashOut", 0), 0u) << clip;
            // With the first frame this makes 149 frames, or 2.98 s; the next four bring it to
            // 3.06 s, past the limit.
            engine.frames(148);
            EXPECT_TRUE(splash) << "still there before 3 s";
            engine.frames(4);
            EXPECT_FALSE(splash);
        }
    }
}

class Music : public Effects {
protected:
    MusicScript* make(bool play) {
        tl::GameObject* go = engine.CreateObject("Music");
        source = go->AddComponent<tl::AudioSource>();
        auto* m = go->AddComponent<MusicScript>();
        // Set before any frame runs, so the script starts with the chosen state and not with its
        // default.
        m->playMusic = play;
        return m;
    }
    tl::AudioSource* source = nullptr;
};

TEST_F(Music, SilentFromTheStartThenFadesInOverFiveSeconds) {
    MusicScript* m = make(false);
    engine.frames(100);
    EXPECT_EQ(m->musicScale, 0);
    EXPECT_EQ(source->volume, 0);
    m->playMusic = true;
    // 125 frames are 2.5 s, half of the fade, so the volume is half of 0.2.
    engine.frames(125);
    EXPECT_NEAR(source->volume, 0.1f, 1e-3f);
    engine.frames(125);
    EXPECT_NEAR(source->volume, 0.2f, 1e-4f);
    engine.frames(200);
    EXPECT_EQ(source->volume, 0.2f) << "never above 0.2";
}

TEST_F(Music, FadesOutInAboutEightSeconds) {
    MusicScript* m = make(true);
    engine.frames(1);
    EXPECT_NEAR(source->volume, 0.2f, 1e-6f);
    m->playMusic = false;
    engine.frames(410);  // 8.2 s
    EXPECT_GT(source->volume, 0);
    engine.frames(10);
    // The comparison is exact, so the volume must stop at 0 and not merely come close to it.
    EXPECT_EQ(source->volume, 0);
}

TEST_F(Effects, WaveSwingsTheLowEdgeOnly) {
    tl::GameObject* go = engine.CreateObject("Wave");
    auto* filter = go->AddComponent<tl::MeshFilter>();
    auto mesh = std::make_shared<tl::Mesh>();
    mesh->vertices = std::vector<tl::Vec3>(4, tl::Vec3(0.0f));
    // The heights 0 and 0.49 count as the low edge; 0.5 itself does not.
    mesh->uvs = std::vector<tl::Vec2>{{0, 0}, {1, 0.5f}, {0.3f, 0.49f}, {1, 1}};
    filter->setMesh(mesh);
    auto* wave = go->AddComponent<WaveUVShifter>();
    engine.frames(30);
    EXPECT_EQ(wave->shifting, (std::vector<bool>{true, false, true, false}));
    const auto& uvs = filter->mesh().uvs.get();
    // The expected height uses the engine's own clock to stay in phase with the effect. At 0.6 s
    // it would be 0.4 * sin(1.2), about 0.37. It replaces the old height, so the corners at 0 and
    // 0.49 end up level.
    const float v = 0.4f * static_cast<float>(std::sin(2.0 * engine.time.time));
    EXPECT_NEAR(uvs[0].y, v, 1e-5f);
    EXPECT_NEAR(uvs[2].y, v, 1e-5f);
    EXPECT_EQ(uvs[2].x, 0.3f);
    EXPECT_EQ(uvs[1], tl::Vec2(1, 0.5f));
    EXPECT_EQ(uvs[3], tl::Vec2(1, 1));
}

TEST_F(Effects, BubblesComeEveryDelayAndLeaveAfterTheNext) {
    engine.templates.put("TestBubble", R"({"name": "B"})");
    tl::GameObject* spawn = engine.CreateObject("Spawn");
    tl::GameObject* go = engine.CreateObject("Bubbler");
    // The object stays inactive while its fields are filled in, because activation makes the first
    // bubble at once, before any frame.
    go->SetActive(false);
    auto* gen = go->AddComponent<BubbleGenerate>();
    gen->spawnPoint = &spawn->transform();
    gen->prefeb = engine.templates.get("TestBubble");
    gen->delaytime = 0.5f;
    gen->destroyTime = 1;
    gen->bubbleSize = {0.1f, 0.2f, 0.3f};
    go->SetActive(true);
    EXPECT_EQ(spawn->transform().childCount(), 1);
    EXPECT_EQ(spawn->transform().GetChild(0)->localScale(), tl::Vec3(0.1f, 0.2f, 0.3f));
    engine.frames(26);  // 0.52 s
    EXPECT_EQ(spawn->transform().childCount(), 2);
    // Bubbles come at about 0, 0.5, 1 and 1.5 s. The first has its removal scheduled when the
    // second appears, so it goes at 0.5 + 1 = 1.5 s and three remain.
    engine.frames(50);  // 1.52 s: the first is gone, three made
    EXPECT_EQ(spawn->transform().childCount(), 3);
    go->SetActive(false);
    engine.frames(200);
    // Removals already scheduled still happen; the newest bubble never had its removal
    // scheduled, so it stays.
    EXPECT_EQ(spawn->transform().childCount(), 1);
}

TEST_F(Effects, TitleWaitsForThePointerLock) {
    tl::GameObject* go = engine.CreateObject("Title");
    go->AddComponent<tl::MeshRenderer>();
    auto* title = go->AddComponent<TitleFade>();
    engine.frames(300);
    EXPECT_FALSE(title->fadenow);
    EXPECT_EQ(title->alphaness, 2);
    engine.input.setPointerLocked(true);
    // One frame notices the lock and raises the flag; the value is only required to have dropped
    // after the next.
    engine.frames(1);
    EXPECT_TRUE(title->fadenow) << "the fade starts once the game holds the pointer";
    engine.frames(1);
    EXPECT_LT(title->alphaness, 2);
}

TEST_F(Effects, TitleFadeHoldsFourSecondsThenGoesOverFour) {
    tl::GameObject* go = engine.CreateObject("Title");
    tl::Ref<tl::GameObject> ref = go;
    auto* renderer = go->AddComponent<tl::MeshRenderer>();
    auto* title = go->AddComponent<TitleFade>();
    title->fadenow = true;
    // The figures fit a value that starts at 2 and falls by 0.25 a second: it shows as fully
    // opaque down to 1, is 0.5 after 6 s and reaches 0 after 8 s.
    engine.frames(199);
    EXPECT_EQ(renderer->material().color, tl::Color(0, 0, 0, 1));
    engine.frames(101);  // 6 s
    EXPECT_NEAR(renderer->material().color.a, 0.5f, 1e-3f);
    // 399 frames are 7.98 s, just before the end; three more pass it.
    engine.frames(99);
    EXPECT_TRUE(ref);
    engine.frames(3);
    EXPECT_FALSE(ref);
}

TEST_F(Effects, SwitchFollowsItsOwnObject) {
    tl::GameObject* a = engine.CreateObject("A");
    tl::GameObject* b = engine.CreateObject("B");
    // One object starts off and the other on, so a switch that merely toggled them would fail.
    a->SetActive(false);
    tl::GameObject* go = engine.CreateObject("Switch");
    go->SetActive(false);
    go->AddComponent<EnableAndDisableObject>()->obj = {a, b};
    go->SetActive(true);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    go->SetActive(false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

}  // namespace
