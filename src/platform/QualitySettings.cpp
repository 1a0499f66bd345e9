#include "platform/QualitySettings.h"

namespace furrow {

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> levels{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    return levels;
}

}  // namespace furrow
