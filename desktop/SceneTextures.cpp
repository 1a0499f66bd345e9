#include "desktop/SceneTextures.h"

#include <vector>

namespace furrow::desktop {
namespace {
constexpr int kPatternSize = 8;

GLuint Upload(GLuint id, int width, int height, const std::uint8_t* rgba, bool smooth) {
    if (!id) glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (smooth) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return id;
}
}  // namespace

SceneTextures::SceneTextures() {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kPatternSize; ++y)
        for (int x = 0; x < kPatternSize; ++x) {
            std::uint8_t v = ((x / 4 + y / 4) % 2) ? 255 : 170;
            pixels.insert(pixels.end(), {v, v, v, 255});
        }
    pattern_ = Upload(0, kPatternSize, kPatternSize, pixels.data(), false);
}

SceneTextures::~SceneTextures() {
    for (auto& [texture, u] : uploaded_) glDeleteTextures(1, &u.id);
    glDeleteTextures(1, &pattern_);
}

GLuint SceneTextures::Of(const Texture2D& texture) {
    const std::size_t expected = static_cast<std::size_t>(std::max(texture.width, 0)) * std::max(texture.height, 0) * 4;
    if (texture.pixels.empty() || texture.pixels.size() != expected) return pattern_;
    Uploaded& u = uploaded_[&texture];
    if (u.pixels != texture.pixels.data()) {
        u.id = Upload(u.id, texture.width, texture.height, texture.pixels.data(), true);
        u.pixels = texture.pixels.data();
    }
    return u.id;
}

}  // namespace furrow::desktop
