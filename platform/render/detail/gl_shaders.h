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

// The sky's gradient (as SkyMaterial::colorAt works it out) for a unit direction's
// height. Put after kSkySquareRoot or not, before the sky's shaders.
inline constexpr const char* kSkyGradient = R"(
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uInverseExponent;
vec3 skyGradient(float y) {
#ifdef TL_SKY_SQUARE_ROOT
    float t = sqrt(abs(y));
#else
    float t = pow(abs(y), uInverseExponent);
#endif
    return mix(uHorizon, y >= 0.0 ? uTop : uBottom, t);
}
)";

// Put before kSkyGradient: the gradient of exponent 2, without pow().
inline constexpr const char* kSkySquareRoot = "#define TL_SKY_SQUARE_ROOT\n";

// The sky's gradient over the screen, as a grid whose vertices carry its colour: a
// pixel only interpolates, because software GL shades every pixel the sky covers,
// even those the depth test then drops. The gradient runs as a root of the height
// above the horizon, steepest at the horizon, so the rows close in on the horizon's
// screen height uHorizonY (an upright view's horizon is level on the screen):
// uRowsBelow of them below it and the rest above, spaced by their distance from it to
// the power uRowPower (the gradient's exponent), which makes its root linear along a
// column.
// TL_SKY_COLUMNS x TL_SKY_ROWS cells, two triangles each; the renderer defines both.
inline constexpr const char* kSkyGridVertex = R"(
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform float uHorizonY;
uniform int uRowsBelow;
uniform float uRowPower;
out vec3 vColor;
const int kColumns = TL_SKY_COLUMNS;
const int kRows = TL_SKY_ROWS;
const ivec2 kCorner[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1),
                                  ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
float rowY(int row) {
    if (row < uRowsBelow) {
        float v = float(uRowsBelow - row) / float(uRowsBelow);
        return uHorizonY - (uHorizonY + 1.0) * pow(v, uRowPower);
    }
    if (row == kRows) return 1.0;
    float v = float(row - uRowsBelow) / float(kRows - uRowsBelow);
    return uHorizonY + (1.0 - uHorizonY) * pow(v, uRowPower);
}
void main() {
    int cell = gl_VertexID / 6;
    ivec2 at = ivec2(cell % kColumns, cell / kColumns) + kCorner[gl_VertexID - cell * 6];
    vec2 p = vec2(float(at.x) / float(kColumns) * 2.0 - 1.0, rowY(at.y));
    vec3 direction = normalize(uForward + p.x * uRight + p.y * uUp);
    vColor = skyGradient(direction.y);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyGridFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// The sun: the same view directions over one triangle that covers the screen, drawn
// only inside a scissor box round the disc. The direction before its normalization is
// linear over the screen, so the vertices give it, and each pixel only normalizes it.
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

inline constexpr const char* kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uSunCos;
uniform float uSunSoftCos;
out vec4 fragColor;
void main() {
    float inverseLength = inversesqrt(dot(vDirection, vDirection));
    vec3 c = skyGradient(vDirection.y * inverseLength);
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
