// Assets made ahead on a worker thread: get() hands over the one made there, made
// once, and waits for it when it is not finished.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/asset_ref.h"
#include "platform/core/engine.h"

namespace {

// Checks prefetch against a factory slow enough that get() normally arrives while the asset is
// still being made. Each SlowThing records the thread that made it, and a shared counter records
// how many were made, so the tests can tell a prefetched asset from one made by get() and notice
// duplicates. The counter outlives each engine, so a test that reads it sets it to zero first.
struct SlowThing {
    std::string name;
    std::thread::id madeOn;
};

// Atomic because the factory increments it on the worker while the test thread resets and reads
// it.
std::atomic<int> made{0};

const bool kRegistered = [] {
    tl::AssetLibrary::registerFactory<SlowThing>(
        [](tl::Engine&, const std::string& name) -> std::shared_ptr<SlowThing> {
            if (name.rfind("slow:", 0) != 0) return nullptr;
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            ++made;
            return std::make_shared<SlowThing>(SlowThing{name, std::this_thread::get_id()});
        });
    return true;
}();

TEST(AssetPrefetchTest, TheAssetMadeAheadIsTheOneHandedOverOnce) {
    ASSERT_TRUE(kRegistered);
    tl::Engine engine;
    made = 0;
    engine.assets.prefetch<SlowThing>("slow:music");
    engine.assets.prefetch<SlowThing>("slow:music");  // already on its way
    auto first = engine.assets.get<SlowThing>("slow:music");
    ASSERT_NE(first, nullptr) << "get waits for the worker";
    EXPECT_EQ(first->name, "slow:music");
    EXPECT_NE(first->madeOn, std::this_thread::get_id()) << "made on the worker";
    EXPECT_EQ(engine.assets.get<SlowThing>("slow:music"), first);
    engine.assets.prefetch<SlowThing>("slow:music");  // made already: nothing to do
    EXPECT_EQ(engine.assets.get<SlowThing>("slow:music"), first);
    EXPECT_EQ(made, 1);
}

TEST(AssetPrefetchTest, UnknownNamesAndKindsGiveNothingAsGetDoes) {
    tl::Engine engine;
    engine.assets.prefetch<SlowThing>("other:name");
    EXPECT_EQ(engine.assets.get<SlowThing>("other:name"), nullptr);
    engine.assets.prefetch<int>("slow:no factory for this kind");
    EXPECT_EQ(engine.assets.get<int>("slow:no factory for this kind"), nullptr);
}

TEST(AssetPrefetchTest, AnEngineGoingWhileAnAssetIsMadeWaitsForIt) {
    made = 0;
    {
        tl::Engine engine;
        // Nothing calls get() here, so only the engine's destruction at the closing brace can wait
        // out the 30 ms; without that wait the count below could still be 0.
        engine.assets.prefetch<SlowThing>("slow:never asked for");
    }
    EXPECT_EQ(made, 1) << "the worker finished before the library went";
}

}  // namespace
