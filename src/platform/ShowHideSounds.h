#pragma once
#include "platform/Component.h"

namespace furrow {

struct AudioClip;

/// A sound when this object is shown and another when it is hidden (a panel opening, an item
/// taken in hand and put down), played to their end even when the object is gone.
class ShowHideSounds : public Component {
public:
    AudioClip* onShow = nullptr;
    AudioClip* onHide = nullptr;
    float volume = 0.8f;

    void OnEnable() override { Sound(onShow); }
    void OnDisable() override;

private:
    void Sound(const AudioClip* clip);
};

}  // namespace furrow
