#include "newtexture.h"

#include "platform/Engine.h"
#include "platform/FieldCodec.h"
#include "platform/PlayerPrefs.h"
#include "platform/TypeRegistry.h"
#include "scripts/Look.h"
#include "scripts/StoredKeys.h"

namespace furrow {

void newtexture::Start() {
    engine().Guard(*this, "jewelry", [this] {
        Look::WearJewelry(newjewelry, "newjewelry", PlayerPrefs::GetInt(StoredKeys::kWornJewelry));
    });
    const int dress = Look::DressToWear(newsaari, newhijab, PlayerPrefs::GetInt(StoredKeys::kWornDress, 0));
    Look::PutOnDress({saari, "saari"}, {hijab, "hijab"}, newsaari, newhijab, dress);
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
