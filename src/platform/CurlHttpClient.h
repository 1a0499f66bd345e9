#pragma once
#include <memory>
#include <vector>

#include "platform/BodyCheckQueue.h"
#include "platform/HttpClient.h"

namespace furrow {

/// The web client over libcurl's multi interface: every transfer advances in Poll, once a frame,
/// and never blocks it. Only http and https, also after a redirect; at most
/// `maxRedirects` redirects; connect and total time-outs and a low-speed limit; a byte cap and
/// accepted media types checked while the body arrives. A body's check (an image decode) runs on
/// a worker thread; its request ends in a later Poll.
class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(HttpClientSettings settings = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<HttpRequest> Get(std::string url, HttpRequestLimits limits) override;
    void Poll() override;
    void Wait(double seconds) override;

    struct Transfer;

private:
    void Finish(Transfer& transfer, int curlCode);
    void Remove(Transfer& transfer);

    HttpClientSettings settings_;
    void* multi_ = nullptr;  // CURLM, kept out of this header
    std::vector<std::unique_ptr<Transfer>> transfers_;
    BodyCheckQueue checks_;
};

}  // namespace furrow
