#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Assets.h"

namespace furrow {

/// How a web request ended, as the game tells them apart.
enum class HttpResult {
    InProgress,
    Success,
    ConnectionError,     ///< no answer: refused, unreachable, timed out, too slow
    ProtocolError,       ///< an answer the game cannot use: an error status, a refused or endless redirect
    DataProcessingError  ///< an answer whose body is refused: too large, wrong type, not a usable image
};

/// What one request accepts; the rest (time-outs, redirects) is the client's.
struct HttpRequestLimits {
    std::size_t maxBytes = 1 << 20;
    /// Accepted media types of the body ("image/png"); empty accepts any.
    std::vector<std::string> contentTypes;
};

/// What the check of a received body found: the texture it made, or why the body is refused.
struct BodyVerdict {
    std::shared_ptr<Texture2D> texture;
    std::string refusal;
};

/// One GET and its answer. The client fills it in; whoever holds it reads it once `isDone()`.
/// Dropping the last reference to an unfinished request aborts its transfer.
class HttpRequest {
public:
    HttpRequest(std::string url, HttpRequestLimits limits) : url_(std::move(url)), limits_(std::move(limits)) {}

    const std::string& url() const { return url_; }
    const HttpRequestLimits& limits() const { return limits_; }
    bool isDone() const { return result_ != HttpResult::InProgress; }
    HttpResult result() const { return result_; }
    long responseCode() const { return responseCode_; }
    /// The body as received (the feed's text, an image's bytes).
    const std::string& text() const { return body_; }
    const std::string& contentType() const { return contentType_; }
    /// Why it failed, for the log; empty on success.
    const std::string& error() const { return error_; }
    /// The decoded image of a successful texture download; nullptr otherwise.
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

    // Filled in by a client.
    std::string& body() { return body_; }
    void SetResponse(long code, std::string contentType) {
        responseCode_ = code;
        contentType_ = std::move(contentType);
    }
    /// Ends the request. A client hands a successful body that has a check (`onReceived`) to its
    /// BodyCheckQueue instead, which ends the request through Judge.
    void Finish(HttpResult result, std::string error = {});
    /// Ends a request whose successful `body` was checked: done with the verdict's texture, or
    /// a data-processing error with its refusal.
    void Judge(std::string body, BodyVerdict verdict);
    /// Checks a successful body (an image decode) before the request reads as done. It runs on
    /// a worker thread and may read nothing but the body it is given.
    std::function<BodyVerdict(const std::string& body)> onReceived;

private:
    std::string url_;
    HttpRequestLimits limits_;
    HttpResult result_ = HttpResult::InProgress;
    long responseCode_ = 0;
    std::string body_;
    std::string contentType_;
    std::string error_;
    std::shared_ptr<Texture2D> texture_;
};

}  // namespace furrow
