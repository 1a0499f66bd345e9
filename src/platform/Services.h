#pragma once
#include <memory>

namespace furrow {

class AdNetwork;
class AnalyticsService;
class CrashReporter;
class HttpClient;
class PreferenceStore;

/// One engine's services. The host installs its own; until then each is the engine's default,
/// made on first use (a simulated ad network, in-memory analytics and preferences).
class ServiceSet {
public:
    ServiceSet();
    ~ServiceSet();
    ServiceSet(const ServiceSet&) = delete;
    ServiceSet& operator=(const ServiceSet&) = delete;

    AdNetwork& ads();
    AnalyticsService& analytics();
    CrashReporter& crashes();
    PreferenceStore& preferences();
    /// The web client; by default one without a network (every request fails at once).
    HttpClient& http();
    /// A nullptr puts back the engine's default for that one. Installed services must outlive the engine.
    void Install(AdNetwork* ads, AnalyticsService* analytics, CrashReporter* crashes);
    void Install(PreferenceStore* preferences);
    void Install(HttpClient* http);
    /// Advances the web client's transfers; the engine calls it once a frame.
    void PollHttp();

private:
    AdNetwork* ads_ = nullptr;
    AnalyticsService* analytics_ = nullptr;
    CrashReporter* crashes_ = nullptr;
    PreferenceStore* preferences_ = nullptr;
    HttpClient* http_ = nullptr;
    std::unique_ptr<AdNetwork> defaultAds_;
    std::unique_ptr<AnalyticsService> defaultAnalytics_;
    std::unique_ptr<CrashReporter> defaultCrashes_;
    std::unique_ptr<PreferenceStore> defaultPreferences_;
    std::unique_ptr<HttpClient> defaultHttp_;
};

/// The running engine's services, as the game reaches them.
class Services {
public:
    static AdNetwork& Ads();
    static AnalyticsService& Analytics();
    static CrashReporter& Crashes();
    /// Installs services into the running engine; a nullptr restores its default for that one.
    static void Install(AdNetwork* ads, AnalyticsService* analytics, CrashReporter* crashes);
};

}  // namespace furrow
