#pragma once
// Device-wide quality choices; they outlive scene loads.
namespace kh {

enum class ShadowQuality { Disable, HardOnly, All };
// Shadow map edge: 512, 1024, 2048, 4096 pixels.
enum class ShadowResolution { Low, Medium, High, VeryHigh };

class QualitySettings {
public:
    static ShadowQuality Shadows();
    static void SetShadows(ShadowQuality q);
    // What is in effect: the choice, or less when the device's textures are smaller.
    static ShadowResolution GetShadowResolution();
    static void SetShadowResolution(ShadowResolution r);
    static int ShadowMapSize();
    // How far from the camera shadows are drawn (world units).
    static float ShadowDistance();
    static void SetShadowDistance(float d);
    // Lights in Auto render mode beyond this count are lit per vertex.
    static int PixelLightCount();
    static void SetPixelLightCount(int n);
    // Objects whose bounds span fewer pixels of the view's height than this are not
    // drawn (0 draws everything). Props far away cost the software renderer dearly.
    static float SmallObjectCullPixels();
    static void SetSmallObjectCullPixels(float pixels);
};

}  // namespace kh
