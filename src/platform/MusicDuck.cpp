#include "platform/MusicDuck.h"

#include "platform/Engine.h"
#include "platform/Mixer.h"

namespace furrow {

void MusicDuck::OnEnable() { engine().mixer().SetDucked(AudioGroup::Music, level); }
void MusicDuck::OnDisable() { engine().mixer().SetDucked(AudioGroup::Music, 1); }

}  // namespace furrow
