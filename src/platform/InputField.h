#pragma once
#include <string>

#include "platform/Component.h"

namespace furrow {

/// A one-line text entry. characterLimit counts characters (UTF-8 code points); 0 means none.
class InputField : public Component {
public:
    bool interactable = true;

    std::string text() const { return text_; }
    /// Keeps at most characterLimit characters, text set by code included.
    void SetText(std::string text);
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);

private:
    std::string text_;
    int characterLimit_ = 0;
};

}  // namespace furrow
