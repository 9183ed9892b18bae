// Shader sources of the GL renderer's three programs, in the GLSL that both GLSL 330
// core and GLSL ES 3.00 read (gl_api.h prepends the build's version line).
#pragma once

namespace tl::detail {

// Meshes, texts and line ribbons: texture x colour x vertex colour, a directional
// light over ambient unless unlit, then exponential fog by distance from the eye.
// Light and fog are worked out per vertex: the meshes are low-poly and software GL
// pays for every instruction per pixel. Vertex alpha is a mesh's animation weight,
// not its opacity, except on lines. Under the water level colour gives way to the
// water's with depth (before the fog, which lies between the eye and the surface).
inline constexpr const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
uniform int uLit;
uniform int uVertexAlpha;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform float uFogDensity;
uniform float uWaterLevel;
uniform float uUnderwaterFade;
out vec2 vUv;
out vec4 vColor;
out vec3 vFrontLight;
out vec3 vBackLight;
out float vVisible;
out float vClear;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = vec4(aColor.rgb, uVertexAlpha == 1 ? aColor.a : 1.0);
    if (uLit == 1) {
        vec3 n = normalize(uNormalMatrix * aNormal);
        float d = dot(n, uToLight);
        vFrontLight = uAmbient + uLightColor * max(d, 0.0);
        vBackLight = uAmbient + uLightColor * max(-d, 0.0);
    } else {
        vFrontLight = vec3(1.0);
        vBackLight = vec3(1.0);
    }
    vVisible = uFogDensity > 0.0 ? exp(-uFogDensity * distance(world.xyz, uEye)) : 1.0;
    vClear = exp(-uUnderwaterFade * max(uWaterLevel - world.y, 0.0));
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kSceneFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vFrontLight;
in vec3 vBackLight;
in float vVisible;
in float vClear;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uFogColor;
uniform vec3 uUnderwaterColor;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * uColor * vColor;
    vec3 c = base.rgb * (gl_FrontFacing ? vFrontLight : vBackLight);
    c = mix(uUnderwaterColor, c, vClear);
    fragColor = vec4(mix(uFogColor, c, vVisible), base.a);
}
)";

// The sky: one triangle over the screen; each pixel's view direction picks its colour
// from the gradient (as SkyMaterial::colorAt does), with a soft-edged sun disc.
inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uSunCos;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(uForward + vNdc.x * uRight + vNdc.y * uUp);
    float y = clamp(dir.y, -1.0, 1.0);
    float t = pow(abs(y), 1.0 / uExponent);
    vec3 c = y >= 0.0 ? mix(uHorizon, uTop, t) : mix(uHorizon, uBottom, t);
    if (uSunCos < 1.0) {
        float s = dot(dir, uSunDirection);
        c = mix(c, uSunColor, smoothstep(uSunCos - (1.0 - uSunCos) * 0.3, uSunCos, s));
    }
    fragColor = vec4(c, 1.0);
}
)";

// The interface overlay, in window pixels with the origin at the top-left.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0,
                       0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace tl::detail
