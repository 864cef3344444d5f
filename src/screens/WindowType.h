#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/scene/FieldVisitor.h"

namespace Checkpoint {

/// The window ids; every call that opens or closes a window passes the integer value.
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

/// The enumerator's name for an id, or the number itself for an id outside the enumeration.
std::string WindowTypeName(int32_t id);

}  // namespace Checkpoint

template <>
struct Engine::EnumNames<Checkpoint::WindowType> {
    static constexpr std::span<const Engine::EnumName> names = Checkpoint::kWindowTypeNames;
};
