#include "WindowSettings.h"

#include <fstream>
#include <sstream>
#include <string>

#include "ParseWhole.h"

namespace furrow {
namespace {
constexpr const char* kFile = "window.conf";
constexpr int kLargest = 16384;

void ReadLine(const std::string& line, WindowSettings& s) {
    std::istringstream words(line);
    std::string key, value;
    if (!(words >> key >> value)) return;
    int number = 0;
    const bool whole = ParseWhole(value, number);
    if (key == "width" && whole && number > 0 && number <= kLargest) s.width = number;
    else if (key == "height" && whole && number > 0 && number <= kLargest) s.height = number;
    else if (key == "x" && whole && number > -kLargest && number < kLargest) s.x = number;
    else if (key == "y" && whole && number > -kLargest && number < kLargest) s.y = number;
    else if (key == "fullscreen" && (value == "yes" || value == "no")) s.fullscreen = value == "yes";
    else if (key == "hinted" && (value == "yes" || value == "no")) s.hinted = value == "yes";
}
}  // namespace

WindowSettings LoadWindowSettings(const std::filesystem::path& directory) {
    WindowSettings settings;
    std::ifstream in(directory / kFile);
    for (std::string line; std::getline(in, line);) ReadLine(line, settings);
    return settings;
}

bool SaveWindowSettings(const std::filesystem::path& directory, const WindowSettings& s) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    std::ofstream out(directory / kFile, std::ios::trunc);
    out << "width " << s.width << "\nheight " << s.height << "\n";
    if (s.x && s.y) out << "x " << *s.x << "\ny " << *s.y << "\n";
    out << "fullscreen " << (s.fullscreen ? "yes" : "no") << "\nhinted " << (s.hinted ? "yes" : "no") << "\n";
    return static_cast<bool>(out.flush());
}

}  // namespace furrow
