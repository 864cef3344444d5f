#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

/// One enumerator's name as files, logs and dumps write it.
struct EnumName {
    std::string_view name;
    int32_t value;
};

/// Specialise with `static constexpr std::span<const EnumName> names` to give an enum's names.
template <class E>
struct EnumNames;

/// The enumerator's name, or the number for a value outside the table.
inline std::string EnumNameOf(std::span<const EnumName> names, int32_t value) {
    for (const EnumName& entry : names)
        if (entry.value == value)
            return std::string(entry.name);
    return std::to_string(value);
}

template <class E>
requires std::is_enum_v<E> && requires {
    EnumNames<E>::names;
}
std::string EnumNameOf(E value) {
    return EnumNameOf(EnumNames<E>::names, static_cast<int32_t>(value));
}

}  // namespace Engine
