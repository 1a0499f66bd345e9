// A downloaded house-ad feed of any shape through the manager's own parse and clean-up, then the
// reads the banners and the full-screen ad make of the cleaned sections.
#include <cstddef>
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "CrossPromotion/Scripts/CPManager.h"
#include "platform/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using furrow::CPManager;
    // The clean-up compares identifiers with the running game's own.
    static furrow::Engine engine;
    std::string text(reinterpret_cast<const char*>(data), size);
    pugi::xml_document document;
    CPManager::FeedSections ready;
    std::string error;
    if (!CPManager::CleanFeed(text, document, ready, error)) {
        if (error.empty()) __builtin_trap();  // a refused feed always says why
        return 0;
    }
    const bool flags[] = {ready.bannerIcon, ready.bannerRect, ready.interstitial};
    const char* sections[] = {"bannericonads", "bannerrectads", "interstitialads"};
    for (int i = 0; i < 3; ++i) {
        pugi::xml_node section = document.document_element().child(sections[i]);
        // A section flagged ready has an entry left, and every entry left has the fields shown.
        if (flags[i] && !section.first_child()) __builtin_trap();
        for (pugi::xml_node entry = section.first_child(); entry; entry = entry.next_sibling())
            for (const char* field : {"identifier", "storelink", "imagelink"}) {
                if (!entry.child(field)) __builtin_trap();
                CPManager::FieldText(entry, field);
            }
    }
    return 0;
}
