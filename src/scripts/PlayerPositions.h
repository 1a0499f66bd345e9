#pragma once
#include "platform/Handle.h"
#include "platform/Transform.h"

namespace furrow {

/// One level's start: the world position and Euler angles of p_transform are the farmer's start pose.
struct PlayerPositions {
    Handle<Transform> p_transform;

    static void Describe(auto& r) { r.Field("p_transform", &PlayerPositions::p_transform); }
};

}  // namespace furrow
