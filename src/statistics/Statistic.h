#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "statistics/IStatisticHandler.h"
#include "statistics/StatisticType.h"

namespace Statistics {

/// The game's one way to report analytics: the class-wide SendEvent forms pass each event to the
/// registered back ends, in registration order. As a scene component it registers the back ends the
/// designer switched on, and reports a visit on focus gain at most once per 1200 seconds. Nothing here
/// ever fails towards a caller: a back end's failure drops the event.
class Statistic : public Engine::Component {
    ENGINE_COMPONENT(Statistic)
public:
    using Type = StatisticType;

    /// A visit is reported again only when the last one is more than this old.
    static constexpr int32_t kVisitIntervalSeconds = 1200;
    static constexpr std::string_view kVisitEvent = "fs_visit";

    void VisitFields(Engine::FieldVisitor& visitor);

    /// Makes and registers one back end per element, in order; an unknown type gets a warning.
    static void Initialize(const std::vector<Type>& types);
    /// Initialises `handler`, then appends it to the back ends.
    static void Register(std::unique_ptr<IStatisticHandler> handler);
    /// Whole seconds since 1970-01-01 UTC, truncated, clamped to the 32-bit range.
    static int32_t GetUnixSeconds();

    /// To every back end; the install-attribution one gets the name with "ap_" in front (once).
    static void SendEvent(std::string_view eventName);
    /// To the back ends of those types, the name unchanged.
    static void SendEvent(std::string_view eventName, const std::vector<Type>& types);
    /// The group is the event's name; the parameters are {eventName: 1}.
    static void SendEvent(std::string_view eventGroup, std::string_view eventName);
    static void SendEvent(std::string_view eventGroup, std::string_view eventName,
                          const std::vector<Type>& types);
    static void SendEvent(std::string_view eventGroup, const EventParameters& eventDict);
    static void SendEvent(std::string_view eventGroup, const EventParameters& eventDict,
                          const std::vector<Type>& types);

    /// The registered back ends, in registration order. They and the key belong to the engine context:
    /// each run starts with none.
    static const std::vector<std::unique_ptr<IStatisticHandler>>& Handlers();
    /// Drops every back end and the key, for a scene that registers its own again.
    static void UnregisterAll();

    bool appMetrica = false;
    bool appsFlyer = false;
    /// A setting from the scene; never logged.
    std::string appsFlyerDevKey;

protected:
    void OnCreate() override;
    void OnFocusChanged(bool hasFocus) override;
};

}  // namespace Statistics
