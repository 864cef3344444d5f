// The image-header reader on any bytes: it reads a size or throws LoadError, and a size it reads is
// one every loader can take.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/assets/ImageFileInfo.h"
#include "engine/assets/LoadError.h"
#include "engine/loop/EngineContext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::EngineContext context;  // each input is a run of its own
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (float scale : {1.0f, 2.5f}) {
        try {
            Engine::ImageFileInfo info = Engine::ImageFileInfo::Read(bytes, "fuzz.img", scale);
            bool fits = info.width >= 1 && info.height >= 1 &&
                        info.width <= Engine::ImageFileInfo::kMaxSide &&
                        info.height <= Engine::ImageFileInfo::kMaxSide;
            if (!fits)
                std::abort();
        } catch (const Engine::LoadError&) {
        }
    }
    return 0;
}
