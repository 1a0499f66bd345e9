#pragma once
#include <string>
#include <vector>

namespace furrow {

/// The graphics quality levels, six from "Very Low" to "Ultra"; the front-end reads the current one.
class QualitySettings {
public:
    static const std::vector<std::string>& names();
    static int GetQualityLevel();
    /// An index outside the levels is refused with a warning and the level stays.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static void Reset();
};

}  // namespace furrow
