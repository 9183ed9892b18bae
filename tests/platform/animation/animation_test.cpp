/*
 * Checks the clip player from Play calls down to the pose on the transform, then its loader and
 * its two pure helpers, WrapTime and SampleKeys. Most tests build a straight slide along x, let
 * the engine run a number of 1/60 s frames and compare position, state time and playing flag with
 * values worked out by hand. Clip lists are set through the public field, through setClips or from
 * template JSON, and states have to follow each change. Players with equal clips share one copy
 * held in the engine's ClipPool.
 */
#include "platform/animation/animation.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/animation/clip_pool.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace tl {
namespace {

// Moves x from 0 to 2 over the length, so x is twice the normalized time: halfway through gives
// 1.0. The track's empty path means the animated object itself, and the lists after it are
// position, rotation and scale keys.
AnimationClip Slide(const std::string& name, float length, WrapMode wrap) {
    AnimationClip c;
    c.name = name;
    c.length = length;
    c.wrapMode = wrap;
    c.tracks.push_back({"", {{0, Vec3(0)}, {length, Vec3(2, 0, 0)}}, {}, {}});
    return c;
}

// The engine has to be declared before go, because members initialise in declaration order and go
// is created from it.
struct AnimationTest : ::testing::Test {
    Engine engine;  // 1/60 s frames
    GameObject* go = engine.CreateObject("Fish");
    Animation* anim = nullptr;

    // Automatic play is off unless asked for, so a clip starts only when the test calls Play.
    Animation* make(std::vector<AnimationClip> clips, bool autoPlay = false) {
        anim = go->AddComponent<Animation>();
        anim->clips = std::move(clips);
        anim->playAutomatically = autoPlay;
        return anim;
    }
    float x() const { return go->transform().localPosition().x; }
};

TEST_F(AnimationTest, PlayingMovesTheObjectBetweenKeys) {
    make({Slide("Take 001", 1, WrapMode::Once)});
    ASSERT_TRUE(anim->Play());
    // 30 frames are 0.5 s of a 1 s clip, so x is 1.0; 15 more make 0.75 s and x 1.5.
    engine.frames(30);
    EXPECT_NEAR(x(), 1.0f, 1e-3f);
    engine.frames(15);
    EXPECT_NEAR(x(), 1.5f, 1e-3f);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_TRUE(anim->isPlaying("Take 001"));
}

// Play on an inactive object returns true and is remembered. The 30 frames after activation must
// move the clip a full 0.5 s.
TEST_F(AnimationTest, PlayBeforeTheObjectFirstWakesIsKept) {
    go->SetActive(false);
    make({Slide("Take 001", 1, WrapMode::Once)});
    ASSERT_TRUE(anim->Play());
    go->SetActive(true);
    engine.frames(30);
    EXPECT_TRUE(anim->isPlaying("Take 001"));
    EXPECT_NEAR(x(), 1.0f, 1e-3f);
}

TEST_F(AnimationTest, OnceClipEndsAtNormalizedTimeOneAndHoldsItsLastPose) {
    make({Slide("Take 001", 1, WrapMode::Once)});
    anim->Play("Take 001");
    // 59 frames are about 0.983 s, just short of the end, and 61 are just past it. Time must then
    // stop at exactly 1.0 instead of keeping the overshoot, and the state switches itself off.
    engine.frames(59);
    const AnimationState* s = anim->state("Take 001");
    ASSERT_NE(s, nullptr);
    EXPECT_LT(s->normalizedTime(), 1.0f);
    EXPECT_TRUE(s->enabled);
    engine.frames(2);
    EXPECT_FLOAT_EQ(s->normalizedTime(), 1.0f);
    EXPECT_FLOAT_EQ(s->time, 1.0f);
    EXPECT_FALSE(s->enabled);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(x(), 2.0f);
    engine.frames(60);
    EXPECT_FLOAT_EQ(s->normalizedTime(), 1.0f) << "stays at the end";
}

TEST_F(AnimationTest, TimeScaleZeroFreezesTheClip) {
    make({Slide("Take 001", 1, WrapMode::Once)});
    anim->Play();
    engine.frames(15);
    float at = x();
    // At scale 0, 60 frames add nothing to the 0.25 s already played. At scale 2, 15 frames add
    // 0.5 s, which gives 0.75.
    engine.time.timeScale = 0;
    engine.frames(60);
    EXPECT_FLOAT_EQ(x(), at);
    EXPECT_NEAR(anim->state("Take 001")->normalizedTime(), 0.25f, 1e-3f);
    engine.time.timeScale = 2;
    engine.frames(15);
    EXPECT_NEAR(anim->state("Take 001")->normalizedTime(), 0.75f, 1e-3f);
}

// Running time -> clip time and pose, by wrap mode, for a 1 s slide from 0 to 2.
struct WrapCase {
    WrapMode mode;
    int frames;
    float x;
    // Normalized time is not wrapped for looping modes: 75 frames of a 1 s loop give 1.25,
    // although the pose is that of 0.25.
    float normalized;
    bool playing;
};

class AnimationWrapTest : public AnimationTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(AnimationWrapTest, ClipWrapsByItsMode) {
    const WrapCase& c = GetParam();
    make({Slide("Take 001", 1, c.mode)});
    anim->Play();
    engine.frames(c.frames);
    EXPECT_NEAR(x(), c.x, 1e-3f);
    EXPECT_NEAR(anim->state("Take 001")->normalizedTime(), c.normalized, 1e-3f);
    EXPECT_EQ(anim->isPlaying(), c.playing);
}

// In PingPong, 75 frames are 1.25 s, a quarter into the way back, so the pose is that of 0.75 and
// x is 1.5. At 135 frames, 2.25 s, the third pass runs forward again and x is 0.5. Once is held at
// its end and no longer counts as playing.
INSTANTIATE_TEST_SUITE_P(Modes, AnimationWrapTest,
                         ::testing::Values(WrapCase{WrapMode::Loop, 75, 0.5f, 1.25f, true},
                                           WrapCase{WrapMode::Loop, 150, 1.0f, 2.5f, true},
                                           WrapCase{WrapMode::PingPong, 75, 1.5f, 1.25f, true},
                                           WrapCase{WrapMode::PingPong, 135, 0.5f, 2.25f, true},
                                           WrapCase{WrapMode::Once, 75, 2.0f, 1.0f, false}));

// Track paths are relative to the animated object, with slashes between levels. The track whose
// path matches no child must be passed over without disturbing the others.
TEST_F(AnimationTest, ChildTracksRotationAndScale) {
    GameObject* arm = engine.CreateObject("Arm", &go->transform());
    GameObject* hand = engine.CreateObject("Hand", &arm->transform());
    AnimationClip c;
    c.name = "wave";
    c.length = 1;
    c.tracks.push_back({"Arm", {}, {{0, Vec3(0)}, {1, Vec3(0, 360, 0)}}, {}});
    c.tracks.push_back({"Arm/Hand", {}, {}, {{0, Vec3(1)}, {1, Vec3(3)}}});
    c.tracks.push_back({"Missing/Child", {{0, Vec3(5)}, {1, Vec3(5)}}, {}, {}});
    make({c});
    anim->Play("wave");
    engine.frames(15);
    // A quarter of a full turn: euler keys interpolate past 180 degrees.
    Vec3 fwd = arm->transform().localRotation() * Vec3(0, 0, 1);
    // At 0.25 s the arm has turned 90 degrees about y, which carries forward (0, 0, 1) to +x. The
    // scale is 1 + 2 * 0.25 = 1.5.
    EXPECT_NEAR(fwd.x, 1.0f, 1e-3f);
    EXPECT_NEAR(fwd.z, 0.0f, 1e-3f);
    EXPECT_NEAR(hand->transform().localScale().y, 1.5f, 1e-3f);
    EXPECT_EQ(go->transform().localPosition(), Vec3(0)) << "the object itself has no track";
}

TEST_F(AnimationTest, PlaySwitchesClipsAndOnlyRestartsFinishedOnes) {
    make({Slide("a", 1, WrapMode::Once), Slide("b", 1, WrapMode::Loop)});
    anim->Play("a");
    engine.frames(30);
    anim->Play("a");  // already playing: goes on
    EXPECT_NEAR(anim->state("a")->time, 0.5f, 1e-3f);
    // Switching to b stops a and rewinds it to 0, so a later Play("a") begins at the start.
    anim->Play("b");
    EXPECT_FALSE(anim->isPlaying("a"));
    EXPECT_FLOAT_EQ(anim->state("a")->time, 0.0f);
    EXPECT_TRUE(anim->isPlaying("b"));

    anim->Play("a");
    // 70 frames are about 1.17 s, enough for the 1 s clip to finish.
    engine.frames(70);
    ASSERT_FALSE(anim->isPlaying("a"));
    anim->Play("a");  // finished: starts over
    EXPECT_FLOAT_EQ(anim->state("a")->time, 0.0f);
    EXPECT_TRUE(anim->isPlaying("a"));
}

// Stop sets the time to 0 but does not sample the clip there, so the object stays at x 1.0 and
// later frames leave it alone.
TEST_F(AnimationTest, StopRewindsAndLeavesThePose) {
    make({Slide("a", 1, WrapMode::Loop)});
    anim->Play();
    engine.frames(30);
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->state("a")->time, 0.0f);
    EXPECT_NEAR(x(), 1.0f, 1e-3f);
    engine.frames(10);
    EXPECT_NEAR(x(), 1.0f, 1e-3f);
}

TEST_F(AnimationTest, UnknownNamesAreSoftMisses) {
    make({Slide("a", 1, WrapMode::Once)});
    EXPECT_FALSE(anim->Play("nope"));
    EXPECT_EQ(anim->state("nope"), nullptr);
    EXPECT_FALSE(anim->isPlaying("nope"));
    // Passes if it simply returns: stopping an unknown name is no error.
    anim->Stop("nope");
    anim->clip = "nope";
    EXPECT_FALSE(anim->Play()) << "the default clip names no clip";
}

// Assigning the public field gives the player no call to react to, and the count stays at one, so
// comparing sizes would miss the change. The next state lookup must already see the new list, with
// no frame in between.
TEST_F(AnimationTest, ReplacedClipListGetsFreshStates) {
    make({Slide("a", 1, WrapMode::Once)});
    anim->Play();
    engine.frames(30);
    std::vector<AnimationClip> other = {Slide("b", 1, WrapMode::Loop)};
    anim->clips = std::move(other);  // same count, new storage
    EXPECT_EQ(anim->state("a"), nullptr);
    ASSERT_NE(anim->state("b"), nullptr);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(anim->Play("b"));
    engine.frames(15);
    EXPECT_NEAR(x(), 0.5f, 1e-3f);
}

// The new clip keeps the name "a", so a state carried over by name would still have the old
// length, wrap mode and running flag.
TEST_F(AnimationTest, SetClipsGivesFreshStatesPlayingTheNewClips) {
    make({Slide("a", 1, WrapMode::Once)});
    anim->Play();
    engine.frames(30);
    const std::vector<AnimationClip> longer = {Slide("a", 4, WrapMode::Loop)};
    anim->setClips(longer);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->state("a")->length(), 4.0f);
    EXPECT_EQ(anim->state("a")->wrapMode(), WrapMode::Loop);
    EXPECT_TRUE(anim->Play("a"));
    // One second of a four-second slide is a quarter of the way, so x is 0.5.
    engine.frames(60);
    EXPECT_NEAR(x(), 0.5f, 1e-3f) << "a quarter of the longer slide";
}

// Compares clip addresses, not contents: equal clips must resolve to the same object. Each case
// alters a single property, so a comparison that overlooked that property would wrongly share the
// clip and fail under its label.
TEST_F(AnimationTest, PlayersOfEqualClipsPlayOneCopyAndEachDifferenceMakesItsOwn) {
    struct Case {
        const char* change;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*apply)(AnimationClip&);
    };
    const Case cases[] = {
        {"name", [](AnimationClip& c) { c.name = "b"; }},
        {"length", [](AnimationClip& c) { c.length = 1.5f; }},
        {"wrap mode", [](AnimationClip& c) { c.wrapMode = WrapMode::Loop; }},
        {"path", [](AnimationClip& c) { c.tracks[0].path = "Fin"; }},
        {"a key's time", [](AnimationClip& c) { c.tracks[0].position[1].time = 0.9f; }},
        {"a key's value", [](AnimationClip& c) { c.tracks[0].position[1].value.y = 1; }},
        {"a key more",
         [](AnimationClip& c) {
             // A scale of 1 looks the same on an unscaled object, yet the clip differs in content
             // and must not be shared.
             c.tracks[0].scale.push_back({0, Vec3(1)});
         }},
        {"a track more", [](AnimationClip& c) { c.tracks.push_back(c.tracks[0]); }},
    };
    make({Slide("a", 1, WrapMode::Once)});
    const AnimationClip* first = &anim->state("a")->clip();
    for (const Case& c : cases) {
        Animation* same = engine.CreateObject("Same")->AddComponent<Animation>();
        same->clips = {Slide("a", 1, WrapMode::Once)};
        AnimationClip changed = Slide("a", 1, WrapMode::Once);
        c.apply(changed);
        Animation* other = engine.CreateObject("Other")->AddComponent<Animation>();
        other->clips = {changed};
        // The unchanged player is checked in every round, so sharing has to survive the differing
        // clips that came before.
        EXPECT_EQ(&same->state("a")->clip(), first) << c.change;
        // Looked up by the changed clip's own name, since the first case renames it to "b".
        EXPECT_NE(&other->state(changed.name)->clip(), first) << c.change;
    }
}

TEST_F(AnimationTest, ASharedClipOutlivesThePlayersThatLeaveIt) {
    make({Slide("a", 1, WrapMode::Loop)});
    GameObject* twin = engine.CreateObject("Twin");
    Animation* other = twin->AddComponent<Animation>();
    other->clips = {Slide("a", 1, WrapMode::Loop)};
    other->Play();
    anim->Play();
    // Two players with equal clips leave a single entry in the pool.
    EXPECT_EQ(engine.service<ClipPool>().size(), 1u);
    engine.Destroy(go);
    engine.frames(30);
    EXPECT_NEAR(twin->transform().localPosition().x, 1.0f, 1e-3f) << "the twin plays on";
    engine.Destroy(twin);
    engine.frames(1);
    // The pool must not keep a clip alive by itself: once the last player is gone, its entry no
    // longer counts.
    EXPECT_EQ(engine.service<ClipPool>().size(), 0u) << "nobody holds the clip";
}

TEST_F(AnimationTest, EmptyPlayerHasNothingToPlay) {
    make({});
    EXPECT_FALSE(anim->Play());
    engine.frames(5);
    EXPECT_FALSE(anim->isPlaying());
}

// At half speed 60 frames reach 0.5. At speed -1 another 60 would lead to -0.5, so the time is
// held at 0 and the clip ends there, just as a forward one ends at its length.
TEST_F(AnimationTest, SpeedScalesAStateAndNegativeSpeedRunsBack) {
    make({Slide("a", 1, WrapMode::Once)});
    anim->Play();
    anim->state("a")->speed = 0.5f;
    engine.frames(60);
    EXPECT_NEAR(anim->state("a")->normalizedTime(), 0.5f, 1e-3f);
    anim->state("a")->speed = -1;
    engine.frames(60);
    EXPECT_FLOAT_EQ(anim->state("a")->time, 0.0f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(x(), 0.0f);
}

TEST_F(AnimationTest, SettingNormalizedTimeJumps) {
    make({Slide("a", 2, WrapMode::Once)});
    anim->Play();
    anim->state("a")->setNormalizedTime(0.5f);
    // Sample applies the pose at once, without a frame. Half of the 2 s clip is 1 s, so x is 1.0.
    anim->Sample();
    EXPECT_NEAR(x(), 1.0f, 1e-4f);
}

// The clip named by the "clip" field must start, not the first in the list, and it starts although
// the data never mentions automatic play.
TEST_F(AnimationTest, DefaultClipPlaysAutomaticallyFromSceneData) {
    engine.templates.put("Catch", R"({"name": "Catch", "components": [{"type": "Animation",
        "clip": "Take 001",
        "clips": [
          {"name": "idle", "wrapMode": "loop", "tracks": [{"position": [
              {"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 1, 0]}]}]},
          {"name": "Take 001", "wrapMode": "once", "tracks": [{"path": "", "position": [
              {"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0, 4]}]}]}
        ]}]})");
    GameObject* obj = engine.Instantiate(engine.templates.get("Catch"));
    auto* a = obj->GetComponent<Animation>();
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->clips.size(), 2u);
    EXPECT_EQ(a->clips[0].wrapMode, WrapMode::Loop);
    EXPECT_FLOAT_EQ(a->state("Take 001")->length(), 0.5f) << "length from the last key";
    // 15 frames are 0.25 s, half of the 0.5 s clip, so z is 2.0. The 20 after that pass its end.
    engine.frames(15);
    EXPECT_TRUE(a->isPlaying("Take 001"));
    EXPECT_NEAR(obj->transform().localPosition().z, 2.0f, 1e-3f);
    engine.frames(20);
    EXPECT_GE(a->state("Take 001")->normalizedTime(), 1.0f);
}

// One clip object as JSON, and a piece of text that the load error has to contain.
struct BadClip {
    const char* clip;
    const char* mustSay;
};

class BadClipTest : public ::testing::TestWithParam<BadClip> {};

// Wraps the clip in a template and expects LoadError. The message must name both the place,
// clips[0], and the particular fault, so that an author can find the entry.
TEST_P(BadClipTest, BadClipDataFailsTheLoadNamingTheField) {
    Engine engine;
    engine.templates.put("Bad", std::string(R"({"name": "Bad", "components": [
        {"type": "Animation", "clips": [)") +
                                    GetParam().clip + "]}]}");
    try {
        engine.Instantiate(engine.templates.get("Bad"));
        FAIL() << "loaded a bad clip";
    } catch (const LoadError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("clips[0]"), std::string::npos) << msg;
        EXPECT_NE(msg.find(GetParam().mustSay), std::string::npos) << msg;
    }
}

// The cases cover an unknown word, a wrong type, a negative length, key times that run backwards
// (1, then 0.5) and a value that is no vector.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadClipTest,
    ::testing::Values(
        BadClip{R"({"name": "a", "wrapMode": "sometimes"})", "sometimes"},
        BadClip{R"({"name": "a", "wrapMode": 7})", "wrap mode"},
        BadClip{R"({"name": "a", "length": -1})", "negative length"},
        BadClip{R"({"name": "a", "tracks": [{"scale": [{"time": 1, "value": [1, 1, 1]},
                   {"time": 0.5, "value": [2, 2, 2]}]}]})",
                "earlier"},
        BadClip{R"({"name": "a", "tracks": [{"position": [{"time": 0, "value": "up"}]}]})",
                "position"}));

// Once clamps at both ends. Loop maps -0.25 to 0.75, counting back from the end, where a plain
// remainder would stay negative. PingPong mirrors the second pass, so 1.25 becomes 2 - 1.25 =
// 0.75. A clip of length 0 gives 0 instead of dividing by it.
TEST(WrapTimeTest, MapsRunningTimeIntoTheClip) {
    struct Case {
        WrapMode mode;
        float time, length, expected;
    };
    const Case cases[] = {
        {WrapMode::Once, 0.5f, 1, 0.5f},
        {WrapMode::Once, 3, 1, 1},
        {WrapMode::Once, -1, 1, 0},
        {WrapMode::Loop, 2.25f, 1, 0.25f},
        {WrapMode::Loop, -0.25f, 1, 0.75f},
        {WrapMode::PingPong, 1.25f, 1, 0.75f},
        {WrapMode::PingPong, 2.25f, 1, 0.25f},
        {WrapMode::Loop, 5, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(WrapTime(c.mode, c.time, c.length), c.expected, 1e-5f)
            << "mode " << static_cast<int>(c.mode) << " time " << c.time;
}

TEST(SampleKeysTest, InterpolatesAndHoldsOutsideTheKeys) {
    // Two keys share t=1 to form a step. At 0.75, halfway from the first key to the second, y is
    // 1. At 1.5 the value lies halfway between 9 and 5, which is 7, so the later key at t=1 has to
    // be the left neighbour. Times before 0.5 or after 2 hold the nearest key, and an empty list
    // gives zero.
    std::vector<VectorKey> keys = {{0.5f, Vec3(0)}, {1, Vec3(1, 2, 3)}, {1, Vec3(9)}, {2, Vec3(5)}};
    EXPECT_EQ(SampleKeys(keys, 0), Vec3(0));
    EXPECT_NEAR(SampleKeys(keys, 0.75f).y, 1.0f, 1e-5f);
    EXPECT_NEAR(SampleKeys(keys, 1.5f).x, 7.0f, 1e-5f) << "a step at t=1 jumps to the later key";
    EXPECT_EQ(SampleKeys(keys, 3), Vec3(5));
    EXPECT_EQ(SampleKeys({}, 1), Vec3(0));
    // A time that is no number stays inside the keys: it holds the first.
    EXPECT_EQ(SampleKeys(keys, std::numeric_limits<float>::quiet_NaN()), Vec3(0));
}

}  // namespace
}  // namespace tl
