// furrow_soak: random play over every scene and level for a count of frames; fails on a
// programmer error or on memory that keeps growing. Usage: furrow_soak [--frames N] [--seed N] [--echo]
#include <iostream>
#include <random>
#include <string>

#include "SoakRun.h"

#if defined(__SANITIZE_ADDRESS__)
// The soak is the leak check: leak detection stays on whatever the sanitizer's default.
extern "C" const char* __asan_default_options() { return "detect_leaks=1"; }
#endif

namespace {
bool ParseCount(const std::string& text, unsigned long long max, unsigned long long& value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 19) return false;
    value = std::stoull(text);
    return value <= max;
}
}  // namespace

int main(int argc, char** argv) {
    furrow::soak::SoakOptions options;
    options.seed = std::random_device{}();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        unsigned long long value = 0;
        if (arg == "--echo") {
            options.echo = true;
        } else if ((arg == "--frames" || arg == "--seed") && i + 1 < argc) {
            const bool frames = arg == "--frames";
            if (!ParseCount(argv[++i], frames ? 100'000'000'000ull : 0xFFFFFFFFull, value) || (frames && value == 0)) {
                std::cerr << "furrow_soak: " << arg << " needs a " << (frames ? "positive " : "") << "whole number, got \""
                          << argv[i] << "\"\n";
                return 2;
            }
            if (frames) options.frames = static_cast<long long>(value);
            else options.seed = static_cast<unsigned>(value);
        } else {
            std::cerr << "usage: furrow_soak [--frames N] [--seed N] [--echo]\n";
            return arg == "--help" ? 0 : 2;
        }
    }
    std::cout << "furrow_soak: " << options.frames << " frames, seed " << options.seed << std::endl;
    furrow::soak::SoakReport report = furrow::soak::RunSoak(options, std::cout);
    bool passed = furrow::soak::Judge(report, std::cout);
    std::cout << (passed ? "PASS" : "FAIL") << " (seed " << options.seed << ")" << std::endl;
    return passed ? 0 : 1;
}
