#pragma once
#include <optional>

#include "platform/DrawList.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace furrow::desktop {

/// Where the guide points: the current step's target and who the player moves.
struct GuideMark {
    Vector3 target;
    Vector3 mover;
};

/// The guide as it shows on the screen: a beacon standing on the target and, when the target is
/// off the screen, an arrow at the screen's edge pointing towards it; both say how far it is.
struct GuideSight {
    /// Metres on the ground from the mover to the target.
    float distance = 0;
    bool onScreen = false;
    /// On screen: the beacon's foot; off it: the edge arrow's middle. Pixels, (0, 0) lower-left.
    Vector2 point;
    /// The way to the target as the screen shows it, 1 long: from the mover's place on the
    /// screen to the beacon, or the edge arrow's heading (+y is up the screen, away from the view).
    Vector2 direction;

    /// Metres tall: seen over the farm's sheds from afar.
    static constexpr float kBeaconHeight = 12;
    /// The edge arrow keeps this share of the screen's height from the edge.
    static constexpr float kEdgeInset = 0.09f;

    static GuideSight Of(const DrawnCamera& camera, Vector2 screen, const GuideMark& mark);
};

}  // namespace furrow::desktop
