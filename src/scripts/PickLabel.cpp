#include "scripts/PickLabel.h"

#include <sstream>

#include "platform/FieldCodec.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "scripts/PlayerScript.h"
#include "scripts/TaskSteps.h"

namespace furrow {
namespace {
/// The row's label when it matches the level and counter; empty when it does not.
std::string Matching(const std::string& row, int level, int counter) {
    std::istringstream in(row);
    int rowLevel = 0;
    std::string rowCounter;
    if (!(in >> rowLevel >> rowCounter) || rowLevel != level) return "";
    if (rowCounter != "*" && rowCounter != std::to_string(counter)) return "";
    std::string label;
    std::getline(in >> std::ws, label);
    return label;
}
}  // namespace

void PickLabel::Awake() {
    if (const Text* text = GetComponent<Text>()) otherwise_ = text->text;
}

void PickLabel::Show() {
    Text* text = GetComponent<Text>();
    const PlayerScript* farmer = player.get();
    if (!text || !farmer) return;
    std::string shown = otherwise_;
    for (const std::string& row : labels)
        if (std::string label = Matching(row, TaskSteps::Level(), farmer->counter); !label.empty()) {
            shown = std::move(label);
            break;
        }
    if (text->text != shown) text->text = std::move(shown);
}

void PickLabel::Register(TypeRegistry& registry) {
    registry.Add<PickLabel>("PickLabel")
        .Field("player", &PickLabel::player)
        .Field("labels", &PickLabel::labels);
}

}  // namespace furrow
