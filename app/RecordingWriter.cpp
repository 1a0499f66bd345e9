#include "RecordingWriter.h"

namespace furrow {

RecordingWriter::RecordingWriter(const std::filesystem::path& file) : file_(std::fopen(file.c_str(), "w")) {}

RecordingWriter::~RecordingWriter() {
    Finish();
    if (file_) std::fclose(file_);
}

void RecordingWriter::Begin(const RecordingHeader& header) {
    if (!file_ || begun_) return;
    begun_ = true;
    std::string text = FormatHeader(header);
    if (std::fputs(text.c_str(), file_) < 0) failed_ = true;
    if (std::fflush(file_) != 0) failed_ = true;
}

void RecordingWriter::Event(const desktop::InputEvent& event) {
    if (!begun_) return;
    WriteSteps();
    RecordedInput input;
    input.event = event;
    WriteLine(FormatInput(input));
}

void RecordingWriter::Step() {
    if (!begun_) return;
    if (++pendingSteps_ >= kFlushSteps) WriteSteps();
}

void RecordingWriter::Finish() { WriteSteps(); }

void RecordingWriter::WriteSteps() {
    if (pendingSteps_ == 0) return;
    RecordedInput input;
    input.steps = pendingSteps_;
    pendingSteps_ = 0;
    WriteLine(FormatInput(input));
}

void RecordingWriter::WriteLine(const std::string& line) {
    if (!file_ || failed_) return;
    if (std::fputs(line.c_str(), file_) < 0 || std::fputc('\n', file_) == EOF || std::fflush(file_) != 0) failed_ = true;
}

}  // namespace furrow
