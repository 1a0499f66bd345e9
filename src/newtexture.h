#pragma once
#include <vector>

#include "platform/Component.h"

namespace furrow {

class TypeRegistry;
struct Texture2D;

/// The stand-alone farmer outside the levels, wearing the stored dress and jewelry.
class newtexture : public Component {
public:
    Handle<GameObject> saari;
    Handle<GameObject> hijab;
    std::vector<Texture2D*> newsaari;
    std::vector<Texture2D*> newhijab;
    std::vector<Handle<GameObject>> newjewelry;

    void Start() override;

    static void Register(TypeRegistry& registry);
};

}  // namespace furrow
