#include "platform/WebRequest.h"

#include <chrono>

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Services.h"

namespace furrow {
namespace {

std::shared_ptr<HttpRequest> Send(Engine& engine, const std::string& url, HttpRequestLimits limits) {
    if (engine.application().reachability.load() == NetworkReachability::NotReachable) {
        auto request = std::make_shared<HttpRequest>(url, std::move(limits));
        request->Finish(HttpResult::ConnectionError, "no internet connection");
        return request;
    }
    return engine.services().http().Get(url, std::move(limits));
}

}  // namespace

const std::vector<std::string>& WebRequest::TextTypes() {
    static const std::vector<std::string> types{"text/xml", "application/xml", "text/plain"};
    return types;
}

std::shared_ptr<HttpRequest> WebRequest::Get(Engine& engine, const std::string& url, std::size_t maxBytes) {
    return Send(engine, url, {maxBytes, TextTypes()});
}

std::shared_ptr<HttpRequest> WebRequest::GetTexture(Engine& engine, const std::string& url, std::size_t maxBytes,
                                                    const ImageLimits& limits) {
    auto request = Send(engine, url, {maxBytes, {"image/png", "image/jpeg"}});
    request->onReceived = [limits](const std::string& body) {
        BodyVerdict verdict;
        verdict.texture = ImageDecoder::Decode(body, limits, verdict.refusal);
        return verdict;
    };
    return request;
}

bool WebRequest::Settle(Engine& engine, double realSeconds) {
    using Wall = std::chrono::steady_clock;
    const auto end = Wall::now() + std::chrono::duration<double>(realSeconds);
    HttpClient& http = engine.services().http();
    // A request seen in flight sets the count back to 0, so the quiet frames must be consecutive.
    for (int quiet = 0; quiet < kQuietFrames;) {
        // Tested before each frame, so a time of 0 returns false without running one.
        if (Wall::now() >= end) return false;
        engine.Frame();
        if (http.InFlight() == 0) {
            ++quiet;
        } else {
            quiet = 0;
            http.Wait(VirtualClock::kFrameSeconds);
        }
    }
    return true;
}

}  // namespace furrow
