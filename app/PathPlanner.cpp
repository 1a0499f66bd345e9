/*
 * Finds a walkable route from a point to a goal box and returns it as a few straight legs. Plan
 * lays a Grid over the area, which classes each cell by the boxes covering its centre; Search runs
 * A* over those cells, and Smooth replaces runs of cells with straight legs that Clear has
 * sampled. IntoGoal then moves the last point deeper into the goal. If the first grid yields no
 * route, the whole sequence runs once more on a wider one. Cell classes are compared by number, so
 * the order of the enum matters.
 */
#include "PathPlanner.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace furrow {
namespace {

// What a cell holds, in rising order of reluctance.
enum Cell : unsigned char { kFree, kAvoid, kMargin, kSolid };

constexpr float kAvoidPenalty = 40;  // metres of detour worth taking to keep off a zone
constexpr int kMaxCellsPerSide = 700;

class Grid {
public:
    Grid(const PlanRequest& r, float margin, float cellSize) : request_(r) {
        const GroundBox& g = r.goal;
        box_ = {std::min(r.from.x, g.minX), std::min(r.from.z, g.minZ), std::max(r.from.x, g.maxX),
                std::max(r.from.z, g.maxZ)};
        box_ = box_.Grown(margin);
        // Long trips get coarser cells to bound the grid: a box 1050 m on its longer side gives
        // 1050 / 700 = 1.5 m cells, even if 0.5 m was asked for.
        cell_ = std::max(cellSize, std::max(box_.maxX - box_.minX, box_.maxZ - box_.minZ) / kMaxCellsPerSide);
        // Cells are points spaced cell_ apart, so covering both ends takes one more than the
        // number of gaps: 10 m at 0.5 m needs 21.
        width_ = static_cast<int>(std::ceil((box_.maxX - box_.minX) / cell_)) + 1;
        height_ = static_cast<int>(std::ceil((box_.maxZ - box_.minZ) / cell_)) + 1;
        cells_.assign(static_cast<std::size_t>(width_) * height_, kFree);
        goal_.assign(cells_.size(), false);
        for (const GroundBox& a : r.avoid) Mark(a.Grown(r.clearance), kAvoid);
        // The grown box is marked as margin and the box itself as solid. Mark only ever raises a
        // cell's class, so where boxes overlap the worst class stays, whatever the marking order.
        for (const GroundBox& s : r.solids) Mark(s.Grown(r.clearance), kMargin);
        for (const GroundBox& s : r.solids) Mark(s, kSolid);
        for (int z = 0; z < height_; ++z)
            for (int x = 0; x < width_; ++x) {
                Vector3 p = Centre(x, z);
                goal_[Index(x, z)] = g.Contains(p.x, p.z) && cells_[Index(x, z)] != kSolid;
            }
    }

    int width() const { return width_; }
    int height() const { return height_; }
    float cell() const { return cell_; }
    int Index(int x, int z) const { return z * width_ + x; }
    Cell At(int i) const { return static_cast<Cell>(cells_[static_cast<std::size_t>(i)]); }
    bool IsGoal(int i) const { return goal_[static_cast<std::size_t>(i)]; }
    Vector3 Centre(int x, int z) const { return {box_.minX + x * cell_, request_.from.y, box_.minZ + z * cell_}; }
    Vector3 Centre(int i) const { return Centre(i % width_, i / width_); }
    int CellOf(Vector3 p) const {
        int x = std::clamp(static_cast<int>(std::lround((p.x - box_.minX) / cell_)), 0, width_ - 1);
        int z = std::clamp(static_cast<int>(std::lround((p.z - box_.minZ) / cell_)), 0, height_ - 1);
        return Index(x, z);
    }
    /// Metres from p to the goal box, the search's estimate.
    float ToGoal(Vector3 p) const {
        // Zero inside the box. A step costs at least its length, so this straight distance never
        // exceeds the true remaining cost, which A* needs to find the cheapest path.
        const GroundBox& g = request_.goal;
        float dx = std::max({g.minX - p.x, 0.0f, p.x - g.maxX});
        float dz = std::max({g.minZ - p.z, 0.0f, p.z - g.maxZ});
        return std::sqrt(dx * dx + dz * dz);
    }

private:
    void Mark(const GroundBox& b, Cell what) {
        // Rounding inwards picks just the cells whose centre lies in the box: with 0.5 m cells,
        // 1.2 to 2.6 m from the grid's edge gives cells 3 to 5 (1.5, 2.0 and 2.5 m). A box outside
        // the grid leaves an empty range.
        int x0 = std::max(0, static_cast<int>(std::ceil((b.minX - box_.minX) / cell_)));
        int x1 = std::min(width_ - 1, static_cast<int>(std::floor((b.maxX - box_.minX) / cell_)));
        int z0 = std::max(0, static_cast<int>(std::ceil((b.minZ - box_.minZ) / cell_)));
        int z1 = std::min(height_ - 1, static_cast<int>(std::floor((b.maxZ - box_.minZ) / cell_)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                unsigned char& c = cells_[static_cast<std::size_t>(Index(x, z))];
                c = std::max(c, static_cast<unsigned char>(what));
            }
    }

    // Held by reference, so the request must outlive the grid.
    const PlanRequest& request_;
    GroundBox box_;
    float cell_ = 1;
    int width_ = 0, height_ = 0;
    std::vector<unsigned char> cells_;
    std::vector<bool> goal_;
};

/// Whether a step from a cell of class `from` may enter `to`: never a solid; the margin around one
/// only to get out of it (the mover stood there) or to reach a goal that lies in it.
bool MayEnter(Cell from, Cell to, bool toGoal) {
    if (to == kSolid) return false;
    // A path may run through margin cells from a start inside them, but once it has left it can
    // re-enter only at a goal cell, where the search ends.
    if (to == kMargin) return toGoal || from == kMargin;
    return true;
}

// Returns the cells from start to goal, both included, or nothing when no goal cell can be
// reached. A start that is itself a goal cell gives a path of one.
std::vector<int> Search(const Grid& grid, int start) {
    const int n = grid.width() * grid.height();
    std::vector<float> cost(static_cast<std::size_t>(n), INFINITY);
    std::vector<int> parent(static_cast<std::size_t>(n), -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[static_cast<std::size_t>(start)] = 0;
    open.push({grid.ToGoal(grid.Centre(start)), start});
    static constexpr int kDx[] = {1, -1, 0, 0, 1, 1, -1, -1};
    static constexpr int kDz[] = {0, 0, 1, -1, 1, -1, 1, -1};
    while (!open.empty()) {
        auto [estimate, i] = open.top();
        open.pop();
        const float here = cost[static_cast<std::size_t>(i)];
        // The queue cannot lower an entry's priority, so a cheaper way to a cell is pushed as a
        // second entry. The older one then has an estimate above the cell's current cost and is
        // dropped here; the small slack absorbs float rounding.
        if (estimate > here + grid.ToGoal(grid.Centre(i)) + 1e-3f) continue;  // an outdated entry
        // Tested when a cell is taken out, not when it is first seen, since a cheaper route to a
        // goal cell may still be waiting in the queue.
        if (grid.IsGoal(i)) {
            std::vector<int> path;
            for (int c = i; c != -1; c = parent[static_cast<std::size_t>(c)]) path.push_back(c);
            std::reverse(path.begin(), path.end());
            return path;
        }
        const int x = i % grid.width(), z = i / grid.width();
        for (int k = 0; k < 8; ++k) {
            int nx = x + kDx[k], nz = z + kDz[k];
            if (nx < 0 || nz < 0 || nx >= grid.width() || nz >= grid.height()) continue;
            int j = grid.Index(nx, nz);
            if (!MayEnter(grid.At(i), grid.At(j), grid.IsGoal(j))) continue;
            // A diagonal may not cut the corner of a solid.
            if (k >= 4 && (grid.At(grid.Index(nx, z)) == kSolid || grid.At(grid.Index(x, nz)) == kSolid)) continue;
            float step = (k < 4 ? 1.0f : 1.41421356f) * grid.cell();
            // The penalty is charged for each zone cell entered and scales with cell size: at 0.5
            // m a straight step costs 0.5 + 20 = 20.5, so the search prefers long ways round but
            // can still cross.
            if (grid.At(j) == kAvoid) step += kAvoidPenalty * grid.cell();
            float next = here + step;
            if (next >= cost[static_cast<std::size_t>(j)]) continue;
            cost[static_cast<std::size_t>(j)] = next;
            parent[static_cast<std::size_t>(j)] = i;
            open.push({next + grid.ToGoal(grid.Centre(j)), j});
        }
    }
    return {};
}

/// Whether the straight leg from cell a to cell b keeps to cells no worse than the path it replaces.
bool Clear(const Grid& grid, int a, int b, Cell worst) {
    Vector3 pa = grid.Centre(a), pb = grid.Centre(b);
    float length = Vector3::Distance(pa, pb);
    // Samples lie at most a third of a cell apart: 1.1 m at 0.5 m cells gives ceil(6.6) + 1 = 8
    // intervals. The added one also avoids dividing by zero when a and b are the same cell.
    int samples = static_cast<int>(std::ceil(length / (grid.cell() / 3))) + 1;
    for (int s = 0; s <= samples; ++s) {
        int c = grid.CellOf(Vector3::Lerp(pa, pb, static_cast<float>(s) / samples));
        // Goal cells are exempt because a goal may lie in a margin; a solid cell is never a goal
        // cell, so it still blocks.
        if (grid.At(c) > worst && !grid.IsGoal(c)) return false;
    }
    return true;
}

/// The goal cell the search met lies on the goal's edge; end as deep inside as a straight leg allows.
Vector3 IntoGoal(const Grid& grid, int from, int reached, const GroundBox& goal, Cell worst) {
    const Vector3 edge = grid.Centre(reached);
    Vector3 centre = goal.Centre();
    centre.y = edge.y;
    // Tries the goal's centre first, then points nearer the edge: from x = 2 towards 6 it tests 6,
    // 5, 4 and 3. The leg is checked from the previous waypoint, since the mover will not stop at
    // the edge.
    for (float t : {1.0f, 0.75f, 0.5f, 0.25f}) {
        Vector3 p = Vector3::Lerp(edge, centre, t);
        if (Clear(grid, from, grid.CellOf(p), worst)) return p;
    }
    return edge;
}

std::vector<Vector3> Smooth(const Grid& grid, const std::vector<int>& cells, const GroundBox& goal) {
    std::vector<Vector3> legs;
    Cell pathWorst = kFree;
    for (int c : cells) pathWorst = std::max(pathWorst, grid.At(c));
    std::size_t anchor = 0;
    while (anchor + 1 < cells.size()) {
        // The neighbouring cell is accepted unchecked because Search already allowed that step, so
        // every round advances. The leg is then stretched until the first cell it cannot reach
        // directly.
        std::size_t reach = anchor + 1;
        Cell worst = std::max(grid.At(cells[anchor]), grid.At(cells[reach]));
        for (std::size_t j = anchor + 2; j < cells.size(); ++j) {
            // The limit is the worst class among the cells this leg replaces, so a shortcut across
            // free cells cannot cut through a zone to avoid.
            Cell w = std::max(worst, grid.At(cells[j]));
            if (!Clear(grid, cells[anchor], cells[j], w)) break;
            worst = w;
            reach = j;
        }
        legs.push_back(reach + 1 == cells.size() ? IntoGoal(grid, cells[anchor], cells[reach], goal, pathWorst)
                                                 : grid.Centre(cells[reach]));
        anchor = reach;
    }
    return legs;
}

}  // namespace

std::vector<Vector3> PathPlanner::Plan(const PlanRequest& request) const {
    if (request.goal.Contains(request.from.x, request.from.z)) return {};
    const float span = Vector3::Distance(request.from, request.goal.Centre() + Vector3{0, request.from.y, 0});
    // A span of 20 m tries margins of 10 and then 40 m. The wider grid is used only when the first
    // has no route, so a route through an avoided zone in the first is taken without looking
    // further out.
    for (float margin : {std::max(10.0f, span / 4), std::max(40.0f, span)}) {
        Grid grid(request, margin, cellSize);
        std::vector<int> cells = Search(grid, grid.CellOf(request.from));
        if (cells.empty()) continue;
        // The start lies outside the goal but its nearest cell centre lies inside. Smooth would
        // return no legs for one cell, which would look like failure.
        if (cells.size() == 1) return {IntoGoal(grid, cells.front(), cells.front(), request.goal, grid.At(cells.front()))};
        return Smooth(grid, cells, request.goal);
    }
    return {};
}

}  // namespace furrow
