#pragma once
// An offscreen picture that a camera renders into (the map camera) and an interface
// image can show. Its GPU framebuffer is made on first use.
#include <memory>
#include <string>

#include "platform/render/detail/GpuSlots.h"

namespace kh {

class RenderTexture {
public:
    RenderTexture(int width, int height, std::string name = "RenderTexture");
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }

    detail::GpuTargetSlot& Gpu() const { return gpu_; }

private:
    int width_, height_;
    std::string name_;
    mutable detail::GpuTargetSlot gpu_;
};

}  // namespace kh
