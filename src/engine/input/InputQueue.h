#pragma once

#include <vector>

#include "engine/input/InputEvent.h"

namespace Engine {

/// Events waiting for the next frame. Backends and the input script both feed it, so scripted input
/// takes the same path as a player's.
class InputQueue {
public:
    void Push(const InputEvent& event) { _events.push_back(event); }
    std::vector<InputEvent> Take() {
        std::vector<InputEvent> events;
        events.swap(_events);
        return events;
    }
    bool IsEmpty() const { return _events.empty(); }

private:
    std::vector<InputEvent> _events;
};

}  // namespace Engine
