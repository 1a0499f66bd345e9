#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Vector3.h"

namespace furrow {

struct AudioClip;
class GameObject;

/// A walker's steps, heard where it walks: one step each `stride` metres it moves over
/// the ground, on the path's sound within any of `paths` (flat boxes: their position and scale
/// on the ground, unrotated) and on grass elsewhere.
class Footsteps : public Component {
public:
    AudioClip* grassClip = nullptr;
    AudioClip* pathClip = nullptr;
    std::vector<GameObject*> paths;
    float stride = 1.3f;
    float volume = 0.6f;

    void OnEnable() override;
    void Update() override;
    /// Whether `at` lies on one of the paths.
    bool OnPath(Vector3 at) const;

private:
    Vector3 last_;
    float travelled_ = 0;
};

}  // namespace furrow
