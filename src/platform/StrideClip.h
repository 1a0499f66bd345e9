#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Vector3.h"

namespace furrow {

/// Plays its object's model clip by the way the object travels instead of by time: every metre it
/// moves along its forward runs `secondsPerMetre` of `clip` (backwards when it reverses). Wheels
/// roll with the vehicle's speed this way, and a hen's or a cow's legs keep step with its walk.
class StrideClip : public Component {
public:
    std::string clip = "Walk";
    float secondsPerMetre = 1;

    /// Seconds into the clip.
    float clipTime() const { return time_; }

    void Start() override;
    void Update() override;

private:
    Vector3 last_;
    float time_ = 0;
};

}  // namespace furrow
