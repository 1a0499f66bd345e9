#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpRequest.h"

namespace furrow {

/// Limits every transfer of a client obeys (the defaults suit the game; tests shorten them).
struct HttpClientSettings {
    long connectTimeoutSeconds = 10;
    long totalTimeoutSeconds = 30;
    /// A transfer slower than this many bytes a second for `lowSpeedSeconds` is abandoned.
    long lowSpeedBytesPerSecond = 256;
    long lowSpeedSeconds = 10;
    long maxRedirects = 5;
};

/// The engine's web client. Transfers advance only in Poll, which never blocks; a request whose
/// address is refused (not http or https) fails at once.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    /// Starts a GET; the request is finished by a later Poll, or at once when refused.
    virtual std::shared_ptr<HttpRequest> Get(std::string url, HttpRequestLimits limits) = 0;
    /// Advances every transfer without waiting; the engine calls it once a frame.
    virtual void Poll() = 0;
    /// Waits up to `seconds` for network activity (a headless run that has nothing else to do).
    virtual void Wait(double seconds) = 0;
    /// Requests still referenced by someone: unfinished, or finished and not yet released.
    std::size_t InFlight() const;
    /// Requests started since the client was made.
    std::size_t Started() const { return started_; }

    /// Whether a client may fetch `url`: http:// or https:// (any case) followed by a host.
    static bool IsFetchable(const std::string& url);

protected:
    /// Counts a request handed out by Get.
    void Track(const std::shared_ptr<HttpRequest>& request);

private:
    std::vector<std::weak_ptr<HttpRequest>> issued_;
    std::size_t started_ = 0;
};

}  // namespace furrow
