#pragma once
#include <cstdio>
#include <filesystem>

#include "Recording.h"

namespace furrow {

/// Writes a recording as the window plays (`--record FILE`): the header when the first scene
/// loads, then each event as it comes and the steps between them counted into "step N" lines.
/// Every event line is flushed, and pending steps at least once a second of game time, so a
/// recording survives the window being closed or the process ending.
class RecordingWriter : public desktop::InputRecorder {
public:
    /// Flushed steps at most this far apart.
    static constexpr long long kFlushSteps = 60;

    /// Opens (truncates) the file; check ok() before use.
    explicit RecordingWriter(const std::filesystem::path& file);
    ~RecordingWriter() override;
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    bool ok() const { return file_ != nullptr && !failed_; }
    /// Whether the header was written (the first scene loaded).
    bool begun() const { return begun_; }
    void Begin(const RecordingHeader& header);
    void Event(const desktop::InputEvent& event) override;
    void Step() override;
    /// Writes the steps still counted and flushes; also done on destruction.
    void Finish();

private:
    void WriteLine(const std::string& line);
    void WriteSteps();

    std::FILE* file_ = nullptr;
    bool begun_ = false;
    bool failed_ = false;
    long long pendingSteps_ = 0;
};

}  // namespace furrow
