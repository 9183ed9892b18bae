// Shader sources of the GL renderer's three programs, in the GLSL that both GLSL 330
// core and GLSL ES 3.00 read (gl_api.h prepends the build's version line).
#pragma once

namespace tl::detail {

// Meshes, texts and line ribbons: texture x colour x vertex colour, a directional
// light over ambient unless unlit, then exponential fog by distance from the eye.
// Light and fog are worked out per vertex: the meshes are low-poly and software GL
// pays for every instruction per pixel, and shades a pixel even where the depth test
// then drops it. So the vertex folds all but the texture into a factor for each face
// side and a term added after it (colour, light, the water's depth and the fog), and
// a pixel is one multiply-add on its texel. Vertex alpha is a mesh's animation
// weight, not its opacity, except on lines. Under the water level colour gives way to
// the water's with depth (before the fog, which lies between the eye and the surface).
inline constexpr const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
uniform vec4 uColor;
uniform int uLit;
uniform int uVertexAlpha;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform float uFogDensity;
uniform vec3 uFogColor;
uniform float uWaterLevel;
uniform float uUnderwaterFade;
uniform vec3 uUnderwaterColor;
out vec2 vUv;
out vec3 vFront;
out vec3 vBack;
out vec3 vAdd;
out float vAlpha;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vec3 frontLight = vec3(1.0);
    vec3 backLight = vec3(1.0);
    if (uLit == 1) {
        vec3 n = normalize(uNormalMatrix * aNormal);
        float d = dot(n, uToLight);
        frontLight = uAmbient + uLightColor * max(d, 0.0);
        backLight = uAmbient + uLightColor * max(-d, 0.0);
    }
    float visible = uFogDensity > 0.0 ? exp(-uFogDensity * distance(world.xyz, uEye)) : 1.0;
    float clear = exp(-uUnderwaterFade * max(uWaterLevel - world.y, 0.0));
    // mix(fog, mix(underwater, c, clear), visible) = c * clear * visible + vAdd
    vec3 tint = uColor.rgb * aColor.rgb * (clear * visible);
    vFront = tint * frontLight;
    vBack = tint * backLight;
    vAdd = uUnderwaterColor * ((1.0 - clear) * visible) + uFogColor * (1.0 - visible);
    vAlpha = uColor.a * (uVertexAlpha == 1 ? aColor.a : 1.0);
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kSceneFragment = R"(
in vec2 vUv;
in vec3 vFront;
in vec3 vBack;
in vec3 vAdd;
in float vAlpha;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    fragColor = vec4(texel.rgb * (gl_FrontFacing ? vFront : vBack) + vAdd, texel.a * vAlpha);
}
)";

// The sky: one triangle over the screen; each pixel's view direction picks its colour
// from the gradient (as SkyMaterial::colorAt does), with a soft-edged sun disc. The
// direction before its normalization is linear over the screen, so the vertices give
// it, and each pixel only normalizes it.
inline constexpr const char* kSkyVertex = R"(
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vDirection = uForward + p.x * uRight + p.y * uUp;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Put before kSkyFragment: the gradient of exponent 2, without pow().
inline constexpr const char* kSkySquareRoot = "#define TL_SKY_SQUARE_ROOT\n";

inline constexpr const char* kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uInverseExponent;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uSunCos;
uniform float uSunSoftCos;
out vec4 fragColor;
void main() {
    float inverseLength = inversesqrt(dot(vDirection, vDirection));
    float y = vDirection.y * inverseLength;
#ifdef TL_SKY_SQUARE_ROOT
    float t = sqrt(abs(y));
#else
    float t = pow(abs(y), uInverseExponent);
#endif
    vec3 c = mix(uHorizon, y >= 0.0 ? uTop : uBottom, t);
    float s = dot(vDirection, uSunDirection) * inverseLength;
    fragColor = vec4(mix(c, uSunColor, smoothstep(uSunSoftCos, uSunCos, s)), 1.0);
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
