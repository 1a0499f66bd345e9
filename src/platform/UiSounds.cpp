#include "platform/UiSounds.h"

#include "platform/Assets.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Mixer.h"

namespace furrow {

void UiSounds::Start() {
    if (!click) return;
    for (Button* button : gameObject().GetComponentsInChildren<Button>(true))
        button->AddListener([this] { engine().mixer().Play(click->samples, {.volume = volume}); });
}

}  // namespace furrow
