#pragma once
#include "platform/Assets.h"
#include "platform/Color.h"
#include "platform/Vector2.h"

namespace furrow {

/// A renderer's own material: what the game changes at run time (dress textures, scrolling belts).
struct Material {
    Texture2D* mainTexture = nullptr;
    Vector2 mainTextureOffset;
    Vector2 mainTextureScale = Vector2::one();
    Color color;

    static void Describe(auto& r) {
        r.Field("mainTexture", &Material::mainTexture)
            .Field("mainTextureOffset", &Material::mainTextureOffset)
            .Field("mainTextureScale", &Material::mainTextureScale)
            .Field("color", &Material::color);
    }
};

}  // namespace furrow
