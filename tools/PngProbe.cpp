// Checks a screenshot for the window tests:
//   png_probe FILE [--not-blank] [--region X0 Y0 X1 Y1 --color R G B --tolerance T --min-fraction F]
// Region corners are fractions of the picture (0..1 from the top-left). --not-blank asks for a
// picture that is not one flat colour; a region check asks that at least F of the region's
// pixels are within T (per channel) of the colour. Exit 0 when every check holds, 1 otherwise.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Loads one picture, turns it into 32-bit pixels and counts how many of the requested checks fail.
// Options are read before the file is opened, and their order matters: each --region starts a new
// check, and the colour, tolerance and fraction after it belong to that latest one. A usage error
// ends with 2, while a picture that cannot be loaded or converted ends with 1, like a failed
// check.
struct RegionCheck {
    double x0 = 0, y0 = 0, x1 = 1, y1 = 1;
    int r = 0, g = 0, b = 0;
    int tolerance = 40;
    double minFraction = 0.05;
};

Uint32 pixelAt(SDL_Surface* s, int x, int y) {
    // Rows are pitch bytes apart, which may be more than four times the width.
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 p = 0;
    // Copying the bytes avoids a misaligned read. It needs four bytes a pixel, which the
    // conversion in main provides.
    std::memcpy(&p, row + x * 4, 4);
    return p;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: png_probe FILE [--not-blank] [--region X0 Y0 X1 Y1 --color R G B "
                             "--tolerance T --min-fraction F]\n");
        return 2;
    }
    bool notBlank = false;
    std::vector<RegionCheck> regions;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        // Does not check the range itself, so the branch using it must first make sure that enough
        // arguments follow.
        auto num = [&](int k) { return std::atof(argv[i + k]); };
        if (a == "--not-blank") {
            notBlank = true;
        } else if (a == "--region" && i + 4 < argc) {
            // Fills the four corners only; colour, tolerance and fraction keep their defaults
            // until set.
            regions.push_back({num(1), num(2), num(3), num(4)});
            i += 4;
        } else if (a == "--color" && i + 3 < argc && !regions.empty()) {
            regions.back().r = std::atoi(argv[i + 1]);
            regions.back().g = std::atoi(argv[i + 2]);
            regions.back().b = std::atoi(argv[i + 3]);
            i += 3;
        } else if (a == "--tolerance" && i + 1 < argc && !regions.empty()) {
            regions.back().tolerance = std::atoi(argv[++i]);
        } else if (a == "--min-fraction" && i + 1 < argc && !regions.empty()) {
            regions.back().minFraction = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr, "png_probe: bad argument %s\n", argv[i]);
            return 2;
        }
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "png_probe: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    // One fixed format for any input file, which the shifts by 16, 8 and 0 below depend on.
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!img) return 1;
    int failures = 0;
    if (notBlank) {
        const Uint32 first = pixelAt(img, 0, 0);
        long differing = 0;
        for (int y = 0; y < img->h; y += 2)
            for (int x = 0; x < img->w; x += 2) differing += pixelAt(img, x, y) != first;
        // Every second pixel of every second row is sampled. At 800 by 600 that makes 400 * 300 =
        // 120000 samples, of which at least 6000 must differ.
        const double share = static_cast<double>(differing) / ((img->w / 2) * (img->h / 2));
        std::printf("not-blank: %.1f%% of the picture differs from its corner\n", share * 100);
        if (share < 0.05) ++failures;
    }
    for (const RegionCheck& c : regions) {
        // The right and lower edges are exclusive, so regions that touch share no pixels.
        const int x0 = static_cast<int>(c.x0 * img->w), x1 = static_cast<int>(c.x1 * img->w);
        const int y0 = static_cast<int>(c.y0 * img->h), y1 = static_cast<int>(c.y1 * img->h);
        long match = 0, total = 0;
        for (int y = y0; y < y1 && y < img->h; ++y)
            for (int x = x0; x < x1 && x < img->w; ++x) {
                const Uint32 p = pixelAt(img, x, y);
                const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
                // With a wanted value of 200 and a tolerance of 40, a channel passes from 160 to
                // 240.
                match += std::abs(r - c.r) <= c.tolerance && std::abs(g - c.g) <= c.tolerance &&
                         std::abs(b - c.b) <= c.tolerance;
                ++total;
            }
        // A region without pixels counts as 0 and so fails any minimum above 0.
        const double share = total ? static_cast<double>(match) / total : 0.0;
        std::printf("region %.2f,%.2f-%.2f,%.2f colour %d,%d,%d: %.1f%% match (need %.1f%%)\n", c.x0, c.y0, c.x1,
                    c.y1, c.r, c.g, c.b, share * 100, c.minFraction * 100);
        if (share < c.minFraction) ++failures;
    }
    SDL_FreeSurface(img);
    return failures == 0 ? 0 : 1;
}
