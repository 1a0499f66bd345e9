#pragma once
#include <string>

namespace furrow::test {

/// A PNG of width x height pixels, all of one colour.
std::string PngImage(int width, int height);
/// The same as a JPEG.
std::string JpegImage(int width, int height);
/// A PNG signature and header that claim width x height, with no pixel data behind them.
std::string PngHeaderOnly(int width, int height);

}  // namespace furrow::test
