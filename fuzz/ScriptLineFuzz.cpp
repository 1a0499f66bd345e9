// A whole scenario script read line by line as the runner reads it: each line tokenized, its
// command looked up and its argument count checked. Nothing is run against a game; the argument
// readers that need no game (whole numbers, Type.member) read the arguments.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "ScriptCommand.h"
#include "ScriptLine.h"
#include "platform/Debug.h"
#include "platform/TypeRegistry.h"
#include "scripts/GameTypes.h"

namespace {
void RegisterOnce() {
    static bool done = [] {
        furrow::Debug::SetEcho(false);
        furrow::RegisterGameTypesOnce();
        return true;
    }();
    (void)done;
}

template <class F>
void Tolerated(F&& read) {
    try {
        read();
    } catch (const furrow::ScriptError& e) {
        if (!*e.what()) __builtin_trap();  // a refusal always says why
    }
}

// Each reader is tried only where it may succeed: a refusal is an exception, and thousands of
// them an input would slow the search more than they teach it.
void ReadArguments(const furrow::ScriptArgs& args) {
    for (const std::string& arg : args) {
        double number = 0;
        if (furrow::IsNumber(arg, number)) Tolerated([&] { furrow::ParseInt(arg); });
        if (arg.find('.') != std::string::npos) Tolerated([&] { furrow::ParseMember(arg); });
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RegisterOnce();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(in, line);) {
        furrow::ScriptArgs args;
        Tolerated([&] { furrow::ParseScriptLine(line, args); });
        ReadArguments(args);
    }
    return 0;
}
