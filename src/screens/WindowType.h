#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/scene/FieldVisitor.h"

namespace Checkpoint {

/// The window ids: each window template gives its value in its `id` field. The game opens and finds
/// its windows by this type (screens/WindowsByType.h); WindowId gives the number the files and the
/// windows manager use.
enum class WindowType : int32_t {
    License = 0,
    Game = 1,
    Lobby = 2,
    Result = 3,
    MostWanted = 4,
    MostWantedCaptured = 5,
    ProhibitedItems = 6,
    Settings = 7,
    Pause = 8,
    QuitQuestion = 9,
};

inline constexpr Engine::EnumName kWindowTypeNames[] = {
    {"License", 0},         {"Game", 1},       {"Lobby", 2},
    {"Result", 3},          {"MostWanted", 4}, {"MostWantedCaptured", 5},
    {"ProhibitedItems", 6}, {"Settings", 7},     {"Pause", 8},
    {"QuitQuestion", 9},
};
static_assert(Engine::NamesEveryEnumerator<WindowType>(kWindowTypeNames),
              "kWindowTypeNames must name each WindowType in value order");

constexpr int32_t WindowId(WindowType type) {
    return static_cast<int32_t>(type);
}

/// The enumerator's name for an id, or the number itself for an id outside the enumeration.
std::string WindowTypeName(int32_t id);

}  // namespace Checkpoint

template <>
struct Engine::EnumNames<Checkpoint::WindowType> {
    static constexpr std::span<const Engine::EnumName> names = Checkpoint::kWindowTypeNames;
};
