#include "desktop/SceneTextures.h"

#include <algorithm>
#include <vector>

namespace furrow::desktop {
namespace {
constexpr int kPatternSize = 8;

// The next smaller level: each pixel the mean of the (up to) four below it.
std::vector<std::uint8_t> HalfSize(const std::uint8_t* rgba, int width, int height) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        const int sx = std::min(width - 1, 2 * x + dx), sy = std::min(height - 1, 2 * y + dy);
                        sum += rgba[(static_cast<std::size_t>(sy) * width + sx) * 4 + c];
                    }
                out[(static_cast<std::size_t>(y) * w + x) * 4 + c] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
    return out;
}

// One sampler state for every texture, the pattern's too, and mipmaps made here rather than by
// the driver: the software driver compiles shaders again for each state and blit it meets.
GLuint Upload(GLuint id, int width, int height, const std::uint8_t* rgba) {
    if (!id) glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    std::vector<std::uint8_t> level;
    for (int l = 1; width > 1 || height > 1; ++l) {
        level = HalfSize(rgba, width, height);
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        rgba = level.data();
    }
    // The nearest level, not a blend of two: a tenth less of the frame on the software driver.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return id;
}
bool HasPixels(const Texture2D& texture) {
    const std::size_t expected = static_cast<std::size_t>(std::max(texture.width, 0)) * std::max(texture.height, 0) * 4;
    return !texture.pixels.empty() && texture.pixels.size() == expected;
}

}  // namespace

SceneTextures::SceneTextures() {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kPatternSize; ++y)
        for (int x = 0; x < kPatternSize; ++x) {
            std::uint8_t v = ((x / 4 + y / 4) % 2) ? 255 : 170;
            pixels.insert(pixels.end(), {v, v, v, 255});
        }
    pattern_ = Upload(0, kPatternSize, kPatternSize, pixels.data());
}

SceneTextures::~SceneTextures() {
    for (auto& [texture, u] : uploaded_) glDeleteTextures(1, &u.id);
    glDeleteTextures(1, &pattern_);
}

SceneTextures::Uploaded& SceneTextures::Current(const Texture2D& texture) {
    Uploaded& u = uploaded_[&texture];
    if (u.pixels != texture.pixels.data()) {
        u.id = Upload(u.id, texture.width, texture.height, texture.pixels.data());
        u.pixels = texture.pixels.data();
        u.translucent = false;
        for (std::size_t i = 3; i < texture.pixels.size() && !u.translucent; i += 4)
            u.translucent = texture.pixels[i] < 255;
    }
    return u;
}

GLuint SceneTextures::Of(const Texture2D& texture) { return HasPixels(texture) ? Current(texture).id : pattern_; }

bool SceneTextures::Translucent(const Texture2D& texture) { return HasPixels(texture) && Current(texture).translucent; }

}  // namespace furrow::desktop
