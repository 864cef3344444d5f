#pragma once

#include <any>
#include <cstdint>

namespace BaseModule::Windows {

/// A pop-up request that waits until the pop-up on top of the stack closes.
struct PopupWindowData {
    int32_t id = 0;
    std::any params;
};

}  // namespace BaseModule::Windows
