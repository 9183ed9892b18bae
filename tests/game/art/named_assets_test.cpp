// Generated sounds and pictures by name, as scenes and the game's code know them. The
// names are frozen: each must keep resolving to the very same samples and pixels,
// wherever in the code its maker lives. A change of the art itself shows here as a
// changed fingerprint, to be written down on purpose.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite.h"

namespace {

// Compares generated clips, textures and sprites with stored 64-bit hashes, so that a changed
// sample or pixel shows. ExpectFingerprints fetches each asset by name, the HashOf overloads lead
// from the asset down to its raw data, Hasher digests the bytes, and Hex prints the result in the
// form of the tables. Format fields are hashed before contents, and the stored values depend on
// that order as much as on the data.
struct Fingerprint {
    const char* name;
    uint64_t hash;
};

// FNV-1a over the bytes given.
struct Hasher {
    // Every stored fingerprint depends on this start value and on the multiplier below; changing
    // either invalidates all the tables.
    uint64_t h = 1469598103934665603ull;
    void add(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        // Each byte is mixed in and then multiplied, so the order of bytes counts and a zero byte
        // still moves the hash. Overflow wraps modulo 2^64, as is defined for unsigned types.
        for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& value) {
        // Hashes the value as it lies in memory, so it suits plain numbers; padding or pointers in
        // a type would make the result vary from run to run.
        add(&value, sizeof value);
    }
};

// Rate and channels go in first, so the same samples at another rate give another hash. Samples
// are hashed by their bits, with no tolerance: the smallest rounding difference in a maker changes
// the result.
uint64_t HashOf(const tl::ClipData& clip) {
    Hasher h;
    h.add(clip.sampleRate);
    h.add(clip.channels);
    // add counts bytes, hence the factor for floats.
    h.add(clip.samples.data(), clip.samples.size() * sizeof(float));
    return h.h;
}

// The dimensions go in first: a 2 by 8 and a 4 by 4 picture with the same bytes must not look
// equal.
uint64_t HashOf(const tl::TextureData& picture) {
    Hasher h;
    h.add(picture.width);
    h.add(picture.height);
    h.add(picture.rgba.data(), picture.rgba.size());
    return h.h;
}

std::string Hex(uint64_t v) {
    // Room for "0x", 16 digits and the terminator, 19 characters in all. The zero padding keeps
    // every hash as long as those in the tables.
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(v));
    return text;
}

// Reading data() makes the samples if the clip has not made them yet, so a lazy clip can be hashed
// too.
uint64_t HashOf(const tl::AudioClip& clip) {
    return HashOf(clip.data());
}
uint64_t HashOf(const tl::Texture& texture) {
    return HashOf(texture.data());
}
// A sprite is hashed through its texture alone, so its name or size is not covered. One without a
// texture gives 0, which shows as a mismatch instead of a null dereference.
uint64_t HashOf(const tl::Sprite& sprite) {
    return sprite.texture ? HashOf(*sprite.texture) : 0;
}

// The HashOf overloads have to stand above this template. Their arguments belong to tl, so lookup
// by argument would not find an overload declared later in this unnamed namespace.
template <class T>
void ExpectFingerprints(tl::Engine& engine, const std::vector<Fingerprint>& prints) {
    for (const Fingerprint& f : prints) {
        auto asset = engine.assets.get<T>(f.name);
        // Leaves this helper at the first name that does not resolve, so the names after it go
        // unchecked. A changed hash is only recorded, and one run lists all of those up to that
        // point.
        ASSERT_NE(asset, nullptr) << f.name;
        // Compared as text so that a failure prints the new value ready to be written into the
        // table.
        EXPECT_EQ(Hex(HashOf(*asset)), Hex(f.hash)) << f.name;
    }
}

// Windowed, so that every clip is made at once, as a player hears it.
tl::EngineConfig Windowed() {
    tl::EngineConfig config;
    config.headless = false;
    return config;
}

TEST(NamedAssets, ClipsKeepTheirSamples) {
    const std::vector<Fingerprint> clips = {
        {"clip:splashIn0", 0x20295de86fcc8acdull},  {"clip:splashIn1", 0xb21c77bfec6ebe0bull},
        {"clip:splashIn2", 0x5c22df0732d710b5ull},  {"clip:splashOut0", 0xb1e162b5bb114085ull},
        {"clip:splashOut1", 0x4d7a97a9469b9707ull}, {"clip:splashOut2", 0xc1bb15f60c1cf386ull},
        {"clip:step0", 0xfa832dd86951a6c8ull},      {"clip:step1", 0x77b10b412f69007eull},
        {"clip:step2", 0x1e05fecaf9733037ull},      {"clip:step3", 0xdfffd4f10c6ee02cull},
        {"clip:click", 0x361457c52d193e06ull},      {"clip:chase", 0x87a6a3de0a2bf5bdull},
        {"clip:bite", 0x0cb334c55987204bull},       {"clip:catch", 0x1eacd0f763bc48ecull},
        {"clip:coin", 0x35d60d487292b904ull},       {"clip:music", 0x22679009d651dac2ull},
    };
    tl::Engine engine(Windowed());
    ExpectFingerprints<tl::AudioClip>(engine, clips);
}

TEST(NamedAssets, TexturesKeepTheirPixels) {
    const std::vector<Fingerprint> textures = {
        {"tex:title", 0xd94c4e34ff101ae6ull},
        {"tex:coin", 0xe06955b73fa9fedfull},
        {"tex:lock", 0x5480cbb6aa24777full},
        {"tex:fish-blue", 0xdc181269958595d3ull},
        {"tex:fish-red", 0x46d63520f28af56full},
        {"tex:fish-yellow", 0xebc7662609db82e9ull},
        {"tex:fish-green", 0x1a06699bc84f4c6cull},
        {"tex:fish-orange", 0x9fdc882c42f04f2cull},
        {"tex:fish-gold", 0x67fede4a54f4564cull},
        {"tex:fish-blue-stripes", 0xcbd3ead539c8d549ull},
        {"tex:fish-red-spots", 0xe1adc7948efb11ebull},
        {"tex:fish-gold-ring", 0x68c34d07942c126eull},
        {"tex:rod-carbon", 0x4ec45b43fda778e3ull},
        {"tex:rod-camo", 0x7cc64409b7be6508ull},
        {"tex:rod-stripes", 0x68c09ac4c2813463ull},
        {"tex:rod-flames", 0x7c3b7dd512c0d934ull},
        {"tex:rod-chrome", 0x9a42e4918099f6e7ull},
        {"tex:rod-wood", 0x4b8e182966d18db2ull},
        {"tex:rod-checker", 0x39b7a87711f478e3ull},
        {"tex:rod-stars", 0x345effdaa7c3b598ull},
    };
    // Headless by default, which is enough here: hashing reads data(), and that paints a picture
    // still pending.
    tl::Engine engine;
    ExpectFingerprints<tl::Texture>(engine, textures);
}

TEST(NamedAssets, SpritesKeepTheirPixels) {
    // The title, coin and lock carry the same hashes as their tex: entries, because a sprite's
    // hash is that of its texture. A change to one of these pictures has to be entered in both
    // tables.
    const std::vector<Fingerprint> sprites = {
        {"sprite:title", 0xd94c4e34ff101ae6ull},  {"sprite:coin", 0xe06955b73fa9fedfull},
        {"sprite:lock", 0x5480cbb6aa24777full},   {"sprite:rank1", 0xaf3d44905f6263a4ull},
        {"sprite:rank2", 0xd22a226e36489fb4ull},  {"sprite:rank3", 0x8c9398622e680e85ull},
        {"sprite:rank4", 0x7750313d546dba63ull},  {"sprite:rank5", 0x5f1ee508b3e780b4ull},
        {"sprite:rank6", 0xc26a3c07a5d0c1e7ull},  {"sprite:rank7", 0x3ec7f85d2b3807b7ull},
        {"sprite:rank8", 0x6eff4e82528a4ff6ull},  {"sprite:rank9", 0x618feb30d3406ebfull},
        {"sprite:rank10", 0x3e79aa13b69d53cbull}, {"sprite:rank11", 0x6286e378832fbb9aull},
        {"sprite:rank12", 0xc6eabfc05faf3966ull}, {"sprite:rank13", 0x51efc37c9d9201ebull},
        {"sprite:rank14", 0xf3123f6c33cc6d10ull}, {"sprite:rank15", 0x7047842edcc625baull},
        {"sprite:mode1", 0xf850e7a13f2cd517ull},  {"sprite:mode2", 0x0beaffd424a2e4deull},
        {"sprite:mode3", 0x1d4f5514f706f560ull},  {"sprite:mode4", 0x062c2d281506cb27ull},
        {"sprite:mode5", 0x3a18107d40f47f25ull},  {"sprite:mode6", 0xa41dc718d9b7daa4ull},
    };
    tl::Engine engine;
    ExpectFingerprints<tl::Sprite>(engine, sprites);
}

}  // namespace
