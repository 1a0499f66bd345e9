#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace furrow {

/// What is wrong with the Huffman tables of the JPEG in `bytes`, or nothing. The system's image
/// decoder trusts them: it writes past its tables when a table's sixteen code counts add up to
/// more than 256, and a scan that names a table never defined decodes from uninitialised memory
/// into indexes far outside it. So the decoder is given a JPEG only once this is empty. The walk
/// visits every marker the decoder could read: the segments by their lengths, and the
/// entropy-coded data up to each marker that is not a stuffed byte or a restart.
std::string JpegHuffmanTableFault(std::string_view bytes);

/// How many scans the decoder would run over the JPEG in `bytes`, found by the same walk. A
/// progressive file may repeat one cheap scan thousands of times, each a pass over every block.
std::size_t JpegScanCount(std::string_view bytes);

}  // namespace furrow
