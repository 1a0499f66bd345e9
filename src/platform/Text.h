#pragma once
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"

namespace furrow {

/// A UI text label; the front-end draws `text` (UTF-8) as it is.
class Text : public Component {
public:
    std::string text;
    Color color = Color::black();
    int fontSize = 14;
};

}  // namespace furrow
