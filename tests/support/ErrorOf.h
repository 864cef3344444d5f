#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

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

/// The error lines logged while `action` runs: what a hook that throws leaves behind.
inline std::vector<std::string> ErrorLinesOf(const std::function<void()>& action) {
    Engine::LogCapture log;
    action();
    std::vector<std::string> errors;
    for (const Engine::LogLine& line : log.Lines())
        if (line.level == Engine::LogLevel::Error)
            errors.push_back(line.text);
    return errors;
}

}  // namespace Testing
