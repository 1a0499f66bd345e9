#pragma once
#include <vector>

namespace furrow {

class GameObject;
struct Texture2D;

/// The dress to wear for a stored index, over the body and scarf texture lists: the index itself
/// when both lists have it; otherwise, after the warning line, dress 0, or -1 (none) when a list
/// is empty.
int DressToWear(const std::vector<Texture2D*>& saaris, const std::vector<Texture2D*>& hijabs, int index);

/// Puts texture on the main material of mesh's renderer; a mesh without one is a scene error.
void SetMainTexture(GameObject& mesh, Texture2D* texture);

}  // namespace furrow
