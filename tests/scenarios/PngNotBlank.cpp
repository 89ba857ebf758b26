// png_not_blank FILE [X0 Y0 X1 Y1 R G B]: exits 0 when the PNG holds a picture (not one
// flat colour, and not mostly a single colour) and, when an area is given (fractions of
// the picture from the top left) with a colour (0..255), when at least 2 % of that area
// is near the colour; 1 otherwise. Checks screenshots without comparing them to a
// reference picture.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

constexpr int kTolerance = 40;  // per channel: lighting and fog shift colours a little

bool AreaHasColour(const unsigned char* px, int w, int h, char** a) {
    const double x0 = std::atof(a[0]), y0 = std::atof(a[1]), x1 = std::atof(a[2]), y1 = std::atof(a[3]);
    const int want[3] = {std::atoi(a[4]), std::atoi(a[5]), std::atoi(a[6])};
    int near = 0, total = 0;
    long sum[3] = {0, 0, 0};
    for (int y = int(y0 * h); y < int(y1 * h); ++y)
        for (int x = int(x0 * w); x < int(x1 * w); ++x, ++total) {
            const unsigned char* p = px + (size_t(y) * size_t(w) + size_t(x)) * 4;
            for (int c = 0; c < 3; ++c) sum[c] += p[c];
            bool close = true;
            for (int c = 0; c < 3; ++c) close = close && std::abs(int(p[c]) - want[c]) <= kTolerance;
            near += close ? 1 : 0;
        }
    const long t = total > 0 ? total : 1;
    std::printf("area %.2f %.2f %.2f %.2f: %d of %d pixels near (%d, %d, %d); mean (%ld, %ld, %ld)\n", x0, y0, x1, y1, near,
                total, want[0], want[1], want[2], sum[0] / t, sum[1] / t, sum[2] / t);
    return total > 0 && near * 50 >= total;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 9) {
        std::fprintf(stderr, "usage: png_not_blank FILE [X0 Y0 X1 Y1 R G B]\n");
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
    const bool area = argc == 2 || AreaHasColour(px, w, h, argv + 2);
    stbi_image_free(px);
    int most = 0;
    for (auto& [c, k] : counts) most = k > most ? k : most;
    double share = double(most) / double(w * h);
    std::printf("%s: %dx%d, %zu colours, largest %.0f%%\n", argv[1], w, h, counts.size(), share * 100);
    return counts.size() >= 8 && share < 0.9 && area ? 0 : 1;
}
