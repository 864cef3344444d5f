#pragma once

#include <string>

#include "statistics/IStatisticHandler.h"

namespace Statistics {

/// The install-attribution back end: every event is a rich event whose values are texts.
class AppsFlyerHandler : public IStatisticHandler {
public:
    static constexpr std::string_view kService = "install-attribution";
    /// The scene object the service's callbacks are addressed to.
    static constexpr std::string_view kCallbacksObject = "AppsFlyerTrackerCallbacks";
    /// The application id the service is given; the desktop platform has no package identifier of
    /// its own, so this is the name the game's data folder goes by too.
    static constexpr std::string_view kApplicationId = "checkpoint";

    explicit AppsFlyerHandler(std::string devKey) : _devKey(std::move(devKey)) {}

    /// Starts the service with the developer key, in debug mode, for this application.
    void Initialize() override;
    /// As an event with the one value {message: "1"}.
    void ReportEvent(std::string_view message) override;
    void ReportEvent(std::string_view message, const EventParameters& parameters) override;
    StatisticType GetType() const override { return StatisticType::AppsFlyer; }

private:
    std::string _devKey;
};

}  // namespace Statistics
