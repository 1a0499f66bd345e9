/*
 * Checks the routes that PathPlanner finds between boxes on the ground. Trip makes a request from
 * the origin to a goal, the tests add solids and zones to avoid, and Crosses follows the returned
 * legs to see whether they enter a box. An empty route means that there is no way.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PathPlanner.h"

namespace furrow {
namespace {

/// Whether the way from `from` along `path` ever comes inside `box`.
bool Crosses(Vector3 from, const std::vector<Vector3>& path, const GroundBox& box) {
    for (Vector3 to : path) {
        // Each leg is sampled at 101 points, both ends included, so a leg of 12 units is tested
        // every 0.12.
        for (int s = 0; s <= 100; ++s) {
            Vector3 p = Vector3::Lerp(from, to, s / 100.0f);
            if (box.Contains(p.x, p.z)) return true;
        }
        from = to;
    }
    return false;
}

PlanRequest Trip(GroundBox goal) {
    PlanRequest r;
    r.from = {0, 0, 0};
    r.goal = goal;
    r.clearance = 0.5f;
    return r;
}

// Boxes give the lowest x and z, then the highest. The goal spans x -1 to 1 and z 9 to 11, and the
// wall lies across the straight way to it.
const GroundBox kGoal{-1, 9, 1, 11};
const GroundBox kWall{-6, 4, 6, 6};

TEST(PathPlanner, GoesRoundAWallKeepingItsClearanceAndEndsInTheGoal) {
    PlanRequest r = Trip(kGoal);
    r.solids = {kWall};
    std::vector<Vector3> path = PathPlanner().Plan(r);
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(kGoal.Contains(path.back().x, path.back().z));
    // The margin tested is 0.4 against a requested clearance of 0.5, which leaves 0.1 for rounding
    // in the route.
    EXPECT_FALSE(Crosses(r.from, path, kWall.Grown(0.4f)));
    EXPECT_LE(path.size(), 6u) << "straight stretches are one leg each";
}

TEST(PathPlanner, KeepsOffOtherZonesUnlessTheyBarTheOnlyWay) {
    const GroundBox zone{-3, 4, 3, 6};
    PlanRequest open = Trip(kGoal);
    open.avoid = {zone};
    std::vector<Vector3> around = PathPlanner().Plan(open);
    ASSERT_FALSE(around.empty());
    EXPECT_FALSE(Crosses(open.from, around, zone));

    // Walls to both sides of the zone: through it is the only way.
    PlanRequest closed = open;
    // The walls meet the zone's edges at x -3 and 3, so the only opening leads through it. Avoided
    // zones give way in such a case; solids do not.
    closed.solids = {{-40, 4, -3, 6}, {3, 4, 40, 6}};
    std::vector<Vector3> through = PathPlanner().Plan(closed);
    ASSERT_FALSE(through.empty());
    EXPECT_TRUE(kGoal.Contains(through.back().x, through.back().z));
}

TEST(PathPlanner, FindsNoWayIntoAWalledGoalButLeavesAWallItStandsAgainst) {
    PlanRequest walled = Trip(kGoal);
    // Four walls form a closed ring around the goal.
    walled.solids = {{-3, 7, 3, 7.5f}, {-3, 12.5f, 3, 13}, {-3, 7, -2.5f, 13}, {2.5f, 7, 3, 13}};
    EXPECT_TRUE(PathPlanner().Plan(walled).empty());

    PlanRequest against = Trip(kGoal);
    // The near face at z 0.2 is closer than the clearance of 0.5, so the start already lies inside
    // the margin and the planner has to let the mover out.
    against.solids = {{-6, 0.2f, 6, 1}};  // the mover touches its near face
    std::vector<Vector3> path = PathPlanner().Plan(against);
    ASSERT_FALSE(path.empty());
    EXPECT_FALSE(Crosses(against.from, path, against.solids[0]));
}

TEST(PathPlanner, AGoalInsideAnotherSolidsMarginIsStillReached) {
    // A zone beside a truck: the clearance around the truck covers it.
    PlanRequest r = Trip({-0.5f, 9.5f, 0.5f, 10.5f});
    // With a clearance of 1 the margin of this box reaches from x 1 back to x 0, and so over the
    // goal's half from 0 to 0.5.
    r.solids = {{1, 8, 3, 12}};
    r.clearance = 1;
    std::vector<Vector3> path = PathPlanner().Plan(r);
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(r.goal.Contains(path.back().x, path.back().z));
}

}  // namespace
}  // namespace furrow
