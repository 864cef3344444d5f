#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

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

namespace EnumCheck {

/// The compiler's own spelling of the template argument: "… V = Ns::Kind::Food …" for an enumerator,
/// "… V = (Ns::Kind)9 …" for a value no enumerator has (GCC and Clang write both this way).
template <auto V>
constexpr std::string_view Spelling() {
    return __PRETTY_FUNCTION__;
}

/// The enumerator's name within a spelling, or empty when the value is no enumerator.
constexpr std::string_view EnumeratorName(std::string_view spelling) {
    size_t start = spelling.find("V = ");
    if (start == std::string_view::npos)
        return {};
    start += 4;
    std::string_view value = spelling.substr(start, spelling.find_first_of(";]", start) - start);
    if (value.empty() || value.front() == '(')
        return {};
    size_t scope = value.rfind("::");
    return scope == std::string_view::npos ? value : value.substr(scope + 2);
}

/// Whether entry I has the value I and, when `spelled`, the enumerator's own name, and no enumerator
/// has the value after the last entry.
template <class E, size_t... I>
constexpr bool InValueOrder(std::span<const EnumName> names, bool spelled, std::index_sequence<I...>) {
    return ((names[I].value == static_cast<int32_t>(I) &&
             !EnumeratorName(Spelling<static_cast<E>(I)>()).empty() &&
             (!spelled || names[I].name == EnumeratorName(Spelling<static_cast<E>(I)>()))) &&
            ...) &&
           EnumeratorName(Spelling<static_cast<E>(sizeof...(I))>()).empty();
}

}  // namespace EnumCheck

/// Whether `names` has one entry for every enumerator of E, in the order of their values 0, 1, 2, …,
/// and the value after the last is no enumerator. Each table is checked with it (or with
/// NamesEveryEnumerator) in a static_assert beside the enum, so an enumerator added or moved without
/// its table, or the other way round, does not compile. Enums whose values have gaps cannot be
/// checked this way.
template <class E, size_t N>
requires std::is_enum_v<E>
constexpr bool CoversEveryEnumerator(const EnumName (&names)[N]) {
    return EnumCheck::InValueOrder<E>(names, false, std::make_index_sequence<N>{});
}

/// CoversEveryEnumerator, and each entry's name is its enumerator's, spelled as in the code.
template <class E, size_t N>
requires std::is_enum_v<E>
constexpr bool NamesEveryEnumerator(const EnumName (&names)[N]) {
    return EnumCheck::InValueOrder<E>(names, true, std::make_index_sequence<N>{});
}

}  // namespace Engine
