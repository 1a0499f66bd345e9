#pragma once
#include "platform/Component.h"

namespace furrow {

struct AudioClip;

/// The press sound of every button under this object (a canvas), inactive ones included: each
/// button gets a listener when this starts, so the click lists stay the game's own.
class UiSounds : public Component {
public:
    AudioClip* click = nullptr;
    float volume = 0.7f;

    void Start() override;
};

}  // namespace furrow
