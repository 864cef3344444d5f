#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "statistics/StatisticType.h"

namespace Statistics {

/// One named value of an event: the game sends whole numbers and texts.
using EventValue = std::variant<int32_t, std::string>;
using EventParameters = std::map<std::string, EventValue, std::less<>>;

/// One analytics back end, wrapping one outside service.
class IStatisticHandler {
public:
    virtual ~IStatisticHandler() = default;

    /// Prepares the service; called once, right after the back end is made.
    virtual void Initialize() = 0;
    virtual void ReportEvent(std::string_view message) = 0;
    virtual void ReportEvent(std::string_view message, const EventParameters& parameters) = 0;
    virtual StatisticType GetType() const = 0;
};

}  // namespace Statistics
