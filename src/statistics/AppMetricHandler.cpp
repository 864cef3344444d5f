/*
 * Passes each event unchanged to the current journal under this service's name, looked up anew on
 * every call; without a journal the event is silently dropped.
 */
#include "statistics/AppMetricHandler.h"

#include "statistics/AnalyticsJournal.h"

namespace Statistics {

void AppMetricHandler::ReportEvent(std::string_view message) {
    if (AnalyticsJournal* service = AnalyticsJournal::Current())
        service->Event(kService, message);
}

void AppMetricHandler::ReportEvent(std::string_view message, const EventParameters& parameters) {
    if (AnalyticsJournal* service = AnalyticsJournal::Current())
        service->Event(kService, message, parameters);
}

}  // namespace Statistics
