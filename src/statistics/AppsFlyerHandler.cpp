/*
 * Writes events to the current journal with every value turned into text. The name-only form goes
 * through the one with parameters, so both share that conversion; without a journal nothing is
 * written.
 */
#include "statistics/AppsFlyerHandler.h"

#include "statistics/AnalyticsJournal.h"

namespace Statistics {

void AppsFlyerHandler::Initialize() {
    AnalyticsJournal* service = AnalyticsJournal::Current();
    if (!service)
        return;
    // The key is a secret: the record says only whether one was given.
    service->Start(kService, {{"devKey", _devKey.empty() ? "none" : "set"},
                              {"debug", 1},
                              {"appId", std::string(kApplicationId)},
                              {"callbacks", std::string(kCallbacksObject)}});
}

void AppsFlyerHandler::ReportEvent(std::string_view message) {
    ReportEvent(message, EventParameters{{std::string(message), "1"}});
}

void AppsFlyerHandler::ReportEvent(std::string_view message, const EventParameters& parameters) {
    // A new map is filled because the caller's is const: a value of 1 becomes "1". The variant has
    // two alternatives, so whatever is not an int32_t must be a string.
    EventParameters texts;
    for (const auto& [key, value] : parameters)
        texts[key] = std::holds_alternative<int32_t>(value) ? std::to_string(std::get<int32_t>(value))
                                                            : std::get<std::string>(value);
    if (AnalyticsJournal* service = AnalyticsJournal::Current())
        service->Event(kService, message, texts);
}

}  // namespace Statistics
