/*
 * Deactivates the objects of one list and then activates those of another, in that order, so an
 * object found in both ends up active; either list may be empty, which skips its loop.
 */
#include "PanelSwitcher.h"

#include "platform/FieldCodec.h"
#include "platform/TypeRegistry.h"

namespace furrow {

void PanelSwitcher::Switch() {
    for (std::size_t i = 0; i < hide.size(); ++i) NeedAt(&PanelSwitcher::hide, static_cast<long long>(i)).SetActive(false);
    for (std::size_t i = 0; i < show.size(); ++i) NeedAt(&PanelSwitcher::show, static_cast<long long>(i)).SetActive(true);
}

void PanelSwitcher::Register(TypeRegistry& registry) {
    registry.Add<PanelSwitcher>("PanelSwitcher")
        .Field("hide", &PanelSwitcher::hide).MayBeEmpty()
        .Field("show", &PanelSwitcher::show).MayBeEmpty()
        .Op("Switch", &PanelSwitcher::Switch);
}

}  // namespace furrow
