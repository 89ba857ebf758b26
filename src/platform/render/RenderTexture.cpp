/*
 * Clamps the picture's size to at least one pixel a side and releases its GPU slot on destruction.
 */
#include "platform/render/RenderTexture.h"

namespace kh {

RenderTexture::RenderTexture(int width, int height, std::string name)
    : width_(width < 1 ? 1 : width), height_(height < 1 ? 1 : height), name_(std::move(name)) {}

RenderTexture::~RenderTexture() { detail::Release(gpu_); }

}  // namespace kh
