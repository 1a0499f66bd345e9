#include "platform/HttpRequest.h"

namespace furrow {

void HttpRequest::Finish(HttpResult result, std::string error) {
    if (isDone()) return;
    // A failed request keeps no partial body for a careless reader.
    if (result != HttpResult::Success) body_.clear();
    error_ = std::move(error);
    result_ = result;
}

void HttpRequest::Judge(std::string body, BodyVerdict verdict) {
    if (isDone()) return;
    body_ = std::move(body);
    texture_ = std::move(verdict.texture);
    if (verdict.refusal.empty()) Finish(HttpResult::Success);
    else Finish(HttpResult::DataProcessingError, std::move(verdict.refusal));
}

}  // namespace furrow
