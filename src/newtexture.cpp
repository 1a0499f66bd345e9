#include "newtexture.h"

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/FieldCodec.h"
#include "platform/PlayerPrefs.h"
#include "platform/Renderer.h"
#include "platform/TypeRegistry.h"
#include "scripts/Dress.h"
#include "scripts/StoredKeys.h"

namespace furrow {

void newtexture::Start() {
    // A stored jewelry index the list no longer has (content changed since it was bought) shows none.
    engine().Guard(*this, "jewelry", [this] {
        const int jewelry = PlayerPrefs::GetInt(StoredKeys::kWornJewelry);
        if (jewelry < 0 || static_cast<std::size_t>(jewelry) >= newjewelry.size()) {
            Debug::LogWarning("Invalid jewelry index loaded. No jewelry shown.");
            return;
        }
        NeedAt(&newtexture::newjewelry, jewelry).SetActive(true);
    });
    ApplySkins(PlayerPrefs::GetInt(StoredKeys::kWornDress, 0));
}

void newtexture::ApplySkin(int index) {
    SetMainTexture(Need(&newtexture::saari), newsaari[static_cast<std::size_t>(index)]);
    SetMainTexture(Need(&newtexture::hijab), newhijab[static_cast<std::size_t>(index)]);
}

void newtexture::ApplySkins(int skinIndex) {
    if (const int dress = DressToWear(newsaari, newhijab, skinIndex); dress >= 0) ApplySkin(dress);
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
