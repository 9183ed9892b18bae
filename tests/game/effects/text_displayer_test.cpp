// The typewriter text: one letter a frame, pauses after spaces and line breaks,
// instant mode, and the fade that clears it.
#include "game/effects/text_displayer.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"

namespace {

// Types text through a TextDisplayer one fixed frame of 0.02 s at a time and reads what the
// TextMesh shows. SetUp runs a frame first, so the component has started and is idle before a test
// gives it text. The helper show resets it and sets the new string, and framesUntilChange turns
// the pauses between letters into frame counts.
constexpr float kDt = 0.02f;

class Typewriter : public ::testing::Test {
protected:
    void SetUp() override {
        tl::EngineConfig c;
        c.frameDt = kDt;
        engine = std::make_unique<tl::Engine>(c);
        tl::GameObject* go = engine->CreateObject("Wisdom");
        text = go->AddComponent<tl::TextMesh>();
        renderer = go->AddComponent<tl::MeshRenderer>();
        display = go->AddComponent<TextDisplayer>();
        engine->frames(1);  // started, idle
    }
    void show(const std::string& s, bool instant = false) {
        // Reset comes first so that it can't undo the settings that follow.
        display->Reset();
        display->fading = false;
        display->instant = instant;
        display->displayString = s;
    }
    // Frames until the text changes, at most `limit`.
    int framesUntilChange(int limit = 200) {
        const std::string before = text->text;
        for (int i = 1; i <= limit; ++i) {
            engine->frames(1);
            if (text->text != before) return i;
        }
        // -1 means that the text held still for the whole limit, which is how a test shows that
        // typing has ended.
        return -1;
    }
    std::unique_ptr<tl::Engine> engine;
    tl::TextMesh* text = nullptr;
    tl::MeshRenderer* renderer = nullptr;
    TextDisplayer* display = nullptr;
};

TEST_F(Typewriter, WordGapPausesAFifthOfASecond) {
    show("ab cd");
    EXPECT_EQ(framesUntilChange(), 1);
    EXPECT_EQ(text->text, "a");
    EXPECT_EQ(framesUntilChange(), 1);
    EXPECT_EQ(text->text, "ab");
    EXPECT_EQ(framesUntilChange(), 1);
    EXPECT_EQ(text->text, "ab ");
    // c waits until the game time is past 0.2 s after the space.
    const int wait = framesUntilChange();
    // 0.2 s is 10 frames of 0.02 s; rounding in the summed time can push the letter to the 11th.
    EXPECT_TRUE(wait == 10 || wait == 11) << wait;
    EXPECT_EQ(text->text, "ab c");
    EXPECT_EQ(framesUntilChange(), 1);
    EXPECT_EQ(text->text, "ab cd");
    EXPECT_EQ(display->charaIndex, 5);
    EXPECT_EQ(framesUntilChange(50), -1);
    EXPECT_EQ(renderer->material().color, tl::Color(0, 0, 0, 1));
}

TEST_F(Typewriter, LineBreakPausesFourFifths) {
    show("a\nb");
    framesUntilChange();
    EXPECT_EQ(framesUntilChange(), 1);
    EXPECT_EQ(text->text, "a\n");
    const int wait = framesUntilChange();
    // 0.8 s is 40 frames, with the same allowance of one for rounding.
    EXPECT_TRUE(wait == 40 || wait == 41) << wait;
    EXPECT_EQ(text->text, "a\nb");
}

TEST_F(Typewriter, InstantShowsEverythingEveryFrame) {
    show("whole line", true);
    engine->frames(1);
    EXPECT_EQ(text->text, "whole line");
    // Instant mode leaves the letter index alone, and the overwritten text below shows that the
    // whole string is written again on the next frame.
    EXPECT_EQ(display->charaIndex, 0);
    text->text = "scribbled";
    engine->frames(1);
    EXPECT_EQ(text->text, "whole line");
}

TEST_F(Typewriter, FadeClearsTheTextAfterAboutTwoSeconds) {
    show("abc");
    engine->frames(5);
    ASSERT_EQ(text->text, "abc");
    display->fading = true;
    // The fade falls by 0.5 a second, or 0.01 a frame, so 98 frames leave about 0.02 of the
    // initial 1 and the text is still there.
    engine->frames(98);
    EXPECT_EQ(text->text, "abc");
    EXPECT_GT(display->fadey, 0);
    // The alpha is one step above fadey, since the colour is set before the value is lowered in a
    // frame.
    EXPECT_NEAR(renderer->material().color.a, display->fadey + 0.5f * kDt, 1e-4f);
    engine->frames(4);
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(display->displayString, "");
    EXPECT_EQ(display->charaIndex, 0);
    // Once the text is cleared, fadey rests at exactly 0 and not at a small negative remainder.
    EXPECT_EQ(display->fadey, 0);
    EXPECT_FALSE(display->instant);
}

TEST_F(Typewriter, TypingGoesOnWhileFading) {
    show("abcdef");
    display->fadey = 1;
    display->fading = true;
    // Three frames still give three letters, so fading does not hold up the typing.
    engine->frames(3);
    EXPECT_EQ(text->text, "abc");
}

TEST_F(Typewriter, EmptyTextTypesNothing) {
    show("");
    engine->frames(10);
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(display->fadey, 1);
}

TEST_F(Typewriter, PausesStopWithTheTimeScale) {
    show("a b");
    engine->frames(2);
    ASSERT_EQ(text->text, "a ");
    // Game time stands still here, so the pause after the space can't run out however many frames
    // pass.
    engine->time.timeScale = 0;
    engine->frames(100);
    EXPECT_EQ(text->text, "a ");
    engine->time.timeScale = 1;
    // Most of the 10 frame pause is still to come, because the stopped frames used up none of it.
    EXPECT_GT(framesUntilChange(), 5);
}

}  // namespace
