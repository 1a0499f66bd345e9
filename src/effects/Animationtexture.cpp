/*
 * Adds speed times frame time to a running texture offset and writes it to the material while the
 * renderer is enabled.
 */
#include "effects/Animationtexture.h"

#include "platform/FieldCodec.h"
#include "platform/Renderer.h"
#include "platform/SceneError.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"
#include "platform/Vector2Codec.h"

namespace furrow {

void Animationtexture::LateUpdate() {
    // At the default speed, a frame of 0.02 seconds moves x by -0.5 * 0.02 = -0.01.
    uvOffset += Animationspeed * Time::deltaTime();
    Renderer& renderer = Ref(GetComponent<Renderer>(), "Renderer");
    if (renderer.enabled()) renderer.material.mainTextureOffset = uvOffset;
}

void Animationtexture::Register(TypeRegistry& registry) {
    registry.Add<Animationtexture>("Animationtexture")
        .Field("Animationspeed", &Animationtexture::Animationspeed)
        .Field("uvOffset", &Animationtexture::uvOffset);
}

}  // namespace furrow
