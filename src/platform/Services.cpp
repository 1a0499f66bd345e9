#include "platform/Services.h"

#include "platform/AnalyticsService.h"
#include "platform/CrashReporter.h"
#include "platform/NoNetworkHttpClient.h"
#include "platform/PreferenceStore.h"
#include "platform/SimulatedAdNetwork.h"

namespace furrow {

ServiceSet::ServiceSet() = default;
// A dependency check still running may call into the services this set owns (the crash
// reporter), so it ends before they go, whichever analytics service it runs on.
ServiceSet::~ServiceSet() { SettleDependencyChecks(); }

AdNetwork& ServiceSet::ads() {
    if (ads_) return *ads_;
    if (!defaultAds_) defaultAds_ = std::make_unique<SimulatedAdNetwork>();
    return *defaultAds_;
}

AnalyticsService& ServiceSet::analytics() {
    if (analytics_) return *analytics_;
    // No directory: events stay in memory.
    if (!defaultAnalytics_) defaultAnalytics_ = std::make_unique<AnalyticsService>(std::filesystem::path());
    return *defaultAnalytics_;
}

CrashReporter& ServiceSet::crashes() {
    if (crashes_) return *crashes_;
    if (!defaultCrashes_) defaultCrashes_ = std::make_unique<CrashReporter>();
    return *defaultCrashes_;
}

PreferenceStore& ServiceSet::preferences() {
    if (preferences_) return *preferences_;
    // Nothing reaches disk without an installed store.
    if (!defaultPreferences_) defaultPreferences_ = std::make_unique<PreferenceStore>();
    return *defaultPreferences_;
}

HttpClient& ServiceSet::http() {
    if (http_) return *http_;
    if (!defaultHttp_) defaultHttp_ = std::make_unique<NoNetworkHttpClient>();
    return *defaultHttp_;
}

void ServiceSet::Install(HttpClient* http) { http_ = http; }

// Leaves the default client alone, and does not create one just to poll it.
void ServiceSet::PollHttp() {
    if (http_) http_->Poll();
}

void ServiceSet::SettleDependencyChecks() {
    if (analytics_) analytics_->WaitForDependencyCheck();
    if (defaultAnalytics_) defaultAnalytics_->WaitForDependencyCheck();
}

// Overwrites all three pointers, so a caller who changes one service must pass the other two
// again.
void ServiceSet::Install(AdNetwork* ads, AnalyticsService* analytics, CrashReporter* crashes) {
    ads_ = ads;
    analytics_ = analytics;
    crashes_ = crashes;
}

void ServiceSet::Install(PreferenceStore* preferences) { preferences_ = preferences; }

}  // namespace furrow
