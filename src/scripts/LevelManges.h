#pragma once
#include "platform/Component.h"

namespace furrow {

class TypeRegistry;

/// Carries the current level (1-based) across scene loads. Never stored: a new run starts at 1.
class LevelManges : public Component {
public:
    static inline int Levelnumber = 1;

    /// Accessors so scenes and scripts can read and set the level through a placed component.
    int level() const { return Levelnumber; }
    void SetLevel(int n) { Levelnumber = n; }

    static void Register(TypeRegistry& registry);
};

}  // namespace furrow
