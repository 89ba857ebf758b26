/*
 * Draws a world through one camera: a shadow pass from the light, then the camera's own pass over
 * the same item lists, run lists and instance stream. RenderCamera drives it. It picks the lights,
 * renders the shadow map, then gathers visible items, groups them into instanced runs, appends
 * their records and uploads the stream before drawing from it. Opaque meshes, grass, terrain, sky
 * and transparent meshes follow in that order. Prepare picks a program variant per draw and skips
 * uniforms and bindings that are already current, so code that binds behind its back must reset
 * the cached state.
 */
#include "platform/render/detail/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LightmapSettings.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Terrain.h"
#include "platform/render/Texture.h"
#include "platform/render/detail/ProgramSources.h"
#include "platform/render/detail/RenderRegistry.h"
#include "platform/render/detail/Shaders.h"
#include "platform/render/detail/TerrainCache.h"
#include "platform/render/MeshBuilder.h"

namespace kh::detail {

// ------------------------------------------------------------------ frustum

Frustum Frustum::FromMatrix(const Mat4& m) {
    Frustum f;
    auto row = [&](int r) { return Vec4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    // A point is inside when its clip coordinates satisfy -w <= x, y, z <= w. Each side gives one
    // plane: the left one is r3 + r0, because x + w >= 0 is the same as Dot(r3 + r0, point) >= 0.
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Vec4 p[6] = {{r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w}, {r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w},
                 {r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w}, {r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w},
                 {r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w}, {r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w}};
    for (int i = 0; i < 6; ++i) {
        Vec3 n{p[i].x, p[i].y, p[i].z};
        // Dividing all four terms by the normal's length leaves the plane where it is and makes
        // Dot(n, point) + d a distance in world units, which IntersectsSphere compares with a
        // radius.
        float len = n.Length();
        f.planes[i] = {n / len, p[i].w / len};
    }
    return f;
}

// Tests the box corner that lies furthest along each plane's normal: if even that one is behind,
// the whole box is. With n = (1, 0, 0), d = 5 and a box from x = -9 to -6, the corner gives -6 + 5
// = -1 and the box is out. The test errs towards true: a box just beyond a frustum edge can pass.
bool Frustum::Intersects(const Bounds& b) const {
    if (b.IsEmpty()) return false;
    for (const Plane& p : planes) {
        Vec3 v{p.n.x >= 0 ? b.max.x : b.min.x, p.n.y >= 0 ? b.max.y : b.min.y, p.n.z >= 0 ? b.max.z : b.min.z};
        if (Dot(p.n, v) + p.d < 0) return false;
    }
    return true;
}

bool Frustum::IntersectsSphere(Vec3 c, float r) const {
    for (const Plane& p : planes)
        if (Dot(p.n, c) + p.d < -r) return false;
    return true;
}

// ------------------------------------------------------------------ programs

void LitProgram::Load(GLuint program) {
    id = program;
    // A uniform that the compiled variant does not use has location -1, and GL ignores uploads to
    // it. That lets the upload code set the same fields whichever variant is current.
    auto u = [&](const char* name) { return glGetUniformLocation(program, name); };
    viewProj = u("uViewProj");
    shadowMatrix = u("uShadowMatrix");
    shadowOffset = u("uShadowOffset");
    texScale = u("uTexScale");
    cameraPos = u("uCameraPos");
    grassFade = u("uGrassFade");
    vertexLightCount = u("uVertexLightCount");
    vertexLightPos = u("uVertexLightPos");
    vertexLightColor = u("uVertexLightColor");
    color = u("uColor");
    emission = u("uEmission");
    unlit = u("uUnlit");
    gloss = u("uGloss");
    texture = u("uTexture");
    ambient = u("uAmbient");
    skyColor = u("uSkyColor");
    reflection = u("uReflection");
    baked = u("uBaked");
    fog = u("uFog");
    dirCount = u("uDirLightCount");
    dirDir = u("uDirLightDir");
    dirColor = u("uDirLightColor");
    pixelCount = u("uPixelLightCount");
    pixelPos = u("uPixelLightPos");
    pixelColor = u("uPixelLightColor");
    shadowMap = u("uShadowMap");
    // Sampler units are stored in the program, and glUniform1i writes to the program in use, so
    // this has to come first. Units 0 and 1 match the ones RenderCamera selects for pictures and
    // the shadow map.
    glUseProgram(program);
    glUniform1i(texture, 0);
    glUniform1i(shadowMap, 1);
}

// Returns the program for a set of variant bits and builds it if there is none yet, so only
// combinations that are asked for get compiled. The mask keeps the index inside the array: 33 & 31
// is 1.
LitProgram& SceneRenderer::Variant(bool grass, int bits) {
    LitProgram& p = (grass ? grassVariants_ : litVariants_)[bits & (kVariantCount - 1)];
    if (p.id) return p;
    std::string defines = VariantDefines(bits);
    GLuint id = grass ? BuildProgram("grass", shaders::kGrassVertex, shaders::kLitFragment, defines)
                      : BuildProgram("lit", shaders::kLitVertex, shaders::kLitFragment, defines);
    // A variant that fails falls back to the plain one (built and checked in Init).
    if (!id) return (grass ? grassVariants_ : litVariants_)[0];
    p.Load(id);
    return p;
}

bool SceneRenderer::Init() {
    depthProgram_ = BuildProgram("depth", shaders::kDepthVertex, shaders::kDepthFragment);
    skyProgram_ = BuildProgram("sky", shaders::kSkyVertex, shaders::kSkyFragment);
    if (!depthProgram_ || !skyProgram_ || !Variant(false, 0).id || !Variant(true, 0).id) return false;
    depthViewProj_ = glGetUniformLocation(depthProgram_, "uViewProj");
    skyViewProj_ = glGetUniformLocation(skyProgram_, "uViewProj");
    skyCameraPos_ = glGetUniformLocation(skyProgram_, "uCameraPos");
    glUseProgram(skyProgram_);
    glUniform1i(glGetUniformLocation(skyProgram_, "uClouds"), 0);
    skyTint_ = glGetUniformLocation(skyProgram_, "uTint");
    skyRotation_ = glGetUniformLocation(skyProgram_, "uRotation");
    skyExposure_ = glGetUniformLocation(skyProgram_, "uExposure");
    skySunDir_ = glGetUniformLocation(skyProgram_, "uSunDir");
    skySunColor_ = glGetUniformLocation(skyProgram_, "uSunColor");
    skyFog_ = glGetUniformLocation(skyProgram_, "uFog");
    glGenVertexArrays(1, &emptyVao_);

    // A lit 1x1 depth texture keeps the shadow sampler complete while shadows are off.
    glGenTextures(1, &dummyShadow_);
    glBindTexture(GL_TEXTURE_2D, dummyShadow_);
    float one = 1;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, 1, 1, 0, GL_DEPTH_COMPONENT, GL_FLOAT, &one);
    // The default minifying filter expects mipmaps; with this single level the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    return true;
}

void SceneRenderer::Destroy() {
    if (!GpuGeneration()) return;
    for (LitProgram* set : {litVariants_, grassVariants_})
        for (int i = 0; i < kVariantCount; ++i)
            if (set[i].id) glDeleteProgram(set[i].id);
    if (depthProgram_) glDeleteProgram(depthProgram_);
    if (skyProgram_) glDeleteProgram(skyProgram_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);

    if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
    // Deleting name 0 does nothing in GL, so shadowTexture_ needs no check when no shadow pass has
    // created it.
    GLuint textures[] = {shadowTexture_, dummyShadow_};
    glDeleteTextures(2, textures);
    stream_.Reset();
}

// ------------------------------------------------------------------ gathering

void SceneRenderer::GatherLights(World& world, const Camera& camera, const Frustum& frustum) {
    lighting_ = {};
    lightPicks_.clear();
    Vec3 eye = camera.GetObject().Position();
    // Two directional lights: the named sun while it shines (else the brightest one, the
    // moon at night), and the brightest of the others.
    const Light* best = nullptr;
    const Light* next = nullptr;
    for (const Light* l : Lights().Items()) {
        if (&l->GetWorld() != &world || l->type != LightType::Directional || l->intensity <= 0) continue;
        // One pass keeps the two strongest: a new best pushes the old one down to next.
        // Intensities 0.4, 1.0 and 0.7 give best = 0.4, then best = 1.0 with next = 0.4, then next
        // = 0.7.
        if (!best || l->intensity > best->intensity) {
            next = best;
            best = l;
        } else if (!next || l->intensity > next->intensity) {
            next = l;
        }
    }
    const Light* named = RenderSettings::Sun();
    // The named sun comes from the settings and not from the registry, so its world, type and
    // active state are checked here.
    bool namedShines = named && &named->GetWorld() == &world && named->IsActiveAndEnabled() &&
                       named->type == LightType::Directional && named->intensity > 0;
    const Light* sun = namedShines ? named : best;
    // If the sun is also the brightest light, the runner-up takes the second place; otherwise the
    // brightest does. A named sun of 0.5 next to others of 1.0 and 0.7 is paired with the 1.0.
    const Light* second = sun == best ? next : best;
    // A light shining upwards (a sun or moon below the horizon) lights nothing and casts
    // no shadow; it also must not draw its disc in the sky from below the ground.
    if (sun && sun->Direction().y >= 0) sun = nullptr;
    if (second && second->Direction().y >= 0) second = nullptr;
    // A light that is left alone moves to the front, since DrawSky takes index 0 as its sun and
    // shadowLight is the same light. With both gone, dirCount stays 0.
    if (!sun) std::swap(sun, second);
    const Light* dirs[2] = {sun, second};
    for (const Light* l : dirs) {
        if (!l) continue;
        Vec3 toLight = -l->Direction();
        int i = lighting_.dirCount++;
        lighting_.dirDir[i * 3 + 0] = toLight.x;
        lighting_.dirDir[i * 3 + 1] = toLight.y;
        lighting_.dirDir[i * 3 + 2] = toLight.z;
        lighting_.dirColor[i * 3 + 0] = l->color.r * l->intensity;
        lighting_.dirColor[i * 3 + 1] = l->color.g * l->intensity;
        lighting_.dirColor[i * 3 + 2] = l->color.b * l->intensity;
    }
    lighting_.shadowLight = sun;

    for (const Light* l : Lights().Items()) {
        if (&l->GetWorld() != &world || l->type != LightType::Point || l->intensity <= 0 || l->range <= 0) continue;
        Vec3 p = l->GetObject().Position();
        if (!frustum.IntersectsSphere(p, l->range)) continue;
        // How far the camera stands outside the light's reach; 0 inside it, where the score is the
        // full intensity. Intensity 2 and range 10 seen from 13 units away give a gap of 3 and a
        // score of 2 / (1 + 9) = 0.2.
        float gap = std::max(0.0f, Distance(p, eye) - l->range);
        lightPicks_.push_back({l, l->intensity / (1 + gap * gap)});
    }
    // Forced pixel lights first, then the strongest automatic ones.
    std::sort(lightPicks_.begin(), lightPicks_.end(), [](const LightPick& a, const LightPick& b) {
        bool fa = a.light->renderMode == LightRenderMode::ForcePixel, fb = b.light->renderMode == LightRenderMode::ForcePixel;
        if (fa != fb) return fa;
        return a.score > b.score;
    });
    int autoPixel = 0;
    for (const LightPick& pick : lightPicks_) {
        const Light& l = *pick.light;
        // Automatic lights are pixel lights until the quality setting's count is used up, then
        // vertex lights. Forced ones do not use up that count: with a setting of 2, one forced and
        // three automatic lights give three pixel lights and one vertex light, if the shader
        // limits allow.
        bool pixel = l.renderMode == LightRenderMode::ForcePixel ||
                     (l.renderMode == LightRenderMode::Auto && autoPixel < QualitySettings::PixelLightCount());
        int& count = pixel ? lighting_.pixelCount : lighting_.vertexCount;
        int limit = pixel ? shaders::kMaxPixelLights : shaders::kMaxVertexLights;
        // A light whose array is full is dropped, not moved to the other one. The place a light
        // gets here is also its bit number in LightsTouching.
        if (count >= limit) continue;
        if (pixel && l.renderMode == LightRenderMode::Auto) ++autoPixel;
        float* pos = pixel ? lighting_.pixelPos : lighting_.vertexPos;
        float* col = pixel ? lighting_.pixelColor : lighting_.vertexColor;
        Vec3 p = l.GetObject().Position();
        pos[count * 4 + 0] = p.x;
        pos[count * 4 + 1] = p.y;
        pos[count * 4 + 2] = p.z;
        // The range goes in as it is, since LightsTouching compares with it; BindLights inverts
        // and squares it on upload.
        pos[count * 4 + 3] = l.range;
        col[count * 4 + 0] = l.color.r * l.intensity;
        col[count * 4 + 1] = l.color.g * l.intensity;
        col[count * 4 + 2] = l.color.b * l.intensity;
        col[count * 4 + 3] = 1;
        ++count;
    }
}

// Fills opaque_ and transparent_ with one item per visible submesh. It reads cameraPos_ and, in
// the camera's pass, lighting_, so both must be set first. Items point at meshes, matrices and
// bounds that they do not own, which must stay in place until the pass is drawn.
void SceneRenderer::GatherItems(World& world, uint32_t cullingMask, const Frustum& frustum, bool forShadows,
                                float smallCull) {
    opaque_.clear();
    transparent_.clear();
    for (MeshRenderer* r : MeshRenderers().Items()) {
        if (!r->mesh || &r->GetWorld() != &world) continue;
        if (forShadows && !r->castShadows) continue;
        const Object& o = r->GetObject();
        if (!(cullingMask & (1u << o.Layer()))) continue;
        const Bounds& b = r->CachedWorldBounds();
        if (!frustum.Intersects(b)) continue;
        // Measured from the camera in the shadow pass too, so that a shadow is cast by the same
        // near or far mesh that the camera sees.
        float dist = Distance(b.Center(), cameraPos_);
        // smallCull is a distance per unit of box diagonal: at 200, a box with a diagonal of 0.5
        // is dropped beyond 100 units. 0 turns the test off.
        if (smallCull > 0 && b.Size().Length() * smallCull < dist) continue;
        const auto& mats = r->SharedMaterials();
        const Mesh* mesh = (r->farMesh && dist > r->farDistance) ? r->farMesh.get() : r->mesh.get();
        uint32_t lights = forShadows ? 0 : LightsTouching(b);
        int subs = mesh->SubMeshCount();
        for (int s = 0; s < subs; ++s) {
            // A mesh with more submeshes than materials repeats the last material: with two
            // materials, submesh 2 uses index 1. Without any material nothing is drawn.
            const Material* m = size_t(s) < mats.size() ? mats[size_t(s)].get() : (mats.empty() ? nullptr : mats.back().get());
            if (!m || mesh->SubMeshes()[size_t(s)].indexCount == 0) continue;
            bool transparent = m->Blend() == BlendMode::Transparent;
            if (forShadows && transparent) continue;
            bool receives = !forShadows && r->receiveShadows && InShadowMap(b);
            Item it{m, mesh, s, receives, &r->WorldMatrix(), &b, dist, lights};
            (transparent ? transparent_ : opaque_).push_back(it);
        }
    }
    // BuildRuns merges neighbours only, so whatever it compares has to be a sort key here; a key
    // left out would split batches. The pointer order itself means nothing.
    auto byBatch = [](const Item& a, const Item& b) {
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
        if (a.receiveShadows != b.receiveShadows) return a.receiveShadows < b.receiveShadows;
        return a.lights < b.lights;
    };
    // The depth pass sets no material and no lights, so items that differ only in those can share
    // a run.
    auto byMesh = [](const Item& a, const Item& b) {
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.subMesh < b.subMesh;
    };
    if (forShadows)
        std::sort(opaque_.begin(), opaque_.end(), byMesh);
    else
        std::sort(opaque_.begin(), opaque_.end(), byBatch);
    // Blending depends on order, so the furthest surface is drawn first.
    std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

// Starts the instance stream of a pass. The identity record serves geometry that is already in
// world space: ground chunks and merged far trees. Each pass appends it again, because
// identityOffset_ refers to the current stream.
void SceneRenderer::BeginStreams() {
    stream_.Begin();
    InstanceRecord identity = MakeInstance(Mat4{});
    identityOffset_ = stream_.Append(&identity, sizeof identity);
}

// Groups neighbouring items that can share one instanced draw and appends their matrices to the
// stream. Meshes A, A, B give the runs [0, 2) and [2, 3). The order of the items is kept, which
// the transparent list needs. Must run after BeginStreams and before Upload.
void SceneRenderer::BuildRuns(const std::vector<Item>& items, std::vector<Run>& runs, bool depthOnly) {
    runs.clear();
    size_t i = 0;
    while (i < items.size()) {
        const Item& first = items[i];
        size_t j = i + 1;
        while (j < items.size() && items[j].mesh == first.mesh && items[j].subMesh == first.subMesh &&
               (depthOnly || (items[j].material == first.material && items[j].receiveShadows == first.receiveShadows &&
                              items[j].lights == first.lights)))
            ++j;
        Run run{i, j, 0, first.distance};
        // A run's records are appended back to back, so the offset of the first one is enough to
        // find them all.
        for (size_t k = i; k < j; ++k) {
            InstanceRecord rec = MakeInstance(*items[k].matrix);
            size_t at = stream_.Append(&rec, sizeof rec);
            if (k == i) run.streamOffset = at;
            run.nearest = std::min(run.nearest, items[k].distance);
        }
        runs.push_back(run);
        i = j;
    }
}

// ------------------------------------------------------------------ drawing

void SceneRenderer::SetFrameUniforms(const LitProgram& p) {
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, viewProj_.m);
    glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, shadowMatrix_.m);
    glUniform1f(p.shadowOffset, shadowTexelWorld_ * 1.5f);
    glUniform3f(p.cameraPos, cameraPos_.x, cameraPos_.y, cameraPos_.z);
    Color amb = RenderSettings::AmbientLight();
    glUniform3f(p.ambient, amb.r, amb.g, amb.b);
    glUniform3f(p.skyColor, skyColor_.r, skyColor_.g, skyColor_.b);
    glUniform1f(p.reflection, RenderSettings::ReflectionIntensity());
    const auto& maps = LightmapSettings::Lightmaps();
    if (!maps.empty() && maps[0])
        glUniform4f(p.baked, maps[0]->bounce.r, maps[0]->bounce.g, maps[0]->bounce.b, maps[0]->occlusion);
    else
        glUniform4f(p.baked, 0, 0, 0, 0);
    Color fog = RenderSettings::FogColor();
    glUniform4f(p.fog, fog.r, fog.g, fog.b, fogOn_ ? RenderSettings::FogDensity() : 0.0f);
    glUniform1i(p.dirCount, lighting_.dirCount);
    glUniform3fv(p.dirDir, 2, lighting_.dirDir);
    glUniform3fv(p.dirColor, 2, lighting_.dirColor);
    // Point lights belong to each draw, not to the pass. The zero counts match the p.lights = 0
    // that Prepare sets after this, which lets BindLights skip a draw that no point light touches.
    glUniform1i(p.pixelCount, 0);
    glUniform1i(p.vertexLightCount, 0);
}

// Makes the right lit or grass variant current and uploads only what has changed. Uniforms live in
// each program, so pass, material and light mask are remembered per program, while the texture
// binding is shared and remembered once. Texture unit 0 must be active.
LitProgram& SceneRenderer::Prepare(bool grass, const Material& m, bool receiveShadows, uint32_t lights) {
    bool shadowed = shadowMode_ && receiveShadows;
    bool glossy = m.GetShader().Specular() && m.GetFloat("_Glossiness") > 0;
    // The low byte of lights holds pixel lights, the next one vertex lights. A textured surface
    // without gloss that receives shadows and is touched by one pixel light gets 1 + 4 + 8 = 13.
    int bits = (shadowed ? 1 : 0) | ((lights >> 8) & 0xFF ? 2 : 0) | (lights & 0xFF ? 4 : 0) |
               (m.MainTexture() ? 8 : 0) | (glossy ? 16 : 0);
    LitProgram& p = Variant(grass, bits);
    if (current_ != &p) {
        glUseProgram(p.id);
        current_ = &p;
    }
    if (p.pass != pass_) {
        SetFrameUniforms(p);
        p.pass = pass_;
        // Only the material's address is compared below, so it is forgotten once per pass;
        // otherwise a colour changed since the last pass would not be uploaded. The light mask is
        // reset because its bits index the lists of the current camera.
        p.material = nullptr;
        p.lights = 0;
    }
    if (p.material != &m) {
        SetMaterial(p, m);
        p.material = &m;
    }
    // Textures are shared state, not the program's: bind whenever the material's differs.
    GLuint texture = m.MainTexture() ? EnsureTexture(*m.MainTexture()) : 0;
    if (texture && texture != boundTexture_) {
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTexture_ = texture;
    }
    BindLights(p, lights);
    return p;
}

// Returns the point lights that reach a box: bits 0 to 7 for pixel lights, 8 to 15 for vertex
// lights. Neither list may grow beyond eight, or pixel bits would run into the vertex byte and
// vertex bits past what BindLights reads.
uint32_t SceneRenderer::LightsTouching(const Bounds& b) const {
    auto touches = [&](const float* pos) {
        Vec3 c{pos[0], pos[1], pos[2]};
        // The point of the box closest to the light, or the light's own position when it is
        // inside. A light of range 3 at x = 5 beside a box ending at x = 3 is 2 away, and 4 <= 9,
        // so it touches.
        Vec3 q{std::clamp(c.x, b.min.x, b.max.x), std::clamp(c.y, b.min.y, b.max.y), std::clamp(c.z, b.min.z, b.max.z)};
        return (q - c).SqrLength() <= pos[3] * pos[3];
    };
    uint32_t mask = 0;
    for (int i = 0; i < lighting_.pixelCount; ++i)
        if (touches(lighting_.pixelPos + i * 4)) mask |= 1u << i;
    for (int i = 0; i < lighting_.vertexCount; ++i)
        if (touches(lighting_.vertexPos + i * 4)) mask |= 1u << (8 + i);
    return mask;
}

void SceneRenderer::BindLights(LitProgram& p, uint32_t lights) {
    if (lights == p.lights) return;
    p.lights = lights;
    auto upload = [&](unsigned mask, int count, const float* pos, const float* col, GLint countLoc, GLint posLoc,
                      GLint colLoc) {
        // Room for eight lights of four floats, the most that an eight-bit mask can select.
        float p4[32], c4[32];
        int n = 0;
        // Packs the selected lights together: mask 101 in binary sends lights 0 and 2 to places 0
        // and 1.
        for (int i = 0; i < count; ++i)
            if (mask & (1u << i)) {
                std::copy_n(pos + i * 4, 4, p4 + n * 4);
                // GatherLights lets in no light with a range of 0 or less, so the range divided by
                // here is positive.
                p4[n * 4 + 3] = 1 / (pos[i * 4 + 3] * pos[i * 4 + 3]);  // the programs want 1 / range²
                std::copy_n(col + i * 4, 4, c4 + n * 4);
                ++n;
            }
        glUniform1i(countLoc, n);
        if (n) {
            glUniform4fv(posLoc, n, p4);
            glUniform4fv(colLoc, n, c4);
        }
    };
    upload(lights & 0xFF, lighting_.pixelCount, lighting_.pixelPos, lighting_.pixelColor, p.pixelCount, p.pixelPos,
           p.pixelColor);
    upload((lights >> 8) & 0xFF, lighting_.vertexCount, lighting_.vertexPos, lighting_.vertexColor, p.vertexLightCount,
           p.vertexLightPos, p.vertexLightColor);
}

void SceneRenderer::SetMaterial(const LitProgram& p, const Material& m) {
    Color c = m.GetColor("_Color");
    glUniform4f(p.color, c.r, c.g, c.b, c.a);
    // The emission colour counts only while its keyword is on; black adds nothing.
    Color e = m.IsKeywordEnabled("_EMISSION") ? m.GetColor("_EmissionColor") : Color::Black();
    glUniform3f(p.emission, e.r, e.g, e.b);
    bool unlit = m.GetShader().Kind() != ShaderKind::Lit;
    glUniform1i(p.unlit, unlit ? 1 : 0);
    glUniform1f(p.gloss, m.GetShader().Specular() ? std::clamp(m.GetFloat("_Glossiness"), 0.0f, 1.0f) : 0.0f);
    if (m.MainTexture()) {
        glUniform4f(p.texScale, m.TextureScale().x, m.TextureScale().y, m.WorldSpaceTexture() ? 1.0f : 0.0f, 0);
    } else {
        glUniform4f(p.texScale, 1, 1, 0, 0);
    }
}

// Draws each run with one instanced call from a stream that must be uploaded already. With
// depthOnly the caller has bound the depth program, and Prepare is skipped because it would
// replace it.
void SceneRenderer::DrawRuns(const std::vector<Item>& items, const std::vector<Run>& runs, bool depthOnly,
                             RenderStats& stats) {
    for (const Run& run : runs) {
        const Item& first = items[run.begin];
        if (!depthOnly) Prepare(false, *first.material, first.receiveShadows, first.lights);
        int count = int(run.end - run.begin);
        stats.instances += count;
        glBindVertexArray(EnsureMesh(*first.mesh));
        // The offset of the run's first record goes in with the buffer, as neither GL 3.3 nor ES
        // 3.0 has a draw call with a base instance. Attribute pointers belong to the vertex array,
        // so that must be bound first.
        BindInstanceRecords(stream_.Id(), run.streamOffset);
        const SubMesh& sm = first.mesh->SubMeshes()[size_t(first.subMesh)];
        // The start is given in bytes, at 4 per 32-bit index: firstIndex 36 becomes byte 144.
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(sm.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(size_t(sm.firstIndex) * 4), count);
        CountDraw();
        stats.triangles += int(sm.indexCount / 3) * count;
    }
}

std::shared_ptr<const Mesh> SkyDome() {
    static std::shared_ptr<const Mesh> mesh = [] {
        // Rings of elevation, close together near the horizon where the colour turns fastest.
        const float elevations[] = {-90, -30, -12, -4, 0, 2, 5, 9, 15, 23, 33, 46, 62, 90};
        constexpr int kAround = 20;
        MeshBuilder b;
        for (float e : elevations)
            for (int i = 0; i <= kAround; ++i) {
                // i = 20 repeats the direction of i = 0, up to rounding, which closes the ring
                // without wrapping any index. That makes 21 vertices per ring, the row length used
                // below.
                float a = float(i) * 2 * kPi / kAround, el = e * kDeg2Rad;
                Vec3 dir{std::cos(el) * std::cos(a), std::sin(el), std::cos(el) * std::sin(a)};
                b.AddVertex({dir, -dir, {}, PackColor(Color::White())});
            }
        const uint32_t row = kAround + 1;
        for (uint32_t r = 0; r + 1 < std::size(elevations); ++r)
            for (uint32_t i = 0; i < kAround; ++i) {
                // Each quad spans a ring and the one above it. For r = 1 and i = 2, a is 23 and up
                // is 44, which gives the triangles 23, 44, 45 and 23, 45, 24.
                uint32_t a = r * row + i, up = a + row;
                b.AddTriangle(a, up, up + 1);
                b.AddTriangle(a, up + 1, a + 1);
            }
        return std::shared_ptr<const Mesh>(b.Build("SkyDome"));
    }();
    return mesh;
}

std::shared_ptr<const Texture> CloudPicture() {
    static std::shared_ptr<const Texture> picture = Texture::Noise(256, 16, Color::Black(), Color::White(), 5);
    return picture;
}

// Expects a skybox to be set; RenderCamera checks that and the shader kind before the call. It
// puts its own program in use, so the caller must clear current_ afterwards.
void SceneRenderer::DrawSky(const Mat4& viewProj, RenderStats& stats) {
    const auto& sky = RenderSettings::Skybox();
    glUseProgram(skyProgram_);
    glUniformMatrix4fv(skyViewProj_, 1, GL_FALSE, viewProj.m);
    glUniform3f(skyCameraPos_, cameraPos_.x, cameraPos_.y, cameraPos_.z);
    Color tint = sky->GetColor("_Tint");
    glUniform3f(skyTint_, tint.r, tint.g, tint.b);
    glUniform1f(skyRotation_, sky->GetFloat("_Rotation") * kDeg2Rad);
    glUniform1f(skyExposure_, sky->GetFloat("_Exposure"));
    // Index 0 is the light GatherLights put first. Without one, a black sun straight overhead is
    // sent, so the program does not keep the light of an earlier draw.
    if (lighting_.dirCount > 0) {
        glUniform3f(skySunDir_, lighting_.dirDir[0], lighting_.dirDir[1], lighting_.dirDir[2]);
        glUniform3f(skySunColor_, lighting_.dirColor[0], lighting_.dirColor[1], lighting_.dirColor[2]);
    } else {
        glUniform3f(skySunDir_, 0, 1, 0);
        glUniform3f(skySunColor_, 0, 0, 0);
    }
    Color fog = RenderSettings::FogColor();
    glUniform4f(skyFog_, fog.r, fog.g, fog.b, fogOn_ ? RenderSettings::FogDensity() : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, EnsureTexture(*CloudPicture()));
    // The cloud picture has replaced the binding that Prepare remembered. Forgetting it makes the
    // next textured draw bind its own picture again.
    boundTexture_ = 0;
    // Culling is off so that the dome shows from the inside whichever way its triangles wind.
    // Without depth writes the sky cannot hide the transparent surfaces drawn after it.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    const Mesh& dome = *SkyDome();
    glBindVertexArray(EnsureMesh(dome));
    // The dome is one plain draw without instance records, so the per-instance attributes 4 to 7
    // must not be read.
    for (GLuint a = 4; a <= 7; ++a) glDisableVertexAttribArray(a);
    glDrawElements(GL_TRIANGLES, GLsizei(dome.Indices().size()), GL_UNSIGNED_INT, nullptr);
    CountDraw();
    stats.triangles += dome.TriangleCount();
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Chooses the ground chunks and trees of a pass and appends tree records to the stream, so it
// belongs between BeginStreams and Upload. Distances are taken from the camera even when the
// frustum is the light's. The draws point into the terrain cache, which must not change before
// DrawTerrain.
void SceneRenderer::StreamTerrain(World& world, const Camera& camera, const Frustum& frustum, bool forShadows) {
    groundDraws_.clear();
    treeDraws_.clear();
    for (Terrain* t : Terrains().Items()) {
        if (&t->GetWorld() != &world || !t->terrainData) continue;
        if (!(camera.cullingMask & (1u << t->GetObject().Layer()))) continue;
        if (forShadows && !t->castShadows) continue;
        TerrainCache& cache = t->Cache();
        const Material* ground = t->materialTemplate ? t->materialTemplate.get() : cache.defaultMaterial.get();
        // The ground casts no shadow worth its triangles within the short shadow distance
        // (the land there is near flat); only its trees go into the shadow map.
        for (const TerrainChunk& c : cache.chunks) {
            if (forShadows || !frustum.Intersects(c.bounds)) continue;
            // The distance goes to the nearest point of the chunk, not to its centre: with the
            // camera inside the bounds it is 0, so the ground underfoot gets level 0.
            Vec3 nearest{std::clamp(cameraPos_.x, c.bounds.min.x, c.bounds.max.x),
                         std::clamp(cameraPos_.y, c.bounds.min.y, c.bounds.max.y),
                         std::clamp(cameraPos_.z, c.bounds.min.z, c.bounds.max.z)};
            float d = Distance(nearest, cameraPos_);
            int level = d < 90 ? 0 : d < 200 ? 1 : 2;
            groundDraws_.push_back({c.meshes[level].get(), ground, &c.bounds});
        }
        if (!t->drawTreesAndFoliage) continue;
        for (const auto& batch : cache.trees) {
            const TreePrototype& proto = t->terrainData->treePrototypes[size_t(batch->prototype)];
            if (!proto.mesh || !proto.material || !frustum.Intersects(batch->bounds)) continue;
            const Bounds& b = batch->bounds;
            Vec3 nearest{std::clamp(cameraPos_.x, b.min.x, b.max.x), std::clamp(cameraPos_.y, b.min.y, b.max.y),
                         std::clamp(cameraPos_.z, b.min.z, b.max.z)};
            // Measured to the nearest point of the square, so once this exceeds a limit the whole
            // square lies beyond it.
            float gap = Distance(nearest, cameraPos_);
            if (gap > t->treeDistance) continue;
            if (proto.farMesh && gap > proto.farDistance) {
                // The whole square is far away: its merged stand-ins in one draw.
                const Mesh* merged = cache.FarMerged(*batch);
                // One instance with the identity matrix, as the merged mesh already holds the
                // trees in their places. The last field counts trees for the statistics only.
                treeDraws_.push_back({merged, proto.material.get(), &batch->bounds, identityOffset_, 1,
                                      int(batch->records.size())});
                continue;
            }
            // Near instances with the full mesh, then far ones with the stand-in.
            for (int far = 0; far < 2; ++far) {
                const Mesh* mesh = far ? proto.farMesh.get() : proto.mesh.get();
                if (!mesh) continue;
                size_t offset = 0;
                int count = 0;
                for (size_t i = 0; i < batch->records.size(); ++i) {
                    const Vec4& s = batch->spheres[i];
                    Vec3 c{s.x, s.y, s.z};
                    float d = Distance(c, cameraPos_);
                    // s.w is the sphere's radius, so a tree is kept while any part of its sphere
                    // is within treeDistance. At a distance of 103, a radius of 5 and a limit of
                    // 100, 98 still passes.
                    if (d - s.w > t->treeDistance || !frustum.IntersectsSphere(c, s.w)) continue;
                    // Without a far mesh no tree counts as far and the near round takes them all;
                    // with one, each tree goes into exactly one round.
                    bool isFar = proto.farMesh && d > proto.farDistance;
                    if (isFar != (far == 1)) continue;
                    size_t at = stream_.Append(&batch->records[i], sizeof(InstanceRecord));
                    if (count++ == 0) offset = at;
                }
                if (count) treeDraws_.push_back({mesh, proto.material.get(), &batch->bounds, offset, count, count});
            }
        }
    }
}

void SceneRenderer::DrawTerrain(bool depthOnly, RenderStats& stats) {
    for (const GroundDraw& g : groundDraws_) {
        if (!depthOnly) Prepare(false, *g.material, InShadowMap(*g.bounds), LightsTouching(*g.bounds));
        glBindVertexArray(EnsureMesh(*g.mesh));
        BindInstanceRecords(stream_.Id(), identityOffset_);
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(g.mesh->Indices().size()), GL_UNSIGNED_INT, nullptr, 1);
        CountDraw();
        stats.triangles += g.mesh->TriangleCount();
    }
    for (const TreeDraw& d : treeDraws_) {
        if (!depthOnly) Prepare(false, *d.material, InShadowMap(*d.bounds), LightsTouching(*d.bounds));
        // A merged square counts as all its trees here though it is drawn as one instance. The
        // triangles below use d.count instead, as the merged mesh already contains the trees.
        stats.instances += d.trees;
        glBindVertexArray(EnsureMesh(*d.mesh));
        BindInstanceRecords(stream_.Id(), d.streamOffset);
        for (const SubMesh& sm : d.mesh->SubMeshes()) {
            glDrawElementsInstanced(GL_TRIANGLES, GLsizei(sm.indexCount), GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(size_t(sm.firstIndex) * 4), d.count);
            CountDraw();
            stats.triangles += int(sm.indexCount / 3) * d.count;
        }
    }
}

void SceneRenderer::DrawGrass(World& world, const Camera& camera, const Frustum& frustum, float time,
                              RenderStats& stats) {
    // Cells near the camera, each thinned by the density (a prefix of its shuffled clumps).
    bool started = false;
    for (Terrain* t : Terrains().Items()) {
        if (&t->GetWorld() != &world || !t->terrainData || !t->drawTreesAndFoliage) continue;
        if (!(camera.cullingMask & (1u << t->GetObject().Layer()))) continue;
        TerrainCache& cache = t->Cache();
        float density = Clamp01(t->detailObjectDensity);
        float range = t->detailObjectDistance;
        if (density <= 0 || range <= 0 || cache.grass.empty()) continue;
        const Mesh& clump = *GrassClumpMesh();
        for (size_t i = 0; i < cache.grass.size(); ++i) {
            GrassCell& cell = *cache.grass[i];
            Vec3 c = cell.bounds.Center();
            // Distance along x from the camera to the edge of the cell's square, 0 within it. With
            // cells of 20 and a centre 25 away that is 15.
            float dx = std::max(std::fabs(cameraPos_.x - c.x) - cache.grassCellSize * 0.5f, 0.0f);
            float dz = std::max(std::fabs(cameraPos_.z - c.z) - cache.grassCellSize * 0.5f, 0.0f);
            if (dx * dx + dz * dz > range * range || !frustum.Intersects(cell.bounds)) continue;
            cache.EnsureGrassCell(cell, int(i));
            // Density falls off with distance: past 40 % of the range a cell keeps fewer of
            // its (shuffled) clumps, down to 30 % at the edge, where blades are small anyway.
            float far = Clamp01((std::sqrt(dx * dx + dz * dz) / range - 0.4f) / 0.6f);
            // With 200 clumps, density 0.5 and a cell at 70 % of the range, far is (0.7 - 0.4) /
            // 0.6 = 0.5 and n is 200 * 0.5 * 0.65 = 65.
            int n = int(std::lround(float(cell.instances.size()) * density * (1 - 0.7f * far)));
            if (n <= 0) continue;
            if (!started) {
                started = true;
                // Set once, at the first cell that is drawn. Blades then show from both sides, and
                // the clump's vertex array stays bound for the cells that follow.
                glDisable(GL_CULL_FACE);
                glBindVertexArray(EnsureMesh(clump));
                for (GLuint a = 6; a <= 7; ++a) glDisableVertexAttribArray(a);
            }
            static const Material blades("Grass", "Mobile/Diffuse");
            LitProgram& p = Prepare(true, blades, InShadowMap(cell.bounds), LightsTouching(cell.bounds));
            // Prepare does not set this uniform, and the range can differ between terrains, so it
            // is sent for each cell.
            glUniform2f(p.grassFade, range, time);
            GpuBufferSlot& gpu = cell.gpu;
            if (gpu.generation != GpuGeneration() || !gpu.buffer) {
                gpu.generation = GpuGeneration();
                glGenBuffers(1, &gpu.buffer);
                glBindBuffer(GL_ARRAY_BUFFER, gpu.buffer);
                // All clumps are uploaded, not just n. A draw takes the first n, so a change of
                // distance or density needs no new upload.
                glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(cell.instances.size() * sizeof(GrassInstance)),
                             cell.instances.data(), GL_STATIC_DRAW);
            }
            glBindBuffer(GL_ARRAY_BUFFER, gpu.buffer);
            glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(GrassInstance), nullptr);
            glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(GrassInstance), reinterpret_cast<void*>(16));
            glDrawElementsInstanced(GL_TRIANGLES, GLsizei(clump.Indices().size()), GL_UNSIGNED_INT, nullptr, n);
            CountDraw();
            stats.instances += n;
            stats.triangles += clump.TriangleCount() * n;
        }
    }
    if (started) glEnable(GL_CULL_FACE);
}

// ------------------------------------------------------------------ shadows

namespace {
// Distance per unit of size beyond which an object covers fewer pixels than the
// quality setting keeps (perspective cameras only).
float SmallCullFor(const Camera& camera, float pixelsHigh) {
    float minPixels = QualitySettings::SmallObjectCullPixels();
    if (camera.orthographic || minPixels <= 0) return 0;
    // An object of size s at distance d covers about s / d times the first quotient in pixels.
    // With 1080 rows, a field of view of 60 degrees and 4 pixels, 1080 / 1.155 / 4 is 234, so a
    // size of 0.5 is dropped beyond 117 units.
    return pixelsHigh / (2 * std::tan(camera.fieldOfView * kDeg2Rad * 0.5f)) / minPixels;
}
}  // namespace

void SceneRenderer::RenderShadowMap(World& world, const Camera& camera, RenderStats& stats) {
    // Stays 0 on an early return, which makes Prepare leave shadows out and RenderCamera bind the
    // dummy texture.
    shadowMode_ = 0;
    const Light* light = lighting_.shadowLight;
    ShadowQuality quality = QualitySettings::Shadows();
    if (!light || light->shadows == LightShadows::None || quality == ShadowQuality::Disable || camera.orthographic) return;
    int size = QualitySettings::ShadowMapSize();
    if (size != shadowSize_ || !shadowFramebuffer_) {
        if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
        if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
        shadowSize_ = size;
        glGenTextures(1, &shadowTexture_);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Sampling now returns the result of a depth comparison instead of the depth, as the
        // sampler2DShadow type requires.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }

    // Fit a light-aligned box around the near part of the view.
    float reach = std::min(QualitySettings::ShadowDistance(), camera.farClipPlane);
    const Object& eye = camera.GetObject();
    Vec3 centre = eye.Position() + eye.Forward() * (reach * 0.5f);
    // The box is centred halfway along the reach. A reach of 40 and a field of view of 60 degrees
    // give 20 / 0.866 * 1.05 = 24.2. Capping the angle at 120 keeps the cosine from nearing 0 and
    // the radius from growing without bound.
    float radius = reach * 0.5f / std::cos(std::min(camera.fieldOfView, 120.0f) * kDeg2Rad * 0.5f) * 1.05f;
    Vec3 dir = light->Direction().Normalized();
    // A light shining straight down is parallel to the usual up vector, which would leave the
    // rotation around the beam undefined, so z takes over there.
    Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    Quat rot = Quat::LookRotation(dir, up);
    // Snap the box to whole shadow texels so that edges do not crawl as the camera moves.
    float texel = 2 * radius / float(size);
    shadowTexelWorld_ = texel;
    // Snapping works in the light's own axes, where x and y run along the map. With a radius of 32
    // and 1024 texels, texel is 0.0625, and x = 10.1 becomes 161 * 0.0625 = 10.0625. The radius
    // does not depend on where the camera stands or looks, so the grid keeps its size.
    Vec3 local = rot.Inverse() * centre;
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    centre = rot * local;
    // Towards the light the box reaches only as far as the tallest caster's shadow can
    // fall into it: everything further up the beam would be drawn for nothing.
    constexpr float kTallestCaster = 25;
    // The lower the light, the longer the way up the beam to a caster's top: dir.y = -0.5 gives 25
    // / 0.5 = 50. The floor of 0.25 stops this at 100 for a light near the horizon.
    float back = radius + kTallestCaster / std::max(-dir.y, 0.25f);
    Mat4 view = Mat4::View(centre - dir * back, rot);
    Mat4 proj = Mat4::Ortho(-radius, radius, -radius, radius, 0.1f, back + radius + 10);
    shadowViewProj_ = proj * view;
    Mat4 bias;
    // Maps the clip range -1..1 to the 0..1 of texture coordinates and depth: x * 0.5 + 0.5 turns
    // -1 into 0 and leaves 1 at 1. The matrix is stored by columns, so 12 to 14 are the offsets.
    bias.m[0] = 0.5f;
    bias.m[5] = 0.5f;
    bias.m[10] = 0.5f;
    bias.m[12] = 0.5f;
    bias.m[13] = 0.5f;
    bias.m[14] = 0.5f;
    shadowMatrix_ = bias * shadowViewProj_;

    shadowFrustum_ = Frustum::FromMatrix(shadowViewProj_);
    const Frustum& frustum = shadowFrustum_;
    // The lists, runs and stream are the ones the camera's pass fills again, so the shadow draws
    // must all be issued before this method returns.
    GatherItems(world, camera.cullingMask, frustum, true, SmallCullFor(camera, float(size)));
    BeginStreams();
    BuildRuns(opaque_, opaqueRuns_, true);
    StreamTerrain(world, camera, frustum, true);
    stream_.Upload();

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, size, size);
    // glClear obeys the scissor rectangle, and one left on could keep part of the map from being
    // cleared.
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Pushes the stored depths a little away from the light, so that a surface does not shadow
    // itself through rounding.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glDisable(GL_CULL_FACE);
    glUseProgram(depthProgram_);
    glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, shadowViewProj_.m);
    DrawRuns(opaque_, opaqueRuns_, true, stats);
    DrawTerrain(true, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    shadowMode_ = 1;
}

// ------------------------------------------------------------------ camera

void SceneRenderer::RenderCamera(World& world, const Camera& camera, GLuint framebuffer, int width, int height,
                                 float time, RenderStats& stats) {
    ++stats.cameras;
    cameraPos_ = camera.GetObject().Position();
    // Fog is a distance effect of a view into the scene; a map looking straight down from
    // high above would see nothing but fog.
    fogOn_ = RenderSettings::Fog() && !camera.orthographic;
    const ViewportRect& vp = camera.viewport;
    // The viewport is given in fractions of the target: x = 0.5 and width = 0.5 on 800 pixels give
    // vx = 400 and vw = 400. The minimum of one pixel below keeps the aspect ratio from dividing
    // by 0.
    int vx = int(std::lround(Clamp01(vp.x) * float(width))), vy = int(std::lround(Clamp01(vp.y) * float(height)));
    int vw = std::max(1, int(std::lround(Clamp01(vp.width) * float(width))));
    int vh = std::max(1, int(std::lround(Clamp01(vp.height) * float(height))));
    Mat4 viewProj = camera.ProjectionMatrix(float(vw) / float(vh)) * camera.ViewMatrix();
    Frustum frustum = Frustum::FromMatrix(viewProj);
    GatherLights(world, camera, frustum);
    const auto& sky = RenderSettings::Skybox();
    bool drawSky = camera.clearFlags == CameraClear::Skybox && sky && sky->GetShader().Kind() == ShaderKind::Sky;
    if (drawSky) {
        Color t = sky->GetColor("_Tint");
        skyColor_ = {0.6f * t.r * 2, 0.7f * t.g * 2, 0.9f * t.b * 2, 1};
    } else {
        skyColor_ = camera.backgroundColor;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our meshes wind so that cross(b - a, c - a) faces out; seen through a camera
    // that keeps x right, y up and z forward, front faces run clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    // Runs after GatherLights, which chooses the light, and before the target is bound, as it
    // changes the framebuffer, viewport and scissor state.
    RenderShadowMap(world, camera, stats);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(vx, vy, vw, vh);
    // The viewport does not limit glClear but the scissor rectangle does, so a camera that covers
    // part of the target leaves the rest alone.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    glDepthMask(GL_TRUE);
    if (camera.clearFlags == CameraClear::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    } else {
        Color bg = camera.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // A new number makes each program upload its frame uniforms again on its next use. current_ is
    // forgotten as well, because the shadow pass may have put the depth program in use.
    ++pass_;
    viewProj_ = viewProj;
    current_ = nullptr;
    boundTexture_ = 0;
    glActiveTexture(GL_TEXTURE1);
    // The shadow sampler gets a depth texture either way, the dummy one when no map was drawn.
    // Unit 0 is made active again afterwards because Prepare binds pictures to the active unit.
    glBindTexture(GL_TEXTURE_2D, shadowMode_ ? shadowTexture_ : dummyShadow_);
    glActiveTexture(GL_TEXTURE0);
    GatherItems(world, camera.cullingMask, frustum, false, SmallCullFor(camera, float(vh)));
    BeginStreams();
    BuildRuns(opaque_, opaqueRuns_, false);
    // Nearest batches first: the software rasteriser tests depth before it shades, so
    // whatever hides behind a near house or the road under the player costs little.
    std::sort(opaqueRuns_.begin(), opaqueRuns_.end(),
              [](const Run& a, const Run& b) { return a.nearest < b.nearest; });
    // Not sorted by nearest like the opaque runs: these must stay in back-to-front order.
    BuildRuns(transparent_, transparentRuns_, false);
    StreamTerrain(world, camera, frustum, false);
    stream_.Upload();

    DrawRuns(opaque_, opaqueRuns_, false, stats);
    // Blades before the ground they stand on: the ground's pixels behind them then fail
    // the depth test instead of being shaded and painted over.
    DrawGrass(world, camera, frustum, time, stats);
    DrawTerrain(false, stats);
    // The sky last among opaque things: its costly pixels are only those left uncovered.
    if (drawSky) {
        DrawSky(viewProj, stats);
        // DrawSky has put its own program in use; without this, Prepare could take the last lit
        // variant for current and draw with the sky's.
        current_ = nullptr;
    }

    if (!transparent_.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against depth but do not write it. Writes must be
        // on again afterwards, since glClear skips depth while they are off.
        glDepthMask(GL_FALSE);
        DrawRuns(transparent_, transparentRuns_, false, stats);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace kh::detail
