#pragma once

#include <string_view>

namespace Statistics {

/// The names of the events the game reports. "{0}" is the day number, "{1}" the stars; fill them with
/// Engine::Format.
struct StatEvents {
    static constexpr std::string_view ProgressGroup = "progress";
    static constexpr std::string_view ProgressLoadLevel = "progress_load_level";
    static constexpr std::string_view ProgressLoadLevelNumber = "progress_load_level_{0}";
    static constexpr std::string_view ProgressLevelPassed = "progress_level_passed";
    static constexpr std::string_view ProgressLevelPassedNumber = "progress_level_passed_{0}";
    static constexpr std::string_view ProgressLevelPassedWithStars = "progress_level_passed_stars_{0}";
    static constexpr std::string_view ProgressLevelPassedNumberWithStars =
        "progress_level_passed_{0}_stars_{1}";
    static constexpr std::string_view ProgressLevelFailed = "progress_level_failed_{0}";
};

}  // namespace Statistics
