#pragma once
#include <gtest/gtest.h>

#include "platform/Vector3.h"

namespace furrow::test {

/// Each component within 1e-4: world poses go through float rotations.
inline void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

}  // namespace furrow::test
