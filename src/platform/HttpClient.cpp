/*
 * Counts requests through weak references, so tracking one neither keeps it alive nor delays the
 * abort that follows its last release.
 */
#include "platform/HttpClient.h"

#include <algorithm>

#include "platform/UrlOpener.h"

namespace furrow {

std::size_t HttpClient::InFlight() const {
    return static_cast<std::size_t>(
        std::count_if(issued_.begin(), issued_.end(), [](const auto& weak) { return !weak.expired(); }));
}

void HttpClient::Track(const std::shared_ptr<HttpRequest>& request) {
    // Dropping expired entries first keeps the list from growing with each request started.
    std::erase_if(issued_, [](const auto& weak) { return weak.expired(); });
    issued_.push_back(request);
    ++started_;
}

bool HttpClient::IsFetchable(const std::string& url) { return UrlOpener::IsAcceptable(url); }

}  // namespace furrow
