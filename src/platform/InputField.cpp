#include "platform/InputField.h"

namespace furrow {
namespace {
// Byte length of the first `limit` code points: a name is never cut inside a character.
std::size_t PrefixBytes(const std::string& s, int limit) {
    std::size_t i = 0;
    for (int count = 0; i < s.size(); ++count) {
        if (count == limit) return i;
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}
}  // namespace

void InputField::SetText(std::string text) {
    if (characterLimit_ > 0) text.resize(PrefixBytes(text, characterLimit_));
    text_ = std::move(text);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    SetText(text_);
}

}  // namespace furrow
