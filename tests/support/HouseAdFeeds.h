#pragma once
#include <string>

#include "platform/CurlHttpClient.h"

namespace furrow::test {

/// Limits short enough that a misbehaving server is given up on within a few seconds.
inline constexpr HttpClientSettings kQuickHttp{.connectTimeoutSeconds = 2,
                                               .totalTimeoutSeconds = 4,
                                               .lowSpeedBytesPerSecond = 1000,
                                               .lowSpeedSeconds = 1,
                                               .maxRedirects = 5};

/// One feed entry; `image` is a path of the loopback server ("/files/a.png").
inline std::string Ad(const std::string& identifier, const std::string& store, const std::string& image) {
    return "<ad><identifier>" + identifier + "</identifier><storelink>" + store + "</storelink><imagelink>{{BASE}}" +
           image + "</imagelink></ad>";
}

/// A section element around its entries.
inline std::string Section(const std::string& name, const std::string& entries) {
    return "<" + name + ">" + entries + "</" + name + ">";
}

/// A feed document around its sections.
inline std::string Feed(const std::string& sections) { return "<?xml version=\"1.0\"?><crosspromotion>" + sections + "</crosspromotion>"; }

}  // namespace furrow::test
