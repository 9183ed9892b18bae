/*
 * Turns a key such as "fish-red-spots" into a finished skin texture. FishMarkedSkin splits the key
 * into colour and mark, finds the colour among the presets, lets fishSkin() draw the body in the
 * mark's pattern, and then has Paint blend the outline over it in place. The Mark enum links the
 * word in the key to both the pattern and the outline, by way of its position in kFishMarkNames.
 */
#include "game/art/fish_marks.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "game/art/fish_skins.h"

namespace tl {
namespace {

// In the order of kFishMarkNames.
enum class Mark { Stripes, Spots, Ring };

// Smooth ramp from 0 at e0 to 1 at e1, flat at both ends. e0 and e1 must differ, or the division
// is by zero.
float Step(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// 1 on the rim of the skin (u nose to tail, v belly to back), 0 inside.
float Rim(glm::vec2 uv) {
    const float belly = 1.0f - Step(0.05f, 0.08f, uv.y);
    const float back = Step(0.92f, 0.95f, uv.y);  // the fins take the last row
    const float nose = 1.0f - Step(0.04f, 0.06f, uv.x);
    const float tailRoot = Step(0.68f, 0.70f, uv.x) * (1.0f - Step(0.76f, 0.78f, uv.x));
    return std::max({belly, back, nose, tailRoot});
}

// Dark edges either side of the gold band, so the band reads on a gold body.
float RingEdges(glm::vec2 uv) {
    // The edges are full at 0.065 to 0.085 from the centre, just outside goldRing()'s band, which
    // has faded out by 0.07.
    const float d = std::fabs(uv.x - 0.45f);
    return Step(0.055f, 0.065f, d) * (1.0f - Step(0.085f, 0.095f, d));
}

void Paint(TextureData& t, Mark mark) {
    const glm::vec3 rim = mark == Mark::Stripes ? glm::vec3(0.96f)
                          : mark == Mark::Spots ? glm::vec3(0.05f)
                                                : glm::vec3(1.0f, 0.84f, 0.30f);
    for (int y = 0; y < t.height; ++y) {
        for (int x = 0; x < t.width; ++x) {
            const glm::vec2 uv((x + 0.5f) / t.width, (y + 0.5f) / t.height);
            glm::vec3 c = glm::vec3(t.pixel(x, y)) / 255.0f;
            // Ring edges go on before the rim, so the rim stays unbroken where they cross.
            if (mark == Mark::Ring) c = glm::mix(c, glm::vec3(0.08f), RingEdges(uv));
            c = glm::mix(c, rim, Rim(uv));
            t.setPixel(x, y, glm::vec4(c, 1.0f));
        }
    }
}

bool ParseMark(const std::string& s, Mark& out) {
    for (size_t m = 0; m < std::size(kFishMarkNames); ++m)
        if (s == kFishMarkNames[m]) return out = static_cast<Mark>(m), true;
    return false;
}

FishPattern PatternOf(Mark m) {
    return m == Mark::Stripes ? FishPattern::Stripes
           : m == Mark::Spots ? FishPattern::Spots
                              : FishPattern::GoldRing;
}

}  // namespace

// `out` is written only once both parts of the key have matched; on false it keeps its old
// content.
bool FishMarkedSkin(const std::string& key, TextureData& out) {
    if (key.rfind("fish-", 0) != 0) return false;
    const std::string rest = key.substr(5);
    const auto dash = rest.find('-');
    if (dash == std::string::npos) return false;
    Mark mark;
    if (!ParseMark(rest.substr(dash + 1), mark)) return false;
    for (int k = 0; k < kFishKindCount; ++k) {
        const FishSkinPreset preset = fishSkinPreset(static_cast<FishKind>(k));
        // Compares the whole colour part with the whole name, so "re" does not match "red".
        if (rest.compare(0, dash, preset.name) != 0) continue;
        // Only the preset's colour is used; the pattern comes from the mark, so any colour can
        // carry any mark.
        out = fishSkin(preset.color, PatternOf(mark));
        Paint(out, mark);
        return true;
    }
    return false;
}

}  // namespace tl
