#pragma once
#include "platform/Color.h"
#include "platform/Component.h"

namespace furrow {

/// Highlights the object's outline while enabled (pick-up items).
class Outline : public Component {
public:
    Color color = Color::white();
    float width = 2;
};

}  // namespace furrow
