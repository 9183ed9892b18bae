// A kind of asset may have several factories, each knowing names of its own (the
// engine's, and those a game adds for its art).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/asset_ref.h"
#include "platform/core/engine.h"

namespace {

// Registers two factories for one asset type whose prefixes overlap, then asks engine.assets for
// names to see which factory answers. Each Note carries the number of the factory that made it, so
// a test can tell them apart. Registration happens once, during static initialization, and belongs
// to no single engine.
struct Note {
    std::string name;
    int madeBy;
};

std::shared_ptr<Note> MakeIfPrefixed(const std::string& name, const char* prefix, int by) {
    // rfind with start 0 can match only at the beginning, so this is a prefix test; null means
    // this factory does not know the name.
    if (name.rfind(prefix, 0) != 0) return nullptr;
    return std::make_shared<Note>(Note{name, by});
}

const bool kRegistered = [] {
    tl::AssetLibrary::registerFactory<Note>(
        [](tl::Engine&, const std::string& n) { return MakeIfPrefixed(n, "first:", 1); });
    // Order matters: "first:a" also begins with "f", so this broader factory would claim it if
    // registered first.
    tl::AssetLibrary::registerFactory<Note>(
        [](tl::Engine&, const std::string& n) { return MakeIfPrefixed(n, "f", 2); });
    return true;
}();

TEST(AssetFactoriesTest, EachNameIsMadeByTheFirstFactoryThatKnowsIt) {
    ASSERT_TRUE(kRegistered);
    tl::Engine engine;
    struct Case {
        const char* name;
        int madeBy;  // 0: none knows it
    };
    const Case cases[] = {{"first:a", 1}, {"fish", 2}, {"other", 0}};
    for (const Case& c : cases) {
        auto note = engine.assets.get<Note>(c.name);
        EXPECT_EQ(note ? note->madeBy : 0, c.madeBy) << c.name;
    }
    EXPECT_EQ(engine.assets.get<Note>("fish"), engine.assets.get<Note>("fish")) << "one copy";
}

TEST(AssetFactoriesTest, AssetsMadeAheadAskEveryFactoryToo) {
    tl::Engine engine;
    engine.assets.prefetch<Note>("fish");
    engine.assets.prefetch<Note>("other");
    auto note = engine.assets.get<Note>("fish");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->madeBy, 2);
    EXPECT_EQ(engine.assets.get<Note>("other"), nullptr);
}

}  // namespace
