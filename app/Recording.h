#pragma once
#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "desktop/InputEvent.h"
#include "platform/PreferenceStore.h"

namespace furrow {

/// How a recorded run started: enough to start the same game again in a fresh data directory.
struct RecordingHeader {
    static constexpr int kVersion = 1;
    int version = kVersion;
    unsigned seed = 0;
    /// --level N; unset for a run from the consent screen.
    std::optional<int> level;
    bool offline = false;
    int screenWidth = 0, screenHeight = 0;
    /// Every key of the preference store when the first scene loaded.
    std::map<std::string, PreferenceStore::Value> store;
};

/// One line of a recording's body: an input event, or a run of game steps with no input between.
struct RecordedInput {
    /// Steps when above 0; else `event`.
    long long steps = 0;
    desktop::InputEvent event;
};

struct Recording {
    /// The largest recording file replayed: hours of steady pointer movement.
    static constexpr std::uintmax_t kMaxBytes = 16u << 20;
    RecordingHeader header;
    std::vector<RecordedInput> inputs;
};

/// The header lines up to and including "begin".
std::string FormatHeader(const RecordingHeader& header);
/// One body line, without its newline.
std::string FormatInput(const RecordedInput& input);
/// Reads a whole recording; on a malformed one returns nothing and sets error to "line N: what".
/// Its steps add up to at most a day of game time.
std::optional<Recording> ParseRecording(std::istream& in, std::string& error);

}  // namespace furrow
