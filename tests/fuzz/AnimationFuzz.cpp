// A state machine file and a clip file with any bytes: each loads or throws LoadError, and a loaded
// clip's tracks evaluate at any time without fault.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "app/GameComponents.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/Resources.h"
#include "engine/loop/EngineContext.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::EngineContext context;  // each input is a run of its own
    static Testing::TempFolder folder;
    static Engine::Resources resources(folder.Path());
    // The game's state behaviours, so files naming them get past their types.
    static Engine::ComponentRegistry registry = [] {
        Engine::ComponentRegistry made;
        Checkpoint::RegisterComponents(made);
        return made;
    }();
    context.resources = &resources;
    Engine::AnimationLibrary::ClearCache();
    std::string text(reinterpret_cast<const char*>(data), size);
    Testing::WriteTextFile(folder.Path(), "animations/Fuzz.json", text);
    Testing::WriteTextFile(folder.Path(), "animations/clips/Fuzz.json", text);
    try {
        Engine::AnimationLibrary::LoadController("Fuzz");
    } catch (const Engine::LoadError&) {
    }
    try {
        auto clip = Engine::AnimationLibrary::LoadClip("Fuzz");
        const float times[] = {
            -1.0f, 0.0f, 0.5f, clip->length, clip->length * 2 + 1, std::numeric_limits<float>::max()};
        for (const Engine::AnimationClip::Track& track : clip->tracks)
            for (float time : times)
                track.Evaluate(time);
    } catch (const Engine::LoadError&) {
    }
    return 0;
}
