#include "platform/audio/audio_clip.h"

#include <functional>
#include <map>
#include <string_view>

#include "platform/content/sounds.h"
#include "platform/core/asset_ref.h"
#include "platform/core/engine.h"

namespace tl {

namespace {

constexpr std::string_view kPrefix = "clip:";

// "splashIn2" -> variant 2 of "splashIn"; -1 when the name has no variant in range.
int Variant(std::string_view rest, std::string_view stem, int count) {
    if (rest.size() != stem.size() + 1 || rest.substr(0, stem.size()) != stem) return -1;
    int v = rest.back() - '0';
    return v >= 0 && v < count ? v : -1;
}

// A headless run plays to no one: its clips are made only if their samples are read,
// and their lengths (which sources and voices go by) are known beforehand.
std::shared_ptr<AudioClip> Clip(const std::string& name, bool whenHeard, ClipShape shape,
                                std::function<ClipData()> make) {
    if (whenHeard) return std::make_shared<AudioClip>(name, shape, std::move(make));
    return std::make_shared<AudioClip>(name, make());
}

std::shared_ptr<AudioClip> MakeClip(const std::string& name, bool whenHeard) {
    std::string_view n = name;
    if (n.substr(0, kPrefix.size()) != kPrefix) return nullptr;
    std::string_view rest = n.substr(kPrefix.size());

    if (rest == "music")
        return Clip(name, whenHeard, calmMusicShape(), [] { return calmMusicLoop(); });
    struct OneShot {
        float seconds;
        ClipData (*make)();
    };
    static const std::map<std::string_view, OneShot> fixed = {
        {"click", {kClickSeconds, &click}},      {"chase", {kChaseTellSeconds, &chaseTell}},
        {"bite", {kBiteTellSeconds, &biteTell}}, {"catch", {kCatchJingleSeconds, &catchJingle}},
        {"coin", {kCoinSeconds, &coin}},
    };
    if (auto it = fixed.find(rest); it != fixed.end())
        return Clip(name, whenHeard, oneShotShape(it->second.seconds), it->second.make);
    if (int v = Variant(rest, "splashIn", kSplashVariants); v >= 0)
        return Clip(name, whenHeard, oneShotShape(splashInSeconds(v)), [v] { return splashIn(v); });
    if (int v = Variant(rest, "splashOut", kSplashVariants); v >= 0)
        return Clip(name, whenHeard, oneShotShape(splashOutSeconds(v)),
                    [v] { return splashOut(v); });
    if (int v = Variant(rest, "step", kFootstepVariants); v >= 0)
        return Clip(name, whenHeard, oneShotShape(footstepSeconds(v)), [v] { return footstep(v); });
    return nullptr;
}

// Clips are synthesised the first time a scene names them, then shared; those of a
// headless engine only when something reads their samples.
[[maybe_unused]] const bool kRegistered = [] {
    AssetLibrary::registerFactory<AudioClip>([](Engine& engine, const std::string& name) {
        return MakeClip(name, engine.config().headless);
    });
    return true;
}();

}  // namespace

const ClipData& AudioClip::data() const {
    std::lock_guard lock(mutex_);
    if (!made_) {
        data_ = make_();
        make_ = nullptr;
        made_ = true;
    }
    return data_;
}

bool AudioClip::made() const {
    std::lock_guard lock(mutex_);
    return made_;
}

}  // namespace tl
