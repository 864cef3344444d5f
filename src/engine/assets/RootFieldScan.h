#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// What a quick read of an object file's start found about one root component's field.
struct RootFieldFound {
    /// The field's whole number; none when the component leaves the field at its default.
    std::optional<int32_t> value;
};

/// Reads an object file only as far as its root's "components": the first component whose "type"
/// `accepts` gives its field `field`, when that is a whole number in the int32 range or absent. Stops
/// at that component's end and builds no document, so a window's id costs the first few kilobytes of
/// a large template. Anything else (a file that is not well formed so far, no such component, a value
/// of another kind) gives none: the caller then reads the file whole, with the full errors.
std::optional<RootFieldFound> ScanRootField(const std::string& text, std::string_view field,
                                            const std::function<bool(std::string_view type)>& accepts);

}  // namespace Engine
