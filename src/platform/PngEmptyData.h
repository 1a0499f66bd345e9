#pragma once
#include <string>
#include <string_view>

namespace furrow {

/// The PNG in `bytes` without its empty IDAT chunks, in `cleaned`; false, with `cleaned` left
/// alone, when it has none. An empty IDAT carries no pixel data, but the system's image decoder
/// copies it into a buffer it has not yet allocated. The first chunk is always kept (a file that
/// does not open with IHDR stays refused), and nothing after a chunk that runs past the end of
/// the file is touched, as the decoder never reads on from there.
bool DropEmptyImageData(std::string_view bytes, std::string& cleaned);

}  // namespace furrow
