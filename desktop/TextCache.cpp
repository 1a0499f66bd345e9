/*
 * Renders strings into GL textures and keeps them for reuse. Get looks up a texture by text, size,
 * wrap width and alignment, and on a miss renders one with a font from Font, which opens each size
 * once. EndFrame belongs after a frame's Get calls: it drops the textures not marked as used and
 * clears the marks on the rest. A GL context must be current for Get, EndFrame and the destructor.
 */
#include "desktop/TextCache.h"

#include <algorithm>
#include <stdexcept>

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

namespace furrow::desktop {

std::string TextCache::FontFile() {
    std::string file;
    if (!FcInit()) return file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    // Both substitutions fill in the pattern from the configuration and the defaults, which
    // FcFontMatch needs beforehand.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* family = nullptr;
        FcChar8* path = nullptr;
        // fontconfig answers with its closest font; only DejaVu itself is taken.
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            std::string(reinterpret_cast<char*>(family)).rfind("DejaVu", 0) == 0 &&
            FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

TextCache::TextCache() {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL2_ttf: ") + TTF_GetError());
    fontFile_ = FontFile();
    if (fontFile_.empty()) {
        // The destructor will not run after this throw, so the TTF_Init above is undone here.
        TTF_Quit();
        throw std::runtime_error("no DejaVu Sans font is installed (package fonts-dejavu-core)");
    }
}

TextCache::~TextCache() {
    for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
    // Fonts have to be closed while SDL_ttf is still initialised, so TTF_Quit comes last.
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    TTF_Quit();
}

TTF_Font* TextCache::Font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), pixelSize);
    // A failed open is stored as null too, so that size is not tried again and Get keeps returning
    // null for it.
    fonts_[pixelSize] = font;
    return font;
}

const TextCache::Texture* TextCache::Get(const std::string& text, int pixelSize, int wrapWidth, bool centred) {
    if (text.empty()) return nullptr;
    // Clamping before the key is built lets equivalent requests share an entry: sizes 300 and 256
    // both become 256.
    pixelSize = std::clamp(pixelSize, 4, 256);
    wrapWidth = std::max(wrapWidth, 0);
    auto key = std::make_tuple(text, pixelSize, wrapWidth, centred);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.used = true;
        return &it->second;
    }
    TTF_Font* font = Font(pixelSize);
    if (!font) return nullptr;
    // Alignment is a setting of the shared font, so it is set before each render rather than once
    // at opening.
    TTF_SetFontWrappedAlign(font, centred ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(wrapWidth));
    if (!drawn) return nullptr;
    // Bytes R, G, B, A in memory, as GL_RGBA reads them.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) return nullptr;
    Texture t;
    t.width = rgba->w;
    t.height = rgba->h;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Surface rows may be padded, so the row length in pixels comes from the pitch at 4 bytes per
    // pixel; using the width would skew the picture.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    // This is context-wide state; left set, it would misread later uploads such as a pattern of
    // another width.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return &textures_.emplace(key, t).first->second;
}

// An entry that Get returns in one frame but not in the next is deleted at the end of the next, so
// callers should ask again each frame and not hold on to the pointer.
void TextCache::EndFrame() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!it->second.used) {
            glDeleteTextures(1, &it->second.id);
            // Erasing invalidates the iterator, so the loop continues from the one erase returns.
            it = textures_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace furrow::desktop
