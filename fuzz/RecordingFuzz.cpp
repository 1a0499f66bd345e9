// A recording read as `furrow replay` reads it: a bug report ships as one, so its bytes come from
// anywhere. What is read must write back to text that reads as the same recording.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "Recording.h"

namespace {
std::string Format(const furrow::Recording& recording) {
    std::string text = furrow::FormatHeader(recording.header);
    for (const furrow::RecordedInput& input : recording.inputs) text += furrow::FormatInput(input) + "\n";
    return text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    const auto read = furrow::ParseRecording(in, error);
    if (!read) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    const std::string written = Format(*read);
    std::istringstream again(written);
    const auto reread = furrow::ParseRecording(again, error);
    if (!reread || Format(*reread) != written) __builtin_trap();  // written, it reads back the same
    return 0;
}
