#include "desktop/RenderProfile.h"

#include <algorithm>
#include <array>

namespace furrow::desktop {

RenderProfile RenderProfile::ForQuality(int level) {
    // Very Low to Ultra; the settings panel's Low, Medium and High are levels 1 to 3. HIGH fits a
    // frame of the busiest level on a two-thread software driver (bench/window_bench).
    static constexpr std::array<RenderProfile, 6> kLevels{{
        {0, 0, 70},
        {384, 0, 90},
        {512, 0, 110},
        {512, 4, 125},
        {2048, 4, 200},
        {4096, 8, 260},
    }};
    return kLevels[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(kLevels.size()) - 1))];
}

}  // namespace furrow::desktop
