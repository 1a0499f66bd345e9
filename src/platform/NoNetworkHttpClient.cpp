/*
 * Finishes the request inside Get, before the caller holds it, which is why Poll and Wait can be
 * empty.
 */
#include "platform/NoNetworkHttpClient.h"

namespace furrow {

std::shared_ptr<HttpRequest> NoNetworkHttpClient::Get(std::string url, HttpRequestLimits limits) {
    auto request = std::make_shared<HttpRequest>(std::move(url), std::move(limits));
    Track(request);
    request->Finish(HttpResult::ConnectionError, "no network in this run");
    return request;
}

}  // namespace furrow
