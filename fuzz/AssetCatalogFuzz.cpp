// The content catalog (content/assets.json) of any shape: every section and field of a wrong type
// is named and passed over, never an exception out of the parser.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/Assets.h"
#include "platform/Debug.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (furrow::Debug::SetEcho(false), true);
    (void)quiet;
    furrow::AssetCatalog catalog;
    catalog.LoadText(std::string_view(reinterpret_cast<const char*>(data), size), "assets.json");
    furrow::Debug::ClearCapture();
    return 0;
}
