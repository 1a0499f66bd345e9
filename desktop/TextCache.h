#pragma once
#include <map>
#include <string>
#include <tuple>

#include <epoxy/gl.h>

typedef struct _TTF_Font TTF_Font;

namespace furrow::desktop {

/// Texts rasterised with SDL2_ttf in the DejaVu Sans font (found through fontconfig), white on
/// clear, kept as textures while they are drawn: the task text types a new prefix each few
/// frames, so a texture not asked for during a whole frame is dropped at its end.
class TextCache {
public:
    struct Texture {
        GLuint id = 0;
        int width = 0, height = 0;
        bool used = true;
    };

    /// Throws std::runtime_error when SDL2_ttf or the font cannot be set up.
    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// `text` at `pixelSize`, wrapped at `wrapWidth` pixels (0: at line breaks only), wrapped
    /// lines centred or flush left; null for an empty text or one the font cannot render.
    const Texture* Get(const std::string& text, int pixelSize, int wrapWidth, bool centred = true);
    /// Drops the textures not asked for since the last call.
    void EndFrame();
    std::size_t size() const { return textures_.size(); }

    /// The DejaVu Sans file fontconfig names; empty when none is installed.
    static std::string FontFile();

private:
    TTF_Font* Font(int pixelSize);

    std::string fontFile_;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, int, bool>, Texture> textures_;
};

}  // namespace furrow::desktop
