#include "platform/QualitySettings.h"

#include "platform/Debug.h"

namespace furrow {
namespace {
constexpr int kDefaultLevel = 2;  // "Medium", the phone default
int level = kDefaultLevel;
}  // namespace

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> levels{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    return levels;
}

int QualitySettings::GetQualityLevel() { return level; }

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
    if (index < 0 || index >= static_cast<int>(names().size())) {
        Debug::LogWarning("[quality] no quality level " + std::to_string(index));
        return;
    }
    level = index;
}

void QualitySettings::Reset() { level = kDefaultLevel; }

}  // namespace furrow
