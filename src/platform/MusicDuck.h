#pragma once
#include "platform/Component.h"

namespace furrow {

/// Lowers the music while this object is shown (the pause panel) and restores it when it goes.
class MusicDuck : public Component {
public:
    /// The share of the music's volume left while shown.
    float level = 0.3f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace furrow
