// The look of a scene's air: sky material, ambient light and exponential fog. One per
// scene, on any object; the drawing uses the active scene's. Game code changes the sky
// through RenderSettings::current(engine).skybox.
#pragma once

#include "platform/core/asset_ref.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/sky_material.h"

namespace tl {

class Engine;

class RenderSettings : public Component {
public:
    AssetRef<SkyMaterial> skybox;  ///< null: the camera's background colour
    Color ambientLight{0.42f, 0.45f, 0.50f, 1.0f};
    bool fog = false;
    Color fogColor{0.72f, 0.80f, 0.88f, 1.0f};
    float fogDensity = 0.01f;  ///< per metre: visibility falls as exp(-density * distance)
    // Under the plane y = waterLevel things take on the water's colour with depth, so a
    // see-through surface shows what swims near it and hides the deep.
    float waterLevel = 0;
    Color underwaterColor{0.10f, 0.30f, 0.38f, 1.0f};
    float underwaterFade = 0;  ///< per metre below waterLevel; 0: no tint

    /// The active scene's settings; made on an object "RenderSettings" in the active
    /// scene when it has none yet.
    static RenderSettings& current(Engine& engine);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tl
