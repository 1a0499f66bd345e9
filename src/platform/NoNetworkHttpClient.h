#pragma once
#include <memory>
#include <string>

#include "platform/HttpClient.h"

namespace furrow {

/// A client without a network: every request fails at once as a connection error. The engine's
/// default, so that a run reaches the network only when its host installs a real client.
class NoNetworkHttpClient : public HttpClient {
public:
    std::shared_ptr<HttpRequest> Get(std::string url, HttpRequestLimits limits) override;
    void Poll() override {}
    void Wait(double) override {}
};

}  // namespace furrow
