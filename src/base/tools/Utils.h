#pragma once

#include <cstdint>

namespace BaseModule::Tools {

class Utils {
public:
    Utils() = delete;

    /// Whole seconds since 1970-01-01 00:00 UTC on the current clock, the fraction dropped.
    static int32_t GetUnixSeconds();
};

}  // namespace BaseModule::Tools
