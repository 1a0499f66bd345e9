#include "newtexture.h"

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/FieldCodec.h"
#include "platform/PlayerPrefs.h"
#include "platform/Renderer.h"
#include "platform/TypeRegistry.h"

namespace furrow {
namespace {

void SetMainTexture(GameObject& mesh, Texture2D* texture) { RequireComponent<Renderer>(mesh).material.mainTexture = texture; }

}  // namespace

void newtexture::Start() {
    // A stored jewelry index the list no longer has (content changed since it was bought) shows none.
    engine().Guard(*this, "jewelry", [this] {
        const int jewelry = PlayerPrefs::GetInt("CurrentJewelry");
        if (jewelry < 0 || static_cast<std::size_t>(jewelry) >= newjewelry.size()) {
            Debug::LogWarning("Invalid jewelry index loaded. No jewelry shown.");
            return;
        }
        NeedAt(&newtexture::newjewelry, jewelry).SetActive(true);
    });
    ApplySkins(PlayerPrefs::GetInt("CurrentSkin", 0));
}

void newtexture::ApplySkin(int index) {
    SetMainTexture(Need(&newtexture::saari), newsaari[static_cast<std::size_t>(index)]);
    SetMainTexture(Need(&newtexture::hijab), newhijab[static_cast<std::size_t>(index)]);
}

void newtexture::ApplySkins(int skinIndex) {
    if (skinIndex >= 0 && static_cast<std::size_t>(skinIndex) < newsaari.size() &&
        static_cast<std::size_t>(skinIndex) < newhijab.size()) {
        ApplySkin(skinIndex);
        return;
    }
    Debug::LogWarning("Invalid skin index loaded. Using default texture.");
    if (!newsaari.empty() && !newhijab.empty()) ApplySkin(0);
}

void newtexture::Register(TypeRegistry& registry) {
    registry.Add<newtexture>("newtexture")
        .Field("saari", &newtexture::saari)
        .Field("hijab", &newtexture::hijab)
        .Field("newsaari", &newtexture::newsaari).SameLengthAs("Shop.FemalePlayerTextures")
        .Field("newhijab", &newtexture::newhijab).SameLengthAs("Shop.AnotherObjectTextures")
        .Field("newjewelry", &newtexture::newjewelry).SameLengthAs("Shop.JewelryObjects");
}

}  // namespace furrow
