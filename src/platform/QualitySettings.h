#pragma once
#include <string>
#include <vector>

namespace furrow {

/// The graphics quality levels: six, from "Very Low" to "Ultra". The running engine keeps the
/// current one; the front-end reads it.
class QualitySettings {
public:
    static const std::vector<std::string>& names();
    static int GetQualityLevel();
    /// An index outside the levels is refused with a warning and the level stays.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static constexpr int kDefaultLevel = 2;  ///< "Medium", the phone default
    /// Back to the default level.
    static void Reset();
};

}  // namespace furrow
