#include "Replay.h"

#include <sstream>

#include "CommandLine.h"
#include "GameHost.h"
#include "Recording.h"
#include "StateHash.h"
#include "WindowPlay.h"
#include "desktop/InputFeed.h"
#include "platform/Debug.h"
#include "platform/Screen.h"
#include "platform/TextFile.h"

namespace furrow {

void PlayRecording(GameHost& host, const Recording& recording) {
    const RecordingHeader& header = recording.header;
    PreferenceStore& store = host.prefs();
    store.DeleteAll();
    for (const auto& [key, value] : header.store) {
        if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
        else store.SetString(key, std::get<std::string>(value));
    }
    store.Save();

    Engine& engine = host.engine();
    engine.screen().width = header.screenWidth;
    engine.screen().height = header.screenHeight;
    desktop::WindowOptions window;
    window.buttonKeys = GameButtonKeys();
    window.ads = &host.ads();
    desktop::InputFeed feed(engine, window);
    StartPlay(engine, header.level);
    for (const RecordedInput& input : recording.inputs) {
        if (input.steps > 0) engine.RunFrames(input.steps);
        else feed.Apply(input.event);
    }
}

int RunReplay(const CommandLine& line, std::ostream& out, std::ostream& err) {
    if (line.arguments.size() != 1) return UsageError(err, "replay needs one FILE");
    const std::string& file = line.arguments.front();
    std::string error;
    const auto text = ReadTextFile(file, Recording::kMaxBytes, error);
    if (!text) {
        err << "furrow: " << file << ": cannot be read: " << error << "\n";
        return 2;
    }
    std::istringstream in(*text);
    std::optional<Recording> recording = ParseRecording(in, error);
    if (!recording) {
        err << "furrow: " << file << ": " << error << "\n";
        return 2;
    }
    HostOptions options = line.host;
    options.seed = recording->header.seed;
    options.offline = recording->header.offline;
    options.feedUrl.clear();
    options.network = false;
    GameHost host(options, HostMode::Scenario);
    // A store in a directory the player named is theirs: it is kept before the recording's
    // replaces it, or nothing is replayed.
    if (!host.temporary() && !host.prefs().Entries().empty()) {
        auto copy = host.prefs().KeepCopy("replaced", error);
        if (!copy) {
            err << "furrow: the store of " << host.dataDir().string() << " cannot be kept aside (" << error
                << "); nothing was replayed\n";
            return 1;
        }
        Debug::LogWarning("[replay] the store of " + host.dataDir().string() +
                          " is replaced by the recording's; kept it as " + copy->filename().string());
    }
    PlayRecording(host, *recording);
    std::string state = StateText(host.engine(), host.prefs());
    if (line.state) out << state;
    out << StateHashLine(state) << "\n";
    return 0;
}

}  // namespace furrow
