#include "Guide.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace furrow {

std::optional<desktop::GuideMark> Guide::Mark(Engine& engine) {
    if (engine.time().frameCount != seenFrame_) {
        seenFrame_ = engine.time().frameCount;
        Look(engine);
    }
    return mark_;
}

void Guide::Look(Engine& engine) {
    lookout_.Observe(engine);
    mark_.reset();
    const Mover mover = lookout_.CurrentMover();
    if (!mover || !mover.controlsUp) return;
    const auto quiet = static_cast<long long>(kQuietSeconds * 60);
    std::vector<Zone> targets = lookout_.Targets(mover, lookout_.quietFor() > quiet);
    std::erase_if(targets, [&](const Zone& z) {
        const bool touched = TaskLookout::Touches(mover, *z.collider);
        if (touched) lookout_.Met(*z.collider);
        return touched;
    });
    Collider* nearest = TaskLookout::Nearest(mover, targets);
    if (!nearest) return;
    const Collider::Bounds b = nearest->WorldBounds();
    Vector3 centre = (b.min + b.max) * 0.5f;
    centre.y = b.min.y;
    mark_ = desktop::GuideMark{centre, mover.object->transform().position()};
}

}  // namespace furrow
