// What a level sounds like, through SDL's file-writing audio driver: the real level,
// its real sounds and frames paced at the speed of play. The output is not silent,
// and the bite tell and the catch jingle are in it where their frames put them.
//
// The driver writes what it mixes to a raw file (16-bit, interleaved) at the pace of
// a sound card; the file's length after each frame says how far the sound had got,
// so a tell fired in a frame must start in the output soon after that point.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "game/fishing/fish_script.h"
#include "game/fishing/fisher_script.h"
#include "game/level/game_manager.h"
#include "game/state/game_constants.h"
#include "game/state/prefs_keys.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/audio/sdl_audio_backend.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "support/temp_dir.h"

namespace {

constexpr int kRate = 44100;  // the mixer's rate and layout: stereo, 16 bit
constexpr size_t kFrameBytes = 4;

// The output, one mono sample per frame.
std::vector<float> ReadMono(const std::filesystem::path& file) {
    std::error_code ec;
    const auto bytes = static_cast<size_t>(std::filesystem::file_size(file, ec));
    if (ec) return {};
    std::ifstream in(file, std::ios::binary);
    std::vector<int16_t> s(bytes / 2);
    in.read(reinterpret_cast<char*>(s.data()), static_cast<std::streamsize>(s.size() * 2));
    std::vector<float> mono(s.size() / 2);
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = (static_cast<float>(s[2 * i]) + static_cast<float>(s[2 * i + 1])) / 65536.0f;
    return mono;
}

// A clip as the mixer plays it: mono at the output's rate.
std::vector<float> AtOutputRate(const tl::ClipData& d) {
    const size_t frames = d.frameCount();
    const auto n = static_cast<size_t>(static_cast<double>(frames) * kRate / d.sampleRate);
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        const double at = static_cast<double>(i) * d.sampleRate / kRate;
        const size_t f = std::min(static_cast<size_t>(at), frames - 1);
        float v = 0;
        for (int c = 0; c < d.channels; ++c)
            v += d.samples[f * static_cast<size_t>(d.channels) + static_cast<size_t>(c)];
        out[i] = v / static_cast<float>(d.channels);
    }
    return out;
}

// How alike the output is to the clip starting at `at`: 1 for the clip alone (at any
// loudness), near 0 for sound that has nothing to do with it.
float Likeness(const std::vector<float>& out, const std::vector<float>& clip, size_t at) {
    double dot = 0, a = 0, b = 0;
    for (size_t i = 0; i < clip.size() && at + i < out.size(); ++i) {
        dot += out[at + i] * clip[i];
        a += out[at + i] * out[at + i];
        b += clip[i] * clip[i];
    }
    return a > 0 && b > 0 ? static_cast<float>(dot / std::sqrt(a * b)) : 0.0f;
}

// Where in [from, to) the clip is most alike, and how alike.
std::pair<size_t, float> BestMatch(const std::vector<float>& out, const std::vector<float>& clip,
                                   size_t from, size_t to) {
    std::pair<size_t, float> best{from, -1.0f};
    for (size_t at = from; at < to && at < out.size(); at += 8) {
        const float l = Likeness(out, clip, at);
        if (l > best.second) best = {at, l};
    }
    return best;
}

float Rms(const std::vector<float>& v) {
    double sum = 0;
    for (float x : v) sum += x * x;
    return v.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(v.size())));
}

class TellsAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameConstants::ResetForTests();
        GameManager::time = 0;
        tl::Log::main().setStderr(false);
        out = dir.path() / "level.raw";
        for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE"})
            if (const char* was = getenv(name)) driversBefore.emplace_back(name, was);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    }
    void TearDown() override {
        // The other tests of the process get the drivers they were started with.
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        for (const auto& [name, value] : driversBefore) setenv(name.c_str(), value.c_str(), 1);
        tl::Log::main().setStderr(true);
        GameConstants::ResetForTests();
    }
    // How many output frames the driver has written so far.
    size_t written() const {
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(out, ec);
        return ec ? 0 : static_cast<size_t>(bytes) / kFrameBytes;
    }
    // One game frame, taking at least its own time: a frame held up is not made up
    // by quicker ones after it, which would crowd the sounds of play together.
    void frame(tl::Engine& engine) {
        const auto next = std::chrono::steady_clock::now() +
                          std::chrono::microseconds(static_cast<long long>(kDt * 1e6));
        engine.frame(kDt);
        std::this_thread::sleep_until(next);
    }
    // Frames until `done`, or `seconds` of play; where the output had got to when
    // the last frame began.
    template <class Done>
    size_t runUntil(tl::Engine& engine, Done done, float seconds) {
        size_t before = written();
        for (int i = 0; i < static_cast<int>(seconds / kDt) && !done(); ++i) {
            before = written();
            frame(engine);
        }
        return before;
    }

    static constexpr float kDt = 1.0f / 60.0f;
    tl::testing::TempDir dir{"tl-audio"};
    std::filesystem::path out;
    std::vector<std::pair<std::string, std::string>> driversBefore;
};

TEST_F(TellsAudioTest, ALevelIsHeardWithItsBiteAndItsCatchWhereTheyHappen) {
#if defined(__SANITIZE_ADDRESS__)
    // The check needs frames at the pace of play beside the driver's own mixing thread;
    // an instrumented build next to a busy test run keeps neither pace.
    GTEST_SKIP() << "paced audio is not checked under AddressSanitizer";
#endif
    std::vector<float> bite, jingle;
    size_t bitAt = 0, caughtAt = 0;
    {
        tl::Engine engine;
        engine.scenes.loadBuildOrder();
        if (!engine.service<tl::Audio>().useDevice()) GTEST_SKIP() << "no disk audio driver";
        engine.prefs.setInt(Keys::Mode, 1);
        engine.prefs.setInt(Keys::LevelOfMode[0], 2);
        engine.prefs.setInt(Keys::SelectRod, 0);
        engine.scenes.loadNow("GamePlay");
        GameManager::instance->StartingGame();
        runUntil(
            engine, [] { return false; }, 0.5f);
        auto* angler = static_cast<FisherScript*>(engine.findComponent("FisherScript"));
        ASSERT_NE(angler, nullptr);
        angler->onPointerDownThrowButton();
        frame(engine);
        angler->onPointerUpThrowButton();
        const auto bitten = [&] {
            for (auto* c : engine.findComponents("FishScript"))
                if (static_cast<FishScript*>(c)->aistate == FishState::Bitten) return true;
            return false;
        };
        bitAt = runUntil(engine, bitten, 4);
        ASSERT_TRUE(bitten()) << "a fish took the lure";
        angler->onPointerDownBackReelButton();
        caughtAt = runUntil(
            engine, [] { return GameConstants::EnemyCount == 1; }, 8);
        ASSERT_EQ(GameConstants::EnemyCount, 1) << "and was landed";
        runUntil(
            engine, [] { return false; }, 1.5f);  // the jingle plays out
        bite = AtOutputRate(engine.assets.get<tl::AudioClip>("clip:bite")->data());
        jingle = AtOutputRate(engine.assets.get<tl::AudioClip>("clip:catch")->data());
        // Closing the device writes out the rest of the file.
        engine.service<tl::Audio>().useBackend(std::make_unique<tl::NullAudioBackend>());
    }
    const std::vector<float> level = ReadMono(out);
    ASSERT_GT(level.size(), static_cast<size_t>(2 * kRate)) << "seconds of a level";
    EXPECT_GT(Rms(level), 0.005f) << "not silent";

    // Each tell starts where the output was when its frame began, within a few mixer
    // buffers.
    const size_t late = kRate * 3 / 10;
    for (const auto& [name, clip, at] :
         {std::tuple{"bite", &bite, bitAt}, std::tuple{"catch jingle", &jingle, caughtAt}}) {
        ASSERT_FALSE(clip->empty());
        const size_t early = kRate / 10;  // looked for before its frame too
        const auto [where, likeness] = BestMatch(level, *clip, at - std::min(at, early), at + late);
        EXPECT_GT(likeness, 0.6f) << "the " << name << " is heard: at best " << where
                                  << " for its frame at " << at;
        // A tone matches itself a period early as well: a few milliseconds leeway.
        EXPECT_GE(where + kRate / 200, at) << name << " is not heard before its frame";
        EXPECT_LT(where, at + late) << name;
        // The same sound is not to be found a second before it was played.
        const size_t before = at > static_cast<size_t>(kRate) ? at - kRate : 0;
        EXPECT_LT(BestMatch(level, *clip, before, before + late / 2).second, likeness / 2) << name;
    }
}

}  // namespace
