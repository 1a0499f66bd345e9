#pragma once
#include "platform/Transform.h"

namespace furrow {

/// One level's start: the world position and Euler angles of p_transform are the farmer's start pose.
struct PlayerPositions {
    Transform* p_transform = nullptr;

    static void Describe(auto& r) { r.Field("p_transform", &PlayerPositions::p_transform); }
};

}  // namespace furrow
