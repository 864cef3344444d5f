#pragma once

#include <functional>
#include <string>

namespace Testing {

/// The message of the `E` that `action` throws, or "no error": tests compare whole messages.
template <class E>
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const E& error) {
        return error.what();
    }
    return "no error";
}

}  // namespace Testing
