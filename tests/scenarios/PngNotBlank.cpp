// png_not_blank FILE: exits 0 when the PNG holds a picture (not one flat colour, and
// not mostly a single colour), 1 otherwise. Used to check screenshots without
// comparing pixels to a reference.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdio>
#include <map>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: png_not_blank FILE\n");
        return 2;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(argv[1], &w, &h, &n, 4);
    if (!px) {
        std::fprintf(stderr, "png_not_blank: cannot read %s\n", argv[1]);
        return 1;
    }
    std::map<unsigned, int> counts;
    for (int i = 0; i < w * h; ++i) {
        // Coarse colours, so that noise does not count as variety.
        unsigned c = (px[i * 4] >> 4) << 8 | (px[i * 4 + 1] >> 4) << 4 | (px[i * 4 + 2] >> 4);
        ++counts[c];
    }
    stbi_image_free(px);
    int most = 0;
    for (auto& [c, k] : counts) most = k > most ? k : most;
    double share = double(most) / double(w * h);
    std::printf("%s: %dx%d, %zu colours, largest %.0f%%\n", argv[1], w, h, counts.size(), share * 100);
    return counts.size() >= 8 && share < 0.9 ? 0 : 1;
}
