#pragma once

#include <string>
#include <vector>

namespace Engine {

class Sound;

/// What the sound services keep for one run (see Audio).
struct AudioState {
    Sound* sound = nullptr;
    bool muted = false;
    std::string loop;  // asked for, whether muted or not
    std::vector<std::string> played;
};

}  // namespace Engine
