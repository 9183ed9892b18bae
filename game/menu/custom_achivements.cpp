/*
 * Keeps one banner object alive across scenes and shows an entry of achivements on it for a fixed
 * time. Awake decides which copy stays and publishes it in the static reference. showAchivement
 * fills in the picture and text, then starts the coroutine that switches the picture on, waits and
 * hides it again.
 */
#include "game/menu/custom_achivements.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"

tl::Ref<CustomAchivements> CustomAchivements::customAchivements;

void CustomAchivements::Awake() {
    if (customAchivements && customAchivements.get() != this) {
        // The early return keeps the surplus copy from replacing the static reference or being
        // marked to outlive the scene.
        engine().Destroy(&gameObject());
        return;
    }
    customAchivements = this;
    engine().DontDestroyOnLoad(&gameObject());
}

void CustomAchivements::showAchivement(int i) {
    if (i < 0 || i >= static_cast<int>(achivements.size())) return;
    const Achivements& entry = achivements[static_cast<size_t>(i)];
    if (achivementImage) achivementImage->sprite = entry.rankImage;
    if (achivementText) achivementText->text = entry.rankName + " Rank Achieved";
    StartCoroutine(delayedAchivementHide());
}

// Each call runs its own timer; an earlier one may hide a later picture early.
tl::Routine CustomAchivements::delayedAchivementHide() {
    if (achivementImage) achivementImage->gameObject().SetActive(true);
    co_await tl::WaitForSeconds{kShowSeconds};
    // The pointer is fetched after the wait, not held across it, since the image may have gone in
    // those seconds.
    if (tl::Image* image = achivementImage.get()) {
        image->gameObject().SetActive(false);
        image->transform().setLocalScale(tl::Vec3(kHiddenScale));
    }
}

TL_REGISTER_RECORD(Achivements) {
    c.field("achivementName", &Achivements::achivementName);
    c.field("rankName", &Achivements::rankName);
    c.field("rankImage", &Achivements::rankImage);
}

TL_REGISTER_COMPONENT(CustomAchivements) {
    c.field("achivementImage", &CustomAchivements::achivementImage);
    c.field("achivementText", &CustomAchivements::achivementText);
    c.field("achivements", &CustomAchivements::achivements);
    c.op("showAchivement", &CustomAchivements::showAchivement);
}

namespace {
// The driver names the single instance as "CustomAchivements.customAchivements".
[[maybe_unused]] const bool kStaticRegistered = [] {
    tl::RegisterStatic("CustomAchivements.customAchivements",
                       &CustomAchivements::customAchivements);
    return true;
}();
}  // namespace
