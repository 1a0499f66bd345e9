#include "scripts/Look.h"

#include <cstddef>

#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/SceneError.h"
#include "platform/TypeRegistry.h"

namespace furrow::Look {
namespace {

bool InRange(int i, std::size_t count) { return i >= 0 && static_cast<std::size_t>(i) < count; }

void SetMainTexture(Mesh mesh, Texture2D* texture) {
    RequireComponent<Renderer>(Ref(mesh.object, mesh.field)).material.mainTexture = texture;
}

void ShowAll(std::vector<Handle<GameObject>>& objects, const char* field, bool shown) {
    for (std::size_t k = 0; k < objects.size(); ++k) RefAt(objects, static_cast<long long>(k), field).SetActive(shown);
}

}  // namespace

int DressToWear(const std::vector<Texture2D*>& bodies, const std::vector<Texture2D*>& scarves, int index) {
    if (InRange(index, bodies.size()) && InRange(index, scarves.size())) return index;
    Debug::LogWarning("Invalid skin index loaded. Using default texture.");
    return bodies.empty() || scarves.empty() ? -1 : 0;
}

void PutOnDress(Mesh body, Mesh scarf, const std::vector<Texture2D*>& bodies, const std::vector<Texture2D*>& scarves,
                int index) {
    if (!InRange(index, bodies.size()) || !InRange(index, scarves.size())) return;
    SetMainTexture(body, bodies[static_cast<std::size_t>(index)]);
    SetMainTexture(scarf, scarves[static_cast<std::size_t>(index)]);
}

// A stored index the jewelry list no longer has (content changed since it was bought) shows none.
void WearJewelry(std::vector<Handle<GameObject>>& jewelry, const char* field, int index) {
    if (!InRange(index, jewelry.size())) {
        Debug::LogWarning("Invalid jewelry index loaded. No jewelry shown.");
        return;
    }
    RefAt(jewelry, index, field).SetActive(true);
}

void PreviewJewelry(std::vector<Handle<GameObject>>& jewelry, const char* field, int index) {
    ShowAll(jewelry, field, false);
    if (InRange(index, jewelry.size())) RefAt(jewelry, index, field).SetActive(true);
}

void WearShoes(std::vector<ShopShoes>& shoes, int index) {
    for (ShopShoes& item : shoes) ShowAll(item.shoeObjects, "shoes.shoeObjects", false);
    if (InRange(index, shoes.size()))
        ShowAll(shoes[static_cast<std::size_t>(index)].shoeObjects, "shoes.shoeObjects", true);
}

}  // namespace furrow::Look
