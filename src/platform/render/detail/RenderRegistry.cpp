#include "platform/render/detail/RenderRegistry.h"

namespace kh::detail {

MeshRendererRegistry& MeshRenderers() {
    static MeshRendererRegistry r;
    return r;
}
Registry<Camera>& Cameras() {
    static Registry<Camera> r;
    return r;
}
Registry<Light>& Lights() {
    static Registry<Light> r;
    return r;
}
Registry<Terrain>& Terrains() {
    static Registry<Terrain> r;
    return r;
}

}  // namespace kh::detail
