#include "platform/TextMirror.h"

#include "platform/GameObject.h"
#include "platform/Text.h"

namespace furrow {

void TextMirror::LateUpdate() {
    const Text* from = source.get();
    Text* to = GetComponent<Text>();
    if (from && to && to->text != from->text) to->text = from->text;
}

}  // namespace furrow
