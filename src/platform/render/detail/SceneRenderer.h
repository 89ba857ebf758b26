#pragma once
// The 3D part of a frame: one call per camera.
#include <cstdint>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "platform/render/Renderer.h"
#include "platform/render/detail/GpuResources.h"
#include "platform/render/detail/InstanceRecord.h"
#include "platform/render/detail/ProgramSources.h"

namespace kh {
class Camera;
class Material;
class Mesh;
class Light;
class MeshRenderer;
class Terrain;
class World;
}  // namespace kh

namespace kh::detail {

struct Plane {
    Vec3 n;
    float d;
};

struct Frustum {
    Plane planes[6];
    static Frustum FromMatrix(const Mat4& viewProj);
    bool Intersects(const Bounds& b) const;
    bool IntersectsSphere(Vec3 c, float r) const;
};

struct LitProgram {
    GLuint id = 0;
    GLint viewProj, shadowMatrix, shadowOffset, texScale, cameraPos, grassFade, vertexLightCount, vertexLightPos, vertexLightColor,
        color, emission, unlit, gloss, texture, ambient, skyColor, reflection, baked, fog, dirCount, dirDir,
        dirColor, pixelCount, pixelPos, pixelColor, shadowMap;
    void Load(GLuint program);
    // What this program was last given in the current pass.
    uint64_t pass = 0;
    const void* material = nullptr;
    bool receiveShadows = false;
    uint32_t lights = 0;
};

class SceneRenderer {
public:
    bool Init();
    void Destroy();
    // Draws `camera` into `framebuffer` (target size w x h).
    void RenderCamera(World& world, const Camera& camera, GLuint framebuffer, int width, int height, float time,
                      RenderStats& stats);

private:
    // Items with equal material, mesh, sub-mesh and shadow flag draw as one instanced call.
    struct Item {
        const Material* material;
        const Mesh* mesh;
        int subMesh;
        bool receiveShadows;
        const Mat4* matrix;  // the renderer's cached world matrix
        const Bounds* bounds;  // and its cached world bounds
        float distance;      // camera to bounds centre (transparent sorting)
        uint32_t lights;     // point lights reaching it: pixel lights in bits 0-7, vertex lights 8-15
    };
    struct Lighting {
        int dirCount = 0;
        float dirDir[6] = {};
        float dirColor[6] = {};
        int pixelCount = 0, vertexCount = 0;
        float pixelPos[32] = {}, pixelColor[32] = {}, vertexPos[32] = {}, vertexColor[32] = {};
        const Light* shadowLight = nullptr;
    };

    void GatherLights(World& world, const Camera& camera, const Frustum& frustum);
    // `smallCull`: an object whose bounding diameter times this is below its distance is
    // too small to see and is skipped (0: keep everything).
    void GatherItems(World& world, uint32_t cullingMask, const Frustum& frustum, bool forShadows, float smallCull);
    // Chooses the terrain pieces and tree instances to draw and streams the trees.
    void StreamTerrain(World& world, const Camera& camera, const Frustum& frustum, bool forShadows);
    // Groups sorted items into instanced draws and streams their instance records.
    struct Run {
        size_t begin, end;
        size_t streamOffset;  // the first InstanceRecord
        float nearest;        // the closest member's distance to the camera
    };
    void BuildRuns(const std::vector<Item>& items, std::vector<Run>& runs, bool depthOnly);
    // Starts the pass's instance stream with the identity record (terrain chunks).
    void BeginStreams();
    void RenderShadowMap(World& world, const Camera& camera, RenderStats& stats);
    void DrawSky(const Mat4& viewProj, RenderStats& stats);
    void SetFrameUniforms(const LitProgram& p);
    // Per draw: only the point lights that reach it (most draws get none).
    uint32_t LightsTouching(const Bounds& bounds) const;
    void BindLights(LitProgram& p, uint32_t lights);
    void SetMaterial(const LitProgram& p, const Material& m);
    // Picks the program variant a draw needs (shadows only for receivers, point-light
    // code only where lights reach) and brings its uniforms and textures up to date.
    LitProgram& Prepare(bool grass, const Material& m, bool receiveShadows, uint32_t lights);
    void DrawRuns(const std::vector<Item>& items, const std::vector<Run>& runs, bool depthOnly, RenderStats& stats);
    // Ground chunks and trees chosen by StreamTerrain.
    void DrawTerrain(bool depthOnly, RenderStats& stats);
    void DrawGrass(World& world, const Camera& camera, const Frustum& frustum, float time, RenderStats& stats);
    struct GroundDraw {
        const Mesh* mesh;
        const Material* material;
        const Bounds* bounds;
    };
    struct TreeDraw {
        const Mesh* mesh;
        const Material* material;
        const Bounds* bounds;
        size_t streamOffset;
        int count;  // instances in the draw
        int trees;  // trees it shows (a merged draw shows many)
    };
    std::vector<GroundDraw> groundDraws_;
    std::vector<TreeDraw> treeDraws_;

    // Program variants by feature bits (see VariantDefines).
    LitProgram& Variant(bool grass, int bits);
    LitProgram litVariants_[kVariantCount], grassVariants_[kVariantCount];
    LitProgram* current_ = nullptr;
    uint64_t pass_ = 0;
    Mat4 viewProj_;
    GLuint boundTexture_ = 0;
    GLuint depthProgram_ = 0, skyProgram_ = 0, emptyVao_ = 0;
    GLint depthViewProj_ = -1;
    GLint skyViewProj_ = -1, skyCameraPos_ = -1, skyTint_ = -1, skyRotation_ = -1, skyExposure_ = -1, skySunDir_ = -1, skySunColor_ = -1,
          skyFog_ = -1;
    GLuint shadowFramebuffer_ = 0, shadowTexture_ = 0, dummyShadow_ = 0;
    int shadowSize_ = 0;
    int shadowMode_ = 0;  // 1 while this frame has a shadow map
    Frustum shadowFrustum_;
    // Whether `b` lies where the shadow map reaches: a draw outside it takes the program
    // without the shadow lookup.
    bool InShadowMap(const Bounds& b) const { return shadowMode_ && shadowFrustum_.Intersects(b); }
    Mat4 shadowMatrix_;
    float shadowTexelWorld_ = 0;
    Mat4 shadowViewProj_;

    Lighting lighting_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<Item> opaque_, transparent_;
    struct LightPick {
        const Light* light;
        float score;
    };
    std::vector<LightPick> lightPicks_;
    StreamBuffer stream_;
    std::vector<Run> opaqueRuns_, transparentRuns_;
    size_t identityOffset_ = 0;
    Vec3 cameraPos_;
    bool fogOn_ = false;
    Color skyColor_;
};

}  // namespace kh::detail
