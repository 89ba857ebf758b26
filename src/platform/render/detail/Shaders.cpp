#include "platform/render/detail/Shaders.h"

namespace kh::detail::shaders {

// Shared by the two lit vertex programs. Variants switch features on with the GLSL
// defines SHADOWS, VERTEX_LIGHTS and PIXEL_LIGHTS: the software renderer pays for
// every instruction and every varying even when a uniform would skip them.
#define KH_GLSL_LIT_OUT                                                                            \
    "out vec3 vWorldPos;\n out vec3 vNormal;\n out vec2 vUv;\n out vec4 vColor;\n"              \
    "#ifdef VERTEX_LIGHTS\n out vec3 vVertexLight;\n#endif\n"                                     \
    "#ifdef SHADOWS\n out vec4 vShadowPos;\n#endif\n"

#define KH_GLSL_VERTEX_LIGHT_FN                                                          \
    "uniform int uVertexLightCount;\n"                                                   \
    "uniform vec4 uVertexLightPos[8];\n"                                                 \
    "uniform vec4 uVertexLightColor[8];\n"                                               \
    "vec3 VertexLights(vec3 p, vec3 n) {\n"                                              \
    "  vec3 sum = vec3(0.0);\n"                                                          \
    "  for (int i = 0; i < uVertexLightCount; ++i) {\n"                                  \
    "    vec3 d = uVertexLightPos[i].xyz - p;\n"                                         \
    "    float r = uVertexLightPos[i].w;\n"                                              \
    "    float t = clamp(1.0 - dot(d, d) / (r * r), 0.0, 1.0);\n"                        \
    "    sum += uVertexLightColor[i].rgb * (t * t) * max(dot(n, normalize(d)), 0.0);\n"  \
    "  }\n"                                                                              \
    "  return sum;\n"                                                                    \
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
    KH_GLSL_LIT_OUT KH_GLSL_VERTEX_LIGHT_FN
    "void main() {\n"
    "  vec4 p = vec4(aPosition, 1.0);\n"
    "  vec4 world = vec4(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p), 1.0);\n"
    // The model's own 3x3 instead of its inverse transpose: exact for rotations and for
    // boxes stretched along their axes (our meshes), and far cheaper per vertex.
    "  vec3 n = normalize(vec3(dot(aRow0.xyz, aNormal), dot(aRow1.xyz, aNormal), dot(aRow2.xyz, aNormal)));\n"
    "  vWorldPos = world.xyz;\n"
    "  vNormal = n;\n"
    "  if (uTexScale.z > 0.5) {\n"
    "    vec3 an = abs(n);\n"
    "    vec2 plane = an.y > max(an.x, an.z) ? world.xz : (an.x > an.z ? world.zy : world.xy);\n"
    "    vUv = plane * uTexScale.xy;\n"
    "  } else {\n"
    "    vUv = aUv * uTexScale.xy;\n"
    "  }\n"
    "  vColor = aColor * aTint;\n"
    "#ifdef VERTEX_LIGHTS\n"
    "  vVertexLight = VertexLights(world.xyz, n);\n"
    "#endif\n"
    "#ifdef SHADOWS\n"
    "  vShadowPos = uShadowMatrix * vec4(world.xyz + n * uShadowOffset, 1.0);\n"
    "#endif\n"
    "  gl_Position = uViewProj * world;\n"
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
    "uniform vec3 uCameraPos;\n"
    "uniform vec2 uGrassFade;\n"  // x: draw distance, y: time for the wind
    KH_GLSL_LIT_OUT KH_GLSL_VERTEX_LIGHT_FN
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
    "  vWorldPos = world;\n"
    "  vNormal = aNormal;\n"
    "  vUv = aUv * uTexScale.xy;\n"
    "  vColor = vec4(aColor.rgb * aShade.rgb, 1.0);\n"
    "#ifdef VERTEX_LIGHTS\n"
    "  vVertexLight = VertexLights(world, aNormal);\n"
    "#endif\n"
    "#ifdef SHADOWS\n"
    "  vShadowPos = uShadowMatrix * vec4(world + aNormal * uShadowOffset, 1.0);\n"
    "#endif\n"
    "  gl_Position = uViewProj * vec4(world, 1.0);\n"
    "}\n";

const char* const kLitFragment =
    "in vec3 vWorldPos;\n in vec3 vNormal;\n in vec2 vUv;\n in vec4 vColor;\n"
    "#ifdef VERTEX_LIGHTS\n in vec3 vVertexLight;\n#endif\n"
    "#ifdef SHADOWS\n in vec4 vShadowPos;\n#endif\n"
    "out vec4 fragColor;\n"
    "uniform vec4 uColor;\n"
    "uniform vec3 uEmission;\n"
    "uniform int uUnlit;\n"
    "uniform float uGloss;\n"  // 0: diffuse only
    "uniform int uUseTexture;\n"
    "uniform sampler2D uTexture;\n"
    "uniform vec3 uCameraPos;\n"
    "uniform vec3 uAmbient;\n"
    "uniform vec3 uSkyColor;\n"
    "uniform float uReflection;\n"
    "uniform vec4 uBaked;\n"  // rgb bounce, a occlusion; all 0 without baked lighting
    "uniform vec4 uFog;\n"    // rgb colour, a density (0: no fog)
    "uniform int uDirLightCount;\n"
    "uniform vec3 uDirLightDir[2];\n"  // towards the light
    "uniform vec3 uDirLightColor[2];\n"
    "uniform int uPixelLightCount;\n"
    "uniform vec4 uPixelLightPos[8];\n"
    "uniform vec4 uPixelLightColor[8];\n"
    "uniform int uShadowMode;\n"  // 0 off, 1 hard, 2 soft
    "uniform float uShadowTexel;\n"
    "uniform highp sampler2DShadow uShadowMap;\n"
    "#ifdef SHADOWS\n"
    "float Shadow() {\n"
    "  vec3 p = vShadowPos.xyz / vShadowPos.w;\n"
    "  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;\n"
    "  if (uShadowMode == 1) return texture(uShadowMap, p);\n"
    "  float t = uShadowTexel;\n"
    "  float s = texture(uShadowMap, p + vec3(-t, -t, 0.0)) + texture(uShadowMap, p + vec3(t, -t, 0.0))\n"
    "          + texture(uShadowMap, p + vec3(-t, t, 0.0)) + texture(uShadowMap, p + vec3(t, t, 0.0));\n"
    "  return s * 0.25;\n"
    "}\n"
    "#else\n"
    "float Shadow() { return 1.0; }\n"
    "#endif\n"
    "void main() {\n"
    "  vec4 albedo = uColor * vColor;\n"
    "  if (uUseTexture == 1) albedo *= texture(uTexture, vUv);\n"
    "  vec3 color;\n"
    "  if (uUnlit == 1) {\n"
    "    color = albedo.rgb;\n"
    "  } else {\n"
    "    vec3 n = normalize(vNormal);\n"
    "    vec3 toEye = normalize(uCameraPos - vWorldPos);\n"
    "    vec3 ambient = uAmbient * (0.75 + 0.25 * n.y);\n"
    "    ambient = ambient * (1.0 - uBaked.a * (0.5 - 0.5 * n.y)) + uBaked.rgb * (0.5 + 0.5 * n.y);\n"
    "    vec3 light = ambient;\n"
    "#ifdef VERTEX_LIGHTS\n"
    "    light += vVertexLight;\n"
    "#endif\n"
    "    vec3 highlight = vec3(0.0);\n"
    "    float power = exp2(10.0 * uGloss + 1.0);\n"
    "    for (int i = 0; i < uDirLightCount; ++i) {\n"
    "      float ndl = max(dot(n, uDirLightDir[i]), 0.0);\n"
    "      float shadow = (i == 0 && uShadowMode > 0 && ndl > 0.0) ? Shadow() : 1.0;\n"
    "      light += uDirLightColor[i] * ndl * shadow;\n"
    "      if (uGloss > 0.0 && ndl > 0.0) {\n"
    "        vec3 hv = normalize(uDirLightDir[i] + toEye);\n"
    "        highlight += uDirLightColor[i] * pow(max(dot(n, hv), 0.0), power) * uGloss * shadow;\n"
    "      }\n"
    "    }\n"
    "#ifdef PIXEL_LIGHTS\n"
    "    for (int i = 0; i < uPixelLightCount; ++i) {\n"
    "      vec3 d = uPixelLightPos[i].xyz - vWorldPos;\n"
    "      float r = uPixelLightPos[i].w;\n"
    "      float t = clamp(1.0 - dot(d, d) / (r * r), 0.0, 1.0);\n"
    "      if (t <= 0.0) continue;\n"
    "      vec3 l = normalize(d);\n"
    "      float ndl = max(dot(n, l), 0.0);\n"
    "      light += uPixelLightColor[i].rgb * (t * t) * ndl;\n"
    "      if (uGloss > 0.0 && ndl > 0.0)\n"
    "        highlight += uPixelLightColor[i].rgb * (t * t) * pow(max(dot(n, normalize(l + toEye)), 0.0), power) * uGloss;\n"
    "    }\n"
    "#endif\n"
    "    color = albedo.rgb * light + highlight;\n"
    "    if (uGloss > 0.0) {\n"
    "      float fresnel = pow(1.0 - max(dot(n, toEye), 0.0), 4.0);\n"
    "      color += uSkyColor * uReflection * (0.04 + 0.4 * fresnel) * uGloss;\n"
    "    }\n"
    "  }\n"
    "  color += uEmission;\n"
    "  if (uFog.a > 0.0) {\n"
    "    float f = uFog.a * length(uCameraPos - vWorldPos);\n"
    "    color = mix(uFog.rgb, color, exp(-f * f));\n"
    "  }\n"
    "  fragColor = vec4(color, albedo.a);\n"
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

const char* const kSkyVertex =
    "out vec2 vNdc;\n"
    "void main() {\n"
    "  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));\n"
    "  vNdc = p * 2.0 - 1.0;\n"
    // At the far plane: drawn after the opaque world, only where nothing stands.
    "  gl_Position = vec4(vNdc, 1.0, 1.0);\n"
    "}\n";

const char* const kSkyFragment =
    "in vec2 vNdc;\n"
    "out vec4 fragColor;\n"
    "uniform mat4 uInvViewProj;\n"
    "uniform vec3 uTint;\n"
    "uniform float uRotation;\n"  // radians
    "uniform float uExposure;\n"
    "uniform vec3 uSunDir;\n"  // towards the sun
    "uniform vec3 uSunColor;\n"
    "uniform vec4 uFog;\n"
    "float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }\n"
    "float Noise(vec2 p) {\n"
    "  vec2 i = floor(p), f = fract(p);\n"
    "  f = f * f * (3.0 - 2.0 * f);\n"
    "  return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), f.x), f.y);\n"
    "}\n"
    "void main() {\n"
    "  vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);\n"
    "  vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);\n"
    "  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);\n"
    "  vec3 tint = uTint * 2.0;\n"
    "  vec3 zenith = vec3(0.22, 0.42, 0.82) * tint;\n"
    "  vec3 horizon = vec3(0.72, 0.80, 0.92) * tint;\n"
    "  vec3 ground = vec3(0.36, 0.34, 0.31) * tint;\n"
    "  float up = dir.y;\n"
    "  vec3 color = up > 0.0 ? mix(horizon, zenith, pow(up, 0.45)) : mix(horizon, ground, pow(min(-up * 4.0, 1.0), 0.6));\n"
    "  float sunAmount = max(dot(dir, uSunDir), 0.0);\n"
    "  color += uSunColor * (pow(sunAmount, 600.0) * 6.0 + pow(sunAmount, 12.0) * 0.25);\n"
    "  if (up > 0.0) {\n"
    "    float c = cos(uRotation), s = sin(uRotation);\n"
    "    vec2 q = dir.xz / (up + 0.15) * 2.0;\n"
    "    q = vec2(q.x * c - q.y * s, q.x * s + q.y * c);\n"
    "    float cloud = Noise(q) * 0.6 + Noise(q * 2.3) * 0.3 + Noise(q * 5.1) * 0.1;\n"
    "    cloud = smoothstep(0.5, 0.8, cloud) * min(up * 6.0, 1.0);\n"
    "    color = mix(color, (horizon + vec3(0.25) * tint) * 1.05, cloud * 0.8);\n"
    "  }\n"
    "  color *= uExposure;\n"
    "  if (uFog.a > 0.0) color = mix(color, uFog.rgb, pow(1.0 - min(abs(up) * 3.0, 1.0), 3.0));\n"
    "  fragColor = vec4(color, 1.0);\n"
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
