#pragma once
#include <ostream>

namespace furrow {

struct CommandLine;
struct Recording;
class GameHost;

/// Plays a recording's input into a host made for it, exactly as the window fed it: the recorded
/// screen, the first scene the window loaded, then each event through the window's own input
/// feed and each game step on the virtual clock.
void PlayRecording(GameHost& host, const Recording& recording);

/// `furrow replay FILE [--state]`: reads the recording (a malformed one is an error, status 2),
/// plays it headless in a fresh temporary data directory (unless --data-dir) seeded with the
/// recorded store, on the recorded seed and without network, and prints its final state hash
/// (with --state, the hashed text before it). 0 when it played.
int RunReplay(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace furrow
