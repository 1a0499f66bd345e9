/*
 * Chooses a dress index that fits both texture lists and puts a texture on a mesh.
 */
#include "scripts/Dress.h"

#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/TypeRegistry.h"

namespace furrow {

int DressToWear(const std::vector<Texture2D*>& saaris, const std::vector<Texture2D*>& hijabs, int index) {
    // The shorter list decides: with 3 bodies and 5 scarves, index 4 falls back to 0.
    if (index >= 0 && static_cast<std::size_t>(index) < saaris.size() && static_cast<std::size_t>(index) < hijabs.size())
        return index;
    Debug::LogWarning("Invalid skin index loaded. Using default texture.");
    return saaris.empty() || hijabs.empty() ? -1 : 0;
}

void SetMainTexture(GameObject& mesh, Texture2D* texture) { RequireComponent<Renderer>(mesh).material.mainTexture = texture; }

}  // namespace furrow
