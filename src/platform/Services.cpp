#include "platform/Services.h"

#include "platform/AnalyticsService.h"
#include "platform/CrashReporter.h"
#include "platform/SimulatedAdNetwork.h"

namespace furrow {
namespace {
AdNetwork* ads = nullptr;
AnalyticsService* analytics = nullptr;
CrashReporter* crashes = nullptr;

AdNetwork& DefaultAds() {
    static SimulatedAdNetwork network;
    return network;
}
AnalyticsService& DefaultAnalytics() {
    // No directory: events stay in memory.
    static AnalyticsService service{std::filesystem::path()};
    return service;
}
CrashReporter& DefaultCrashes() {
    static CrashReporter reporter;
    return reporter;
}
}  // namespace

AdNetwork& Services::Ads() { return ads ? *ads : DefaultAds(); }
AnalyticsService& Services::Analytics() { return analytics ? *analytics : DefaultAnalytics(); }
CrashReporter& Services::Crashes() { return crashes ? *crashes : DefaultCrashes(); }

void Services::Install(AdNetwork* a, AnalyticsService* an, CrashReporter* c) {
    ads = a;
    analytics = an;
    crashes = c;
}

}  // namespace furrow
