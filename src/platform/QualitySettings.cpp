#include "platform/QualitySettings.h"

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Engine.h"

namespace furrow {
namespace {
int& Level() { return Engine::Current().application().qualityLevel; }
}  // namespace

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> levels{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    return levels;
}

int QualitySettings::GetQualityLevel() { return Level(); }

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
    if (index < 0 || index >= static_cast<int>(names().size())) {
        Debug::LogWarning("[quality] no quality level " + std::to_string(index));
        return;
    }
    Level() = index;
}

void QualitySettings::Reset() { Level() = kDefaultLevel; }

}  // namespace furrow
