#include "platform/ShowHideSounds.h"

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Mixer.h"

namespace furrow {

// Only a hidden object is heard going: a scene being torn down (its objects still active while
// their components are disabled) is not a put-down.
void ShowHideSounds::OnDisable() {
    if (!gameObject().activeInHierarchy()) Sound(onHide);
}

void ShowHideSounds::Sound(const AudioClip* clip) {
    if (clip) engine().mixer().Play(clip->samples, {.volume = volume});
}

}  // namespace furrow
