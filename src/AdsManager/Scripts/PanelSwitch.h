#pragma once

namespace furrow {

class Component;
class GameObject;

/// Switches a designer-set panel of the start-up and ad flows. An unset one is logged as a
/// configuration error and skipped, so that the flow behind it (a caller waiting to move on,
/// the road to the main menu) still goes on.
void SetPanelActive(Component& owner, GameObject* panel, bool active, const char* field);

}  // namespace furrow
