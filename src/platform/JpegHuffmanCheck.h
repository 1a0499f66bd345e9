#pragma once
#include <string_view>

namespace furrow {

/// Whether every Huffman table the JPEG in `bytes` defines holds at most 256 codes. The system's
/// image decoder trusts the sixteen code counts and writes past its tables when they add up to
/// more, so the decoder is given a JPEG only once this holds. The walk visits every marker the
/// decoder could read: the segments by their lengths, and the entropy-coded data up to each
/// marker that is not a stuffed byte or a restart.
bool JpegHuffmanTablesFit(std::string_view bytes);

}  // namespace furrow
