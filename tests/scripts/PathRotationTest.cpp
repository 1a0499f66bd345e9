#include "scripts/PathRotation.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/ExpectNear.h"
#include "platform/Quaternion.h"
#include "platform/Scene.h"
#include "platform/TypeRegistry.h"
#include "scripts/GameTypes.h"

namespace furrow {
namespace {

using test::ExpectNear;

/// A path piece turned every which way, under a turned parent.
class PathLaying : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterGameTypesOnce(); }
    void SetUp() override { road.transform().SetLocalEulerAngles({0, 45, 30}); }

    Engine engine;
    GameObject& road = engine.activeScene().CreateObject("Road");

    GameObject& Path(bool active) {
        GameObject& path = engine.activeScene().CreateObject("Path", &road.transform());
        path.transform().SetLocalEulerAngles({10, 20, 30});
        // Set before the component is added, so that an inactive piece has not begun its wait.
        path.SetActive(active);
        path.AddComponent<PathRotation>();
        return path;
    }
    static bool Flat(const GameObject& path) { return path.transform().rotation() == Quaternion::Euler(90, 0, 0); }
};

TEST_F(PathLaying, HalfASecondAfterItsFirstFrameThePathLiesAQuarterTurnAboutWorldX) {
    // The wait counts from the object's first frame, also when that comes late.
    for (double inactiveFor : {0.0, 1.0}) {
        SCOPED_TRACE(inactiveFor);
        GameObject& path = Path(inactiveFor == 0);
        engine.RunSeconds(inactiveFor);
        path.SetActive(true);
        const Quaternion before = path.transform().rotation();

        engine.RunSeconds(0.45);
        EXPECT_TRUE(path.transform().rotation() == before);
        engine.RunSeconds(0.1);
        EXPECT_TRUE(Flat(path));
        // Forward starts as (0, 0, 1); a quarter turn about X points it straight down.
        ExpectNear(path.transform().forward(), {0, -1, 0});
    }
}

TEST_F(PathLaying, ActsOncePerStart) {
    GameObject& path = Path(true);
    engine.RunSeconds(0.6);
    ASSERT_TRUE(Flat(path));

    // Leaves the piece with the road's own tilt, so a second turn would be noticed.
    path.transform().SetLocalEulerAngles({0, 0, 0});
    path.SetActive(false);
    path.SetActive(true);
    engine.RunSeconds(2);
    EXPECT_FALSE(Flat(path));
}

}  // namespace
}  // namespace furrow
