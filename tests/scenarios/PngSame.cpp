// png_same A B: exits 0 when the two PNGs have the same size and no channel of any pixel
// differs by more than one level, 1 otherwise (saying where and how much).
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: png_same A B\n");
        return 2;
    }
    int w = 0, h = 0, n = 0, w2 = 0, h2 = 0;
    unsigned char* a = stbi_load(argv[1], &w, &h, &n, 4);
    unsigned char* b = stbi_load(argv[2], &w2, &h2, &n, 4);
    int rc = 0;
    if (!a || !b || w != w2 || h != h2) {
        std::fprintf(stderr, "png_same: cannot read both pictures at one size\n");
        rc = 1;
    } else {
        long worst = 0, at = 0;
        for (long i = 0; i < long(w) * h * 4; ++i)
            if (std::abs(a[i] - b[i]) > worst) worst = std::abs(a[i] - b[i]), at = i / 4;
        if (worst > 1) {
            std::fprintf(stderr, "png_same: pixel (%ld, %ld) differs by %ld levels\n", at % w, at / w, worst);
            rc = 1;
        }
    }
    stbi_image_free(a);
    stbi_image_free(b);
    return rc;
}
