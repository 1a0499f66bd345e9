#pragma once
#include <vector>

#include "platform/Handle.h"
#include "scripts/ShopShoes.h"

namespace furrow {

class GameObject;
struct Texture2D;

/// Putting on the farmer's look (dress, jewelry, shoes): the level start, the stand-alone
/// character and the shop's model wear it the same way. Each wearer passes its own fields, with
/// the names that a scene error gives for an unset one.
namespace Look {

/// A wearer's mesh field and its name.
struct Mesh {
    const Handle<GameObject>& object;
    const char* field;
};

/// The dress to wear for a stored index, over the body and scarf texture lists: the index itself
/// when both lists have it; otherwise, after the warning line, dress 0, or -1 (none) when a list
/// is empty.
int DressToWear(const std::vector<Texture2D*>& bodies, const std::vector<Texture2D*>& scarves, int index);
/// Dress index of both texture lists on the body, then the scarf; an index outside either list
/// changes nothing.
void PutOnDress(Mesh body, Mesh scarf, const std::vector<Texture2D*>& bodies, const std::vector<Texture2D*>& scarves,
                int index);
/// Shows jewelry entry index and leaves the others as they are; an index outside the list gives
/// the warning line and shows none.
void WearJewelry(std::vector<Handle<GameObject>>& jewelry, const char* field, int index);
/// Hides every jewelry entry, then shows entry index when the list has it.
void PreviewJewelry(std::vector<Handle<GameObject>>& jewelry, const char* field, int index);
/// Hides the objects of every shoe item, then shows item index's; a bad index shows no shoes.
void WearShoes(std::vector<ShopShoes>& shoes, int index);

}  // namespace Look
}  // namespace furrow
