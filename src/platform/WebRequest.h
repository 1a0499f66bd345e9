#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "platform/HttpClient.h"
#include "platform/ImageDecoder.h"
#include "platform/Sequence.h"

namespace furrow {

class Engine;

/// The game's web requests through the client of the engine that asks (a component passes its
/// `engine()`). While that engine reports no internet connection a request fails at once, as it
/// would on a phone in flight mode.
class WebRequest {
public:
    /// Frames in a row without a request in flight before a run counts as settled: a finished
    /// download may start the next (the feed, then its images) only in the frame after.
    static constexpr int kQuietFrames = 2;

    /// A text document (the house-ad feed): XML or plain text, at most `maxBytes`.
    static std::shared_ptr<HttpRequest> Get(Engine& engine, const std::string& url, std::size_t maxBytes);
    /// An image as a texture: a PNG or JPEG body of at most `maxBytes`, within `limits`, decoded when
    /// it has arrived; anything else ends as a data-processing error without a texture.
    static std::shared_ptr<HttpRequest> GetTexture(Engine& engine, const std::string& url, std::size_t maxBytes,
                                                   const ImageLimits& limits = {});
    /// A wait for the request to finish, to bind to a local before `co_await` (it holds no reference:
    /// the awaiting sequence keeps the request).
    static WaitUntil Done(const HttpRequest& request) {
        return WaitUntil{[r = &request] { return r->isDone(); }};
    }
    /// Runs frames until no request has been in flight for kQuietFrames frames, waiting up to a
    /// frame's length on the network between frames; false when `realSeconds` of wall time pass first.
    static bool Settle(Engine& engine, double realSeconds);
    /// Media types accepted as a text document.
    static const std::vector<std::string>& TextTypes();
};

}  // namespace furrow
