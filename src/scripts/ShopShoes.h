#pragma once
#include <vector>

#include "platform/GameObject.h"
#include "platform/Handle.h"

namespace furrow {

/// The objects that make up one shoe item (a left and a right shoe, say). The shop and the level
/// manager keep lists of these in the same item order; the shop component names it Shop::Shoes.
struct ShopShoes {
    std::vector<Handle<GameObject>> shoeObjects;

    static void Describe(auto& r) { r.Field("shoeObjects", &ShopShoes::shoeObjects); }
};

}  // namespace furrow
