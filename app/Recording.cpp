#include "Recording.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "ParseWhole.h"

namespace furrow {
namespace {
using desktop::InputEvent;
using Kind = InputEvent::Kind;

constexpr const char* kMagic = "furrow-recording";
constexpr int kMaxScreen = 16384;
/// A day of game time, in one line or in all: far beyond a played session, small enough to stay
/// a count, and replayed in well under a minute.
constexpr long long kMaxSteps = 60LL * 60 * 60 * 24;

/// A value's word in a recording.
template <class T>
struct Named {
    T value;
    const char* name;
};
constexpr Named<KeyCode> kKeyNames[] = {
    {KeyCode::Escape, "Escape"},  {KeyCode::Space, "Space"},         {KeyCode::Return, "Return"},
    {KeyCode::Backspace, "Backspace"}, {KeyCode::UpArrow, "Up"},     {KeyCode::DownArrow, "Down"},
    {KeyCode::LeftArrow, "Left"}, {KeyCode::RightArrow, "Right"},    {KeyCode::W, "W"},
    {KeyCode::A, "A"},            {KeyCode::S, "S"},                 {KeyCode::D, "D"},
    {KeyCode::Q, "Q"},            {KeyCode::E, "E"},                 {KeyCode::GamepadA, "PadA"},
    {KeyCode::GamepadB, "PadB"},  {KeyCode::GamepadStart, "PadStart"}, {KeyCode::GamepadUp, "PadUp"},
    {KeyCode::GamepadDown, "PadDown"}, {KeyCode::GamepadLeft, "PadLeft"}, {KeyCode::GamepadRight, "PadRight"},
};

constexpr Named<Kind> kEventNames[] = {
    {Kind::KeyDown, "down"},     {Kind::KeyRepeat, "repeat"},  {Kind::KeyUp, "up"},
    {Kind::Text, "text"},        {Kind::PointerMove, "move"},  {Kind::PointerPress, "press"},
    {Kind::PointerRelease, "release"}, {Kind::FocusLost, "blur"}, {Kind::Resize, "size"},
    {Kind::Stick, "stick"},      {Kind::Look, "look"},         {Kind::Zoom, "zoom"},
};

const char* NameOf(KeyCode key) {
    for (const Named<KeyCode>& k : kKeyNames)
        if (k.value == key) return k.name;
    return "None";
}

std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') out += "\\n";
        else out += c;
    }
    return out + "\"";
}

// Shortest text that reads back to the same float.
std::string Number(float v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, end);
}

/// Words of a line: blanks separate, "double quotes" group with \" \\ and \n inside.
std::optional<std::vector<std::string>> Words(const std::string& line, std::string& error) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] != '"') {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
            words.push_back(word);
            continue;
        }
        for (++i;; ++i) {
            if (i >= line.size()) {
                error = "a quote is not closed";
                return std::nullopt;
            }
            if (line[i] == '"') break;
            if (line[i] == '\\' && i + 1 < line.size()) {
                char next = line[++i];
                word += next == 'n' ? '\n' : next;
            } else word += line[i];
        }
        ++i;
        words.push_back(word);
    }
    return words;
}

bool Real(const std::string& text, float& out) { return ParseWhole(text, out) && std::isfinite(out); }

class Parser {
public:
    std::optional<Recording> Run(std::istream& in, std::string& error) {
        std::string line;
        bool magic = false, begun = false;
        while (std::getline(in, line)) {
            ++number_;
            auto words = Words(line, why_);
            if (!words) return Fail(error);
            if (words->empty() || words->front().starts_with('#')) continue;  // a note in a bug report
            bool ok = !magic  ? (magic = Magic(*words))
                      : !begun ? Header(*words, begun)
                               : Body(*words);
            if (!ok) return Fail(error);
        }
        if (!magic || !begun) {
            error = !magic ? "not a furrow recording (no \"furrow-recording 1\" line)"
                           : "the header ends before its \"begin\" line";
            return std::nullopt;
        }
        if (!seed_ || !screen_) {
            error = std::string("the header gives no ") + (!seed_ ? "seed" : "screen");
            return std::nullopt;
        }
        return std::move(recording_);
    }

private:
    std::optional<Recording> Fail(std::string& error) {
        error = "line " + std::to_string(number_) + ": " + why_;
        return std::nullopt;
    }
    bool Bad(std::string why) {
        why_ = std::move(why);
        return false;
    }

    bool Magic(const std::vector<std::string>& w) {
        int version = 0;
        if (w.size() != 2 || w[0] != kMagic || !ParseWhole(w[1], version))
            return Bad("not a furrow recording (expected \"furrow-recording 1\")");
        if (version != RecordingHeader::kVersion)
            return Bad("recording version " + w[1] + " is not known (this build reads version 1)");
        return true;
    }

    bool Header(const std::vector<std::string>& w, bool& begun) {
        RecordingHeader& h = recording_.header;
        const std::string& what = w[0];
        if (what == "begin" && w.size() == 1) return begun = true;
        if (what == "seed" && w.size() == 2) {
            if (!ParseWhole(w[1], h.seed)) return Bad("seed needs a whole number, got \"" + w[1] + "\"");
            return seed_ = true;
        }
        if (what == "level" && w.size() == 2) {
            if (w[1] == "none") return true;
            int level = 0;
            if (!ParseWhole(w[1], level) || level < 1 || level > 9) return Bad("level needs 1 to 9 or none, got \"" + w[1] + "\"");
            h.level = level;
            return true;
        }
        if (what == "offline" && w.size() == 2 && (w[1] == "yes" || w[1] == "no")) {
            h.offline = w[1] == "yes";
            return true;
        }
        if (what == "screen" && w.size() == 3) {
            if (!Size(w[1], w[2], h.screenWidth, h.screenHeight)) return false;
            return screen_ = true;
        }
        if (what == "pref" && w.size() == 4 && (w[1] == "int" || w[1] == "string")) {
            if (w[1] == "string") h.store[w[2]] = w[3];
            else if (int v = 0; ParseWhole(w[3], v)) h.store[w[2]] = v;
            else return Bad("pref int needs a 32-bit whole number, got \"" + w[3] + "\"");
            return true;
        }
        return Bad("unknown header line \"" + what + "\" (or wrong number of words)");
    }

    bool Size(const std::string& a, const std::string& b, int& width, int& height) {
        if (!ParseWhole(a, width) || !ParseWhole(b, height) || width < 1 || height < 1 || width > kMaxScreen || height > kMaxScreen)
            return Bad("a screen size needs two whole numbers from 1 to 16384, got \"" + a + " " + b + "\"");
        return true;
    }

    bool Body(const std::vector<std::string>& w) {
        RecordedInput input;
        if (w[0] == "step") {
            if (w.size() != 2 || !ParseWhole(w[1], input.steps) || input.steps < 1 || input.steps > kMaxSteps)
                return Bad("step needs a count from 1 to " + std::to_string(kMaxSteps));
            if ((steps_ += input.steps) > kMaxSteps)
                return Bad("the steps add up to more than " + std::to_string(kMaxSteps) + " (a day of game time)");
            recording_.inputs.push_back(input);
            return true;
        }
        const Named<Kind>* name = nullptr;
        for (const Named<Kind>& e : kEventNames)
            if (w[0] == e.name) name = &e;
        if (!name) return Bad("unknown input \"" + w[0] + "\"");
        InputEvent& e = input.event;
        e.kind = name->value;
        switch (e.kind) {
            case Kind::KeyDown:
            case Kind::KeyRepeat:
            case Kind::KeyUp:
                if (w.size() != 2) return Bad(w[0] + " needs one key");
                for (const Named<KeyCode>& k : kKeyNames)
                    if (w[1] == k.name) e.key = k.value;
                if (e.key == KeyCode::None) return Bad("unknown key \"" + w[1] + "\"");
                break;
            case Kind::Text:
                if (w.size() != 2) return Bad("text needs one quoted text");
                e.text = w[1];
                break;
            case Kind::PointerMove:
            case Kind::PointerPress:
            case Kind::PointerRelease:
                if (w.size() != 3 || !Real(w[1], e.at.x) || !Real(w[2], e.at.y))
                    return Bad(w[0] + " needs a screen position \"x y\"");
                break;
            case Kind::FocusLost:
                if (w.size() != 1) return Bad("blur takes nothing");
                break;
            case Kind::Resize:
                if (w.size() != 3) return Bad("size needs a width and a height");
                if (!Size(w[1], w[2], e.width, e.height)) return false;
                break;
            case Kind::Stick:
                if (w.size() != 4 || (w[1] != "left" && w[1] != "right") || !Real(w[2], e.at.x) || !Real(w[3], e.at.y))
                    return Bad("stick needs left or right and a position \"x y\"");
                e.stick = w[1] == "left" ? 0 : 1;
                break;
            case Kind::Look:
            case Kind::Zoom:
                if (w.size() != 2 || !Real(w[1], e.amount)) return Bad(w[0] + " needs one amount");
                break;
        }
        recording_.inputs.push_back(std::move(input));
        return true;
    }

    Recording recording_;
    int number_ = 0;
    std::string why_;
    bool seed_ = false, screen_ = false;
    long long steps_ = 0;
};
}  // namespace

std::string FormatHeader(const RecordingHeader& h) {
    std::ostringstream out;
    out << kMagic << " " << h.version << "\n"
        << "seed " << h.seed << "\n"
        << "level " << (h.level ? std::to_string(*h.level) : "none") << "\n"
        << "offline " << (h.offline ? "yes" : "no") << "\n"
        << "screen " << h.screenWidth << " " << h.screenHeight << "\n";
    for (const auto& [key, value] : h.store) {
        if (const int* i = std::get_if<int>(&value)) out << "pref int " << Quote(key) << " " << *i << "\n";
        else out << "pref string " << Quote(key) << " " << Quote(std::get<std::string>(value)) << "\n";
    }
    out << "begin\n";
    return out.str();
}

std::string FormatInput(const RecordedInput& input) {
    if (input.steps > 0) return "step " + std::to_string(input.steps);
    const InputEvent& e = input.event;
    std::string name;
    for (const Named<Kind>& n : kEventNames)
        if (n.value == e.kind) name = n.name;
    switch (e.kind) {
        case Kind::KeyDown:
        case Kind::KeyRepeat:
        case Kind::KeyUp: return name + " " + NameOf(e.key);
        case Kind::Text: return name + " " + Quote(e.text);
        case Kind::PointerMove:
        case Kind::PointerPress:
        case Kind::PointerRelease: return name + " " + Number(e.at.x) + " " + Number(e.at.y);
        case Kind::FocusLost: return name;
        case Kind::Resize: return name + " " + std::to_string(e.width) + " " + std::to_string(e.height);
        case Kind::Stick:
            return name + (e.stick == 0 ? " left " : " right ") + Number(e.at.x) + " " + Number(e.at.y);
        case Kind::Look:
        case Kind::Zoom: return name + " " + Number(e.amount);
    }
    return name;
}

std::optional<Recording> ParseRecording(std::istream& in, std::string& error) { return Parser().Run(in, error); }

}  // namespace furrow
