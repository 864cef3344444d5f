#pragma once

#include "statistics/IStatisticHandler.h"

namespace Statistics {

/// The app-analytics back end: events keep their names and their values' types.
class AppMetricHandler : public IStatisticHandler {
public:
    static constexpr std::string_view kService = "app-analytics";

    /// The service is set up outside the dispatcher; there is nothing to prepare.
    void Initialize() override {}
    void ReportEvent(std::string_view message) override;
    void ReportEvent(std::string_view message, const EventParameters& parameters) override;
    StatisticType GetType() const override { return StatisticType::AppMetrica; }
};

}  // namespace Statistics
