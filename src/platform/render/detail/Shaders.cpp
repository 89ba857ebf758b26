#include "platform/render/detail/Shaders.h"

namespace kh::detail::shaders {

// Shared by the two lit vertex programs. Variants switch features on with the GLSL
// defines SHADOWS, VERTEX_LIGHTS, PIXEL_LIGHTS, TEXTURE and GLOSS: the software renderer
// runs both sides of every branch and pays for every varying, so a feature a draw does
// not use must not be in its program at all. Diffuse light and fog are worked out per
// vertex (exact on the flat faces most of our models are made of); only the sun's shadow,
// the lamps, the texture, the fog and the highlights of glossy things are per pixel.
#define KH_GLSL_PER_PIXEL_NORMAL "#if defined(PIXEL_LIGHTS) || defined(GLOSS)\n#define PER_PIXEL_NORMAL\n#endif\n"

#define KH_GLSL_LIT_OUT                                                                            \
    KH_GLSL_PER_PIXEL_NORMAL                                                                       \
    "out vec2 vUv;\n out vec4 vColor;\n out vec3 vLight;\n out vec3 vSun;\n out float vDepth;\n"  \
    "#ifdef PER_PIXEL_NORMAL\n out vec3 vWorldPos;\n out vec3 vNormal;\n#endif\n"                 \
    "#ifdef SHADOWS\n out vec4 vShadowPos;\n#endif\n"

#define KH_GLSL_VERTEX_LIGHT_FN                                                          \
    "uniform int uVertexLightCount;\n"                                                   \
    "uniform vec4 uVertexLightPos[8];\n" /* xyz position, w 1 / range² */                \
    "uniform vec4 uVertexLightColor[8];\n"                                               \
    "vec3 VertexLights(vec3 p, vec3 n) {\n"                                              \
    "  vec3 sum = vec3(0.0);\n"                                                          \
    "  for (int i = 0; i < uVertexLightCount; ++i) {\n"                                  \
    "    vec3 d = uVertexLightPos[i].xyz - p;\n"                                         \
    "    float d2 = dot(d, d);\n"                                                        \
    "    float t = clamp(1.0 - d2 * uVertexLightPos[i].w, 0.0, 1.0);\n"                  \
    "    sum += uVertexLightColor[i].rgb * (t * t * max(dot(n, d), 0.0) * inversesqrt(d2));\n" \
    "  }\n"                                                                              \
    "  return sum;\n"                                                                    \
    "}\n"

// Everything but the sun goes to vLight; the sun's diffuse to vSun, shadowed per pixel.
#define KH_GLSL_VERTEX_LIGHTING_FN                                                                  \
    "uniform vec3 uCameraPos;\n"                                                                    \
    "uniform vec3 uAmbient;\n"                                                                      \
    "uniform vec4 uBaked;\n"  /* rgb bounce, a occlusion; all 0 without baked lighting */           \
    "uniform vec4 uFog;\n"    /* rgb colour, a density (0: no fog) */                               \
    "uniform int uUnlit;\n"                                                                         \
    "uniform int uDirLightCount;\n"                                                                 \
    "uniform vec3 uDirLightDir[2];\n" /* towards the light */                                       \
    "uniform vec3 uDirLightColor[2];\n"                                                             \
    "void Lighting(vec3 world, vec3 n) {\n"                                                         \
    "  vec3 ambient = uAmbient * (0.75 + 0.25 * n.y);\n"                                            \
    "  vLight = ambient * (1.0 - uBaked.a * (0.5 - 0.5 * n.y)) + uBaked.rgb * (0.5 + 0.5 * n.y);\n" \
    "  vSun = uDirLightCount > 0 ? uDirLightColor[0] * max(dot(n, uDirLightDir[0]), 0.0) : vec3(0.0);\n" \
    "  if (uDirLightCount > 1) vLight += uDirLightColor[1] * max(dot(n, uDirLightDir[1]), 0.0);\n"  \
    "#ifdef VERTEX_LIGHTS\n"                                                                        \
    "  vLight += VertexLights(world, n);\n"                                                         \
    "#endif\n"                                                                                      \
    "  if (uUnlit == 1) {\n"                                                                        \
    "    vLight = vec3(1.0);\n"                                                                     \
    "    vSun = vec3(0.0);\n"                                                                       \
    "  }\n"                                                                                         \
    "#ifdef PER_PIXEL_NORMAL\n"                                                                     \
    "  vWorldPos = world;\n"                                                                        \
    "  vNormal = n;\n"                                                                              \
    "#endif\n"                                                                                      \
    "}\n"

const char* const kLitVertex =
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec3 aNormal;\n"
    "layout(location = 2) in vec2 aUv;\n"
    "layout(location = 3) in vec4 aColor;\n"
    // The instance's world matrix as its three top rows (the fourth is 0 0 0 1).
    "layout(location = 4) in vec4 aRow0;\n"
    "layout(location = 5) in vec4 aRow1;\n"
    "layout(location = 6) in vec4 aRow2;\n"
    "layout(location = 7) in vec4 aTint;\n"
    "uniform mat4 uViewProj;\n"
    "uniform mat4 uShadowMatrix;\n"
    "uniform float uShadowOffset;\n"  // pushes the lookup off the surface: no self-shadow stripes
    "uniform vec4 uTexScale;\n"  // xy repeat, z = 1 for world-space coordinates
    KH_GLSL_LIT_OUT KH_GLSL_VERTEX_LIGHT_FN KH_GLSL_VERTEX_LIGHTING_FN
    "void main() {\n"
    "  vec4 p = vec4(aPosition, 1.0);\n"
    "  vec4 world = vec4(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p), 1.0);\n"
    // The model's own 3x3 instead of its inverse transpose: exact for rotations and for
    // boxes stretched along their axes (our meshes), and far cheaper per vertex.
    "  vec3 n = normalize(vec3(dot(aRow0.xyz, aNormal), dot(aRow1.xyz, aNormal), dot(aRow2.xyz, aNormal)));\n"
    "  if (uTexScale.z > 0.5) {\n"
    "    vec3 an = abs(n);\n"
    "    vec2 plane = an.y > max(an.x, an.z) ? world.xz : (an.x > an.z ? world.zy : world.xy);\n"
    "    vUv = plane * uTexScale.xy;\n"
    "  } else {\n"
    "    vUv = aUv * uTexScale.xy;\n"
    "  }\n"
    "  vColor = aColor * aTint;\n"
    "  Lighting(world.xyz, n);\n"
    "#ifdef SHADOWS\n"
    "  vShadowPos = uShadowMatrix * vec4(world.xyz + n * uShadowOffset, 1.0);\n"
    "#endif\n"
    "  gl_Position = uViewProj * world;\n"
    "  vDepth = gl_Position.w;\n"
    "}\n";

const char* const kGrassVertex =
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec3 aNormal;\n"
    "layout(location = 2) in vec2 aUv;\n"
    "layout(location = 3) in vec4 aColor;\n"
    "layout(location = 4) in vec4 aPlace;\n"  // xyz root, w height
    "layout(location = 5) in vec4 aShade;\n"  // rgb colour, w turn (radians)
    "uniform mat4 uViewProj;\n"
    "uniform mat4 uShadowMatrix;\n"
    "uniform float uShadowOffset;\n"
    "uniform vec4 uTexScale;\n"
    "uniform vec2 uGrassFade;\n"  // x: draw distance, y: time for the wind
    KH_GLSL_LIT_OUT KH_GLSL_VERTEX_LIGHT_FN KH_GLSL_VERTEX_LIGHTING_FN
    "void main() {\n"
    "  float dist = length(aPlace.xz - uCameraPos.xz);\n"
    // Shrink into the ground towards the draw distance instead of popping out.
    "  float fade = clamp((uGrassFade.x - dist) / (0.25 * uGrassFade.x), 0.0, 1.0);\n"
    "  float h = aPlace.w * fade;\n"
    "  float w = (0.5 + 0.7 * aPlace.w) * fade;\n"
    "  float c = cos(aShade.w), s = sin(aShade.w);\n"
    "  vec3 p = vec3(aPosition.x * c - aPosition.z * s, aPosition.y, aPosition.x * s + aPosition.z * c);\n"
    "  p *= vec3(w, h, w);\n"
    "  float sway = sin(uGrassFade.y * 1.7 + aPlace.x * 0.35 + aPlace.z * 0.27) * 0.12 * aPosition.y * h;\n"
    "  vec3 world = aPlace.xyz + p + vec3(sway, 0.0, sway * 0.6);\n"
    "  vUv = aUv * uTexScale.xy;\n"
    "  vColor = vec4(aColor.rgb * aShade.rgb, 1.0);\n"
    "  Lighting(world, aNormal);\n"
    "#ifdef SHADOWS\n"
    "  vShadowPos = uShadowMatrix * vec4(world + aNormal * uShadowOffset, 1.0);\n"
    "#endif\n"
    "  gl_Position = uViewProj * vec4(world, 1.0);\n"
    "  vDepth = gl_Position.w;\n"
    "}\n";

const char* const kLitFragment =
    KH_GLSL_PER_PIXEL_NORMAL
    "in vec2 vUv;\n in vec4 vColor;\n in vec3 vLight;\n in vec3 vSun;\n in float vDepth;\n"
    "#ifdef PER_PIXEL_NORMAL\n in vec3 vWorldPos;\n in vec3 vNormal;\n#endif\n"
    "#ifdef SHADOWS\n in vec4 vShadowPos;\n#endif\n"
    "out vec4 fragColor;\n"
    "uniform vec4 uColor;\n"
    "uniform vec3 uEmission;\n"
    "uniform float uGloss;\n"
    "uniform sampler2D uTexture;\n"
    "uniform vec3 uCameraPos;\n"
    "uniform vec3 uSkyColor;\n"
    "uniform float uReflection;\n"
    "uniform vec4 uFog;\n"
    "uniform int uDirLightCount;\n"
    "uniform vec3 uDirLightDir[2];\n"
    "uniform vec3 uDirLightColor[2];\n"
    "uniform int uPixelLightCount;\n"
    "uniform vec4 uPixelLightPos[8];\n"  // xyz position, w 1 / range²
    "uniform vec4 uPixelLightColor[8];\n"
    "uniform highp sampler2DShadow uShadowMap;\n"
    "#ifdef SHADOWS\n"
    // One filtered lookup: the sampler compares the four nearest texels and blends them,
    // which softens the edge enough at the map's few centimetres a texel.
    "float Shadow() {\n"
    "  vec3 p = vShadowPos.xyz / vShadowPos.w;\n"
    "  return p.z >= 1.0 ? 1.0 : texture(uShadowMap, p);\n"
    "}\n"
    "#else\n"
    "float Shadow() { return 1.0; }\n"
    "#endif\n"
    "void main() {\n"
    "  vec4 albedo = uColor * vColor;\n"
    "#ifdef TEXTURE\n"
    "  albedo *= texture(uTexture, vUv);\n"
    "#endif\n"
    "  float shadow = Shadow();\n"
    "  vec3 light = vLight + vSun * shadow;\n"
    "#ifdef PER_PIXEL_NORMAL\n"
    "  vec3 n = normalize(vNormal);\n"
    "#endif\n"
    "#ifdef GLOSS\n"
    "  vec3 toEye = normalize(uCameraPos - vWorldPos);\n"
    "  vec3 highlight = vec3(0.0);\n"
    "  float power = exp2(10.0 * uGloss + 1.0);\n"
    "  for (int i = 0; i < uDirLightCount; ++i) {\n"
    "    vec3 hv = normalize(uDirLightDir[i] + toEye);\n"
    "    float lit = dot(n, uDirLightDir[i]) > 0.0 ? (i == 0 ? shadow : 1.0) : 0.0;\n"
    "    highlight += uDirLightColor[i] * pow(max(dot(n, hv), 0.0), power) * uGloss * lit;\n"
    "  }\n"
    "#endif\n"
    "#ifdef PIXEL_LIGHTS\n"
    "  for (int i = 0; i < uPixelLightCount; ++i) {\n"
    "    vec3 d = uPixelLightPos[i].xyz - vWorldPos;\n"
    "    float d2 = dot(d, d);\n"
    "    float t = clamp(1.0 - d2 * uPixelLightPos[i].w, 0.0, 1.0);\n"
    "    float reach = t * t * inversesqrt(d2);\n"
    "    light += uPixelLightColor[i].rgb * (reach * max(dot(n, d), 0.0));\n"
    "#ifdef GLOSS\n"
    "    if (dot(n, d) > 0.0)\n"
    "      highlight += uPixelLightColor[i].rgb * (t * t) * pow(max(dot(n, normalize(d * inversesqrt(d2) + toEye)), 0.0), power) * uGloss;\n"
    "#endif\n"
    "  }\n"
    "#endif\n"
    "  vec3 color = albedo.rgb * light;\n"
    "#ifdef GLOSS\n"
    "  float fresnel = pow(1.0 - max(dot(n, toEye), 0.0), 4.0);\n"
    "  color += highlight + uSkyColor * uReflection * (0.04 + 0.4 * fresnel) * uGloss;\n"
    "#endif\n"
    "  color += uEmission;\n"
    // Fog by view depth, which (unlike the distance) interpolates exactly across the long
    // triangles of roads and fields.
    "  float f = uFog.a * vDepth;\n"
    "  fragColor = vec4(mix(uFog.rgb, color, exp(-f * f)), albedo.a);\n"
    "}\n";

const char* const kDepthVertex =
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 4) in vec4 aRow0;\n"
    "layout(location = 5) in vec4 aRow1;\n"
    "layout(location = 6) in vec4 aRow2;\n"
    "uniform mat4 uViewProj;\n"
    "void main() {\n"
    "  vec4 p = vec4(aPosition, 1.0);\n"
    "  gl_Position = uViewProj * vec4(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p), 1.0);\n"
    "}\n";

const char* const kDepthFragment =
    "void main() {}\n";

// The sky is a dome of a few hundred triangles around the eye, pushed to the far plane and
// drawn after everything opaque, so that the depth test throws away every covered pixel
// before it is shaded. The colour gradient, the fog at the horizon and the clouds'
// coordinates are worked out at its vertices; a pixel pays for one cloud lookup and the
// sun's disc.
const char* const kSkyVertex =
    "layout(location = 0) in vec3 aPosition;\n"  // a unit direction
    "uniform mat4 uViewProj;\n"
    "uniform vec3 uCameraPos;\n"
    "uniform vec3 uTint;\n"
    "uniform float uRotation;\n"  // radians
    "uniform vec4 uFog;\n"
    "out vec3 vDir;\n"
    "out vec3 vColor;\n"
    "out vec3 vCloudColor;\n"
    "out vec2 vCloudUv;\n"
    "out float vCloudAmount;\n"
    "out float vFog;\n"
    "void main() {\n"
    "  vec3 dir = aPosition;\n"
    "  vDir = dir;\n"
    "  vec3 tint = uTint * 2.0;\n"
    "  vec3 zenith = vec3(0.22, 0.42, 0.82) * tint;\n"
    "  vec3 horizon = vec3(0.72, 0.80, 0.92) * tint;\n"
    "  vec3 ground = vec3(0.36, 0.34, 0.31) * tint;\n"
    "  float up = dir.y;\n"
    "  vColor = up > 0.0 ? mix(horizon, zenith, pow(up, 0.45)) : mix(horizon, ground, pow(min(-up * 4.0, 1.0), 0.6));\n"
    "  vCloudColor = (horizon + vec3(0.25) * tint) * 1.05;\n"
    "  float c = cos(uRotation), s = sin(uRotation);\n"
    "  vec2 q = dir.xz / (max(up, 0.0) + 0.15) * 2.0;\n"
    // The cloud picture repeats every 16 of these units.
    "  vCloudUv = vec2(q.x * c - q.y * s, q.x * s + q.y * c) / 16.0;\n"
    "  vCloudAmount = clamp(up * 6.0, 0.0, 1.0) * 0.8;\n"
    "  vFog = uFog.a > 0.0 ? pow(1.0 - min(abs(up) * 3.0, 1.0), 3.0) : 0.0;\n"
    "  gl_Position = (uViewProj * vec4(uCameraPos + dir * 10.0, 1.0)).xyww;\n"
    "}\n";

const char* const kSkyFragment =
    "in vec3 vDir;\n"
    "in vec3 vColor;\n"
    "in vec3 vCloudColor;\n"
    "in vec2 vCloudUv;\n"
    "in float vCloudAmount;\n"
    "in float vFog;\n"
    "out vec4 fragColor;\n"
    "uniform sampler2D uClouds;\n"
    "uniform float uExposure;\n"
    "uniform vec3 uSunDir;\n"  // towards the sun
    "uniform vec3 uSunColor;\n"
    "uniform vec4 uFog;\n"
    "void main() {\n"
    "  float sunAmount = max(dot(normalize(vDir), uSunDir), 0.0);\n"
    "  vec3 color = vColor + uSunColor * (pow(sunAmount, 600.0) * 6.0 + pow(sunAmount, 12.0) * 0.25);\n"
    "  float cloud = smoothstep(0.5, 0.8, texture(uClouds, vCloudUv).r) * vCloudAmount;\n"
    "  color = mix(color, vCloudColor, cloud) * uExposure;\n"
    "  fragColor = vec4(mix(color, uFog.rgb, vFog), 1.0);\n"
    "}\n";

const char* const kUiVertex =
    "layout(location = 0) in vec2 aPosition;\n"  // pixels, origin bottom-left
    "layout(location = 1) in vec2 aUv;\n"
    "layout(location = 2) in vec4 aColor;\n"
    "uniform vec2 uScreen;\n"
    "out vec2 vUv;\n"
    "out vec4 vColor;\n"
    "void main() {\n"
    "  vUv = aUv;\n"
    "  vColor = aColor;\n"
    "  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);\n"
    "}\n";

const char* const kUiFragment =
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "out vec4 fragColor;\n"
    "uniform sampler2D uTexture;\n"
    "uniform int uAlphaOnly;\n"  // glyph atlas: coverage in red
    "void main() {\n"
    "  vec4 t = texture(uTexture, vUv);\n"
    "  if (uAlphaOnly == 1) t = vec4(1.0, 1.0, 1.0, t.r);\n"
    "  fragColor = t * vColor;\n"
    "}\n";

}  // namespace kh::detail::shaders
