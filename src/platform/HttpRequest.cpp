#include "platform/HttpRequest.h"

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

}  // namespace furrow
