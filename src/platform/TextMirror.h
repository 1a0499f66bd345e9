#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"

namespace furrow {

class Text;

/// Shows what another text shows: its object's Text takes `source`'s text every frame, so a
/// second overlay (the vehicle's) carries the same line as the first.
class TextMirror : public Component {
public:
    Handle<Text> source;

    void LateUpdate() override;
};

}  // namespace furrow
