#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/KeyCode.h"

namespace furrow {

/// One engine's player input. Writers (the front-end, a script, a test, the autoplay bot) change it
/// between frames; the engine takes a snapshot at the start of each frame, and everything read
/// during the frame comes from that snapshot, so a press is "down" in exactly the one frame after it.
class InputState {
public:
    void SetAxis(std::string_view axis, float value);
    void SetKey(KeyCode key, bool held);
    void SetButton(std::string_view button, bool held);
    /// Adds to a named motion ("Look X" the pointer's drag in pixels, "Zoom" wheel steps); what
    /// came in since the last snapshot reads as that frame's amount, then it starts again at 0.
    void AddDelta(std::string_view name, float amount);
    /// Releases everything at the next snapshot (focus lost).
    void ReleaseAll();

    /// Called by the engine at the start of each frame.
    void Snapshot();

    float Axis(std::string_view axis) const;
    float Delta(std::string_view name) const;
    bool Key(KeyCode key) const { return Read(keys_, key).held; }
    bool KeyDown(KeyCode key) const { return Read(keys_, key).down; }
    bool KeyUp(KeyCode key) const { return Read(keys_, key).up; }
    bool Button(std::string_view button) const { return Read(buttons_, button).held; }
    bool ButtonDown(std::string_view button) const { return Read(buttons_, button).down; }
    bool ButtonUp(std::string_view button) const { return Read(buttons_, button).up; }

private:
    struct Switch {
        bool written = false;        // the state writers set
        bool pressed = false;        // went down since the last snapshot
        bool released = false;       // went up since the last snapshot
        bool held = false, down = false, up = false;  // the snapshot
    };
    static void Write(Switch& s, bool held);
    static void Take(Switch& s);
    template <class Map, class K>
    static Switch Read(const Map& map, const K& k) {
        auto it = map.find(k);
        return it == map.end() ? Switch{} : it->second;
    }

    std::map<std::string, float, std::less<>> pendingAxes_;
    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, float, std::less<>> pendingDeltas_;
    std::map<std::string, float, std::less<>> deltas_;
    std::map<std::string, Switch, std::less<>> buttons_;
    std::map<KeyCode, Switch> keys_;
};

}  // namespace furrow
