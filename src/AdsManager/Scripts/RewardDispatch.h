#pragma once
#include <string_view>

#include "platform/Sequence.h"

namespace furrow {

class Component;

/// Who pays for a rewarded video: one row per reason, matched exactly (case included). The rows are
/// fixed in code for the whole process (scripts/RewardRows.cpp, beside the reasons); each reaches
/// its screen through the screen's static instance when it runs.
namespace RewardDispatch {

/// One reason and what its results run; a null handler does nothing.
struct Row {
    const char* reason;
    /// Pays the reward.
    void (*watched)();
    /// The "not available" notice, a sequence run by the ad service's object.
    Sequence (*notAvailable)();
};

/// The row for reason, or null.
const Row* Find(std::string_view reason);
/// Runs reason's row: its watched handler, or its notice started on `service`. A reason without
/// a row does nothing. A handler's SceneError reaches the caller.
void Run(std::string_view reason, bool watched, Component& service);

}  // namespace RewardDispatch
}  // namespace furrow
