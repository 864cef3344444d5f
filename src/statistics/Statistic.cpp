#include "statistics/Statistic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/PreferenceKeys.h"
#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/loop/EngineContext.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/FieldVisitor.h"
#include "statistics/AppMetricHandler.h"
#include "statistics/AppsFlyerHandler.h"

namespace Statistics {

namespace {

/// The back ends registered in this run, and the attribution key the scene gave.
struct Dispatch {
    std::vector<std::unique_ptr<IStatisticHandler>> handlers;
    std::string appsFlyerDevKey;
};

Dispatch& Run() {
    return Engine::EngineContext::Current().Services().Get<Dispatch>();
}

constexpr std::string_view kAttributionPrefix = "ap_";

bool Selected(const IStatisticHandler& handler, const std::vector<Statistic::Type>& types) {
    return std::find(types.begin(), types.end(), handler.GetType()) != types.end();
}

/// Analytics must never break the game: whatever a back end raises is dropped with the event.
template <class Report>
void Safely(Report&& report) {
    try {
        report();
    } catch (...) {
    }
}

}  // namespace

void Statistic::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "appMetrica", appMetrica);
    Engine::Field(visitor, "appsFlyer", appsFlyer);
    Engine::Field(visitor, "appsFlyerDevKey", appsFlyerDevKey);
}

void Statistic::OnCreate() {
    Run().appsFlyerDevKey = appsFlyerDevKey;
    std::vector<Type> types;
    if (appMetrica)
        types.push_back(Type::AppMetrica);
    if (appsFlyer)
        types.push_back(Type::AppsFlyer);
    Initialize(types);
}

void Statistic::OnFocusChanged(bool hasFocus) {
    if (!hasFocus)
        return;
    Engine::PreferenceStore& store = Engine::Preferences::Store();
    const std::string_view key = Checkpoint::PreferenceKeys::FsVisit;
    // In 64 bits: a stored time far in the past must not wrap round into the future. A stored time
    // ahead of the clock (set back since, or a damaged value) is no recent visit: waiting for the
    // clock to reach it could hold the visits back for years.
    if (store.HasKey(key)) {
        int64_t elapsed = static_cast<int64_t>(GetUnixSeconds()) - store.GetInt(key, 0);
        if (elapsed >= 0 && elapsed <= kVisitIntervalSeconds)
            return;
    }
    SendEvent(kVisitEvent, {Type::AppsFlyer});
    // Not saved at once: losing a visit time in a crash only means one more visit event.
    store.SetInt(key, GetUnixSeconds());
}

void Statistic::Initialize(const std::vector<Type>& types) {
    for (Type type : types) {
        switch (type) {
            case Type::AppsFlyer:
                Register(std::make_unique<AppsFlyerHandler>(Run().appsFlyerDevKey));
                break;
            case Type::AppMetrica:
                Register(std::make_unique<AppMetricHandler>());
                break;
            default:
                Engine::Log::Warning(
                    Engine::Format("Statistic network {0} not implemented yet", Engine::EnumNameOf(type)));
                break;
        }
    }
}

void Statistic::Register(std::unique_ptr<IStatisticHandler> handler) {
    // A service that failed to start still gets its events; it drops them the same way.
    Safely([&] { handler->Initialize(); });
    Run().handlers.push_back(std::move(handler));
}

int32_t Statistic::GetUnixSeconds() {
    double seconds = std::trunc(Engine::Clock::Current().WallTimeSeconds());
    // Past 2038 (or a clock set far back) the value would not fit; converting it would be undefined.
    seconds = std::clamp(seconds, static_cast<double>(std::numeric_limits<int32_t>::min()),
                         static_cast<double>(std::numeric_limits<int32_t>::max()));
    return static_cast<int32_t>(seconds);
}

void Statistic::SendEvent(std::string_view eventName) {
    std::string prefixed = eventName.starts_with(kAttributionPrefix)
                               ? std::string(eventName)
                               : std::string(kAttributionPrefix) + std::string(eventName);
    for (const auto& handler : Run().handlers)
        Safely([&] { handler->ReportEvent(handler->GetType() == Type::AppsFlyer ? prefixed : eventName); });
}

void Statistic::SendEvent(std::string_view eventName, const std::vector<Type>& types) {
    for (const auto& handler : Run().handlers)
        if (Selected(*handler, types))
            Safely([&] { handler->ReportEvent(eventName); });
}

void Statistic::SendEvent(std::string_view eventGroup, std::string_view eventName) {
    SendEvent(eventGroup, EventParameters{{std::string(eventName), 1}});
}

void Statistic::SendEvent(std::string_view eventGroup, std::string_view eventName,
                          const std::vector<Type>& types) {
    SendEvent(eventGroup, EventParameters{{std::string(eventName), 1}}, types);
}

void Statistic::SendEvent(std::string_view eventGroup, const EventParameters& eventDict) {
    for (const auto& handler : Run().handlers)
        Safely([&] { handler->ReportEvent(eventGroup, eventDict); });
}

void Statistic::SendEvent(std::string_view eventGroup, const EventParameters& eventDict,
                          const std::vector<Type>& types) {
    for (const auto& handler : Run().handlers)
        if (Selected(*handler, types))
            Safely([&] { handler->ReportEvent(eventGroup, eventDict); });
}

const std::vector<std::unique_ptr<IStatisticHandler>>& Statistic::Handlers() {
    return Run().handlers;
}

void Statistic::UnregisterAll() {
    Run() = Dispatch{};
}

}  // namespace Statistics
