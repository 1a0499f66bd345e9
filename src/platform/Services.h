#pragma once

namespace furrow {

class AdNetwork;
class AnalyticsService;
class CrashReporter;

/// The services the game reaches through the platform. The executable (or a test) installs them;
/// before that, each falls back to a process-wide default (simulated ads, in-memory analytics).
class Services {
public:
    static AdNetwork& Ads();
    static AnalyticsService& Analytics();
    static CrashReporter& Crashes();

    /// Installs the services for the run; a nullptr restores the default for that one.
    static void Install(AdNetwork* ads, AnalyticsService* analytics, CrashReporter* crashes);
};

}  // namespace furrow
