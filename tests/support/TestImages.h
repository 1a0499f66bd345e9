#pragma once
#include <string>

namespace furrow::test {

/// A PNG of width x height pixels, all of one colour.
std::string PngImage(int width, int height);
/// The same as a JPEG.
std::string JpegImage(int width, int height);
/// A progressive JPEG of width x height that repeats one cheap scan (a refinement of every DC
/// coefficient, no entropy-coded bytes) `scans` times: small, yet a pass over every block each.
std::string RepeatedScanJpeg(int width, int height, int scans);
/// A PNG signature and header that claim width x height, with no pixel data behind them.
std::string PngHeaderOnly(int width, int height);

}  // namespace furrow::test
