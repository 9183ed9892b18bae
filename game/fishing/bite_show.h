// What the player sees when a fish takes the lure, at the moment the bite tells are
// heard and felt: the lure dips under and comes back with a splash and rings, a mark
// stands over it for a moment, and the line twitches. Presentation only: the lure's
// own place and the line's points stay those of the rules; the dip moves the drawn
// lure, and the twitch is laid over the drawn line between two physics steps.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/template_ref.h"

namespace tl {
class LineRenderer;
class MeshRenderer;
class Transform;
}  // namespace tl

class BiteShow : public tl::Component {
public:
    static constexpr float kDipSeconds = 0.35f;
    static constexpr float kMarkSeconds = 1.2f;
    static constexpr float kTwitchSeconds = 0.45f;

    tl::Ref<tl::Transform> lureModel;  ///< the drawn lure, dipped under
    tl::Ref<tl::Transform> mark;       ///< stands over the lure after a bite
    tl::Ref<tl::Transform> splash;     ///< a crown of water thrown up by the dip
    tl::Ref<tl::LineRenderer> line;    ///< the fishing line, twitched
    tl::TemplateRef ripplePrefab;      ///< rings where the lure went under
    float dipDepth = 0.18f;
    float markPixels = 44;  ///< the mark's height on a 720-pixel-high view

    // A fish has bitten: the show starts again from its beginning.
    void play();
    // Seconds since the last bite; negative before the first.
    float sinceBite() const { return since_; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void dip(float s);
    void showMark(float s);
    void showSplash(float s);
    void twitch(float s);
    void ringsAt(const tl::Vec3& at);

    float since_ = -1;
    tl::Vec3 modelRest_{0.0f};
    tl::Vec3 splashRest_{0.0f};
    std::vector<tl::Vec3> lineBase_;   // the line as the rules last drew it
    std::vector<tl::Vec3> lineShown_;  // the line as the twitch left it
    tl::MeshRenderer* splashBody_ = nullptr;
};
