#include "platform/HttpClient.h"

#include <algorithm>

#include "platform/UrlOpener.h"

namespace furrow {

void HttpRequest::Finish(HttpResult result, std::string error) {
    if (isDone()) return;
    if (result == HttpResult::Success && onReceived) {
        std::string refusal = onReceived(*this);
        if (!refusal.empty()) {
            result = HttpResult::DataProcessingError;
            error = std::move(refusal);
        }
    }
    // A failed request keeps no partial body for a careless reader.
    if (result != HttpResult::Success) body_.clear();
    error_ = std::move(error);
    result_ = result;
}

std::shared_ptr<HttpRequest> NoNetworkHttpClient::Get(std::string url, HttpRequestLimits limits) {
    auto request = std::make_shared<HttpRequest>(std::move(url), std::move(limits));
    request->Finish(HttpResult::ConnectionError, "no network in this run");
    std::erase_if(issued_, [](const auto& weak) { return weak.expired(); });
    issued_.push_back(request);
    ++started_;
    return request;
}

std::size_t NoNetworkHttpClient::InFlight() const {
    return static_cast<std::size_t>(
        std::count_if(issued_.begin(), issued_.end(), [](const auto& weak) { return !weak.expired(); }));
}

bool IsFetchableUrl(const std::string& url) { return UrlOpener::IsAcceptable(url); }

}  // namespace furrow
