// Shrinking by area: each output pixel the weighted mean of the source pixels it covers.
#include "pixels/shrink.h"

#include <algorithm>
#include <cmath>

namespace {

// One source pixel's share of an output pixel.
struct Tap {
    int32_t from;
    double weight;
};

// For each of `to` output pixels along a line of `from` source pixels: the source pixels it
// covers, each weighted by the part of it inside, the weights adding up to one.
std::vector<std::vector<Tap>> coverage(int32_t from, int32_t to) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(to));
    double span = double(from) / double(to);
    for (int32_t k = 0; k < to; ++k) {
        double left = k * span, right = (k + 1) * span;
        for (int32_t s = int32_t(std::floor(left)); s < from && s < right; ++s) {
            double inside = std::min(right, double(s + 1)) - std::max(left, double(s));
            if (inside > 0) taps[size_t(k)].push_back(Tap{s, inside / span});
        }
    }
    return taps;
}

} // namespace

Scaled scaleToFit(const uint32_t* pixels, int32_t width, int32_t height, int32_t size) {
    double scale = std::min(double(size) / width, double(size) / height);
    if (scale >= 1)
        return Scaled{width, height,
                      std::vector<uint32_t>(pixels, pixels + size_t(width) * height)};
    int32_t outW = std::max(1, int32_t(std::lround(width * scale)));
    int32_t outH = std::max(1, int32_t(std::lround(height * scale)));
    std::vector<std::vector<Tap>> across = coverage(width, outW), down = coverage(height, outH);
    // Across first, into one row of three channels per source row; then down.
    std::vector<double> rows(size_t(outW) * height * 3, 0.0);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < outW; ++x)
            for (const Tap& t : across[size_t(x)]) {
                uint32_t p = pixels[size_t(y) * width + t.from];
                double* into = &rows[(size_t(y) * outW + x) * 3];
                into[0] += t.weight * double((p >> 16) & 0xFF);
                into[1] += t.weight * double((p >> 8) & 0xFF);
                into[2] += t.weight * double(p & 0xFF);
            }
    Scaled out{outW, outH, std::vector<uint32_t>(size_t(outW) * outH)};
    for (int32_t y = 0; y < outH; ++y)
        for (int32_t x = 0; x < outW; ++x) {
            double sum[3] = {0, 0, 0};
            for (const Tap& t : down[size_t(y)])
                for (int32_t c = 0; c < 3; ++c)
                    sum[c] += t.weight * rows[(size_t(t.from) * outW + x) * 3 + c];
            uint32_t p = 0xFF000000u;
            for (int32_t c = 0; c < 3; ++c)
                p |= uint32_t(std::clamp(std::floor(sum[c] + 0.5), 0.0, 255.0)) << (16 - 8 * c);
            out.pixels[size_t(y) * outW + x] = p;
        }
    return out;
}
