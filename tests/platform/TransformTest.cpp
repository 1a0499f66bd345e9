#include <gtest/gtest.h>

#include "platform/ExpectNear.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneError.h"
#include "platform/Transform.h"

namespace furrow {
namespace {

using test::ExpectNear;

struct Hierarchy : ::testing::Test {
    Engine engine;
    Scene& scene = engine.activeScene();
    GameObject& truck = scene.CreateObject("Truck");
    GameObject& bed = scene.CreateObject("Bed", &truck.transform());
    GameObject& bundle = scene.CreateObject("Bundle");
    void SetUp() override {
        truck.transform().localPosition = {10, 0, 0};
        truck.transform().SetLocalEulerAngles({0, 90, 0});
        bed.transform().localPosition = {0, 1, -2};
        bundle.transform().localPosition = {3, 0, 4};
    }
};

TEST_F(Hierarchy, WorldPoseFollowsTheParentChain) {
    ExpectNear(bed.transform().position(), {8, 1, 0});  // -2 forward turned by 90 degrees is -2 right
    ExpectNear(bed.transform().eulerAngles(), {0, 90, 0});
    bed.transform().SetPosition({10, 1, 5});
    // The world offset from the truck is (0, 1, 5); undoing its 90 degree turn makes world z 5
    // into local x -5.
    ExpectNear(bed.transform().localPosition, {-5, 1, 0});
}

TEST_F(Hierarchy, CachedWorldPoseSeesEveryChangeAboveAndHere) {
    Transform& t = bed.transform();
    ExpectNear(t.position(), {8, 1, 0});
    truck.transform().localPosition = {10, 0, 3};  // the field assigned, no setter
    ExpectNear(t.position(), {8, 1, 3});
    truck.transform().localScale = {2, 2, 2};
    ExpectNear(t.position(), {6, 2, 3});
    ExpectNear(t.lossyScale(), {2, 2, 2});
    truck.transform().SetLocalEulerAngles({0, 0, 0});
    ExpectNear(t.position(), {10, 2, -1});
    t.localPosition = {0, 0, 0};
    ExpectNear(t.position(), {10, 0, 3});
    t.SetParent(&bundle.transform(), false);
    ExpectNear(t.position(), {3, 0, 4});  // a new parent, with its own pose
}

TEST_F(Hierarchy, SetParentKeepsWorldPoseOrLocalValues) {
    bundle.transform().SetParent(&bed.transform(), true);
    ExpectNear(bundle.transform().position(), {3, 0, 4});
    ExpectNear(bundle.transform().eulerAngles(), {0, 0, 0});

    GameObject& other = scene.CreateObject("Other");
    other.transform().localPosition = {1, 2, 3};
    other.transform().SetParent(&bed.transform(), false);
    ExpectNear(other.transform().localPosition, {1, 2, 3});
    // The bed's pose puts this at (11, 3, -1), and detaching below keeps that point.
    ExpectNear(other.transform().position(), bed.transform().TransformPoint({1, 2, 3}));

    other.transform().SetParent(nullptr, true);
    EXPECT_EQ(other.transform().parent(), nullptr);
    ExpectNear(other.transform().position(), bed.transform().TransformPoint({1, 2, 3}));
}

TEST_F(Hierarchy, ChildrenByIndexAndNameAndSiblingOrder) {
    GameObject& cab = scene.CreateObject("Cab", &truck.transform());
    EXPECT_EQ(truck.transform().childCount(), 2);
    EXPECT_EQ(&truck.transform().GetChild(1).gameObject(), &cab);
    EXPECT_EQ(truck.transform().Find("Cab"), &cab.transform());
    EXPECT_EQ(truck.transform().Find("Nope"), nullptr);
    EXPECT_THROW(truck.transform().GetChild(2), SceneError);

    cab.transform().SetSiblingIndex(0);
    EXPECT_EQ(cab.transform().GetSiblingIndex(), 0);
    EXPECT_EQ(bed.transform().GetSiblingIndex(), 1);
    EXPECT_EQ(&truck.transform().GetChild(0), &cab.transform());
    scene.CreateObject("Seat", &cab.transform());
    EXPECT_NE(truck.transform().Find("Cab/Seat"), nullptr);
    EXPECT_EQ(scene.Find("/Truck/Cab/Seat"), &truck.transform().Find("Cab/Seat")->gameObject());
}

TEST_F(Hierarchy, ReparentingIntoOwnSubtreeIsRefused) {
    // The bed is the truck's child, so this link would close a loop; the call leaves the truck a
    // root and does not throw.
    truck.transform().SetParent(&bed.transform());
    EXPECT_EQ(truck.transform().parent(), nullptr);
}

}  // namespace
}  // namespace furrow
