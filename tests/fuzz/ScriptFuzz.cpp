// The input-script parser with any text: it reads the lines and checks them with the game's commands,
// or throws ScriptError; and a dump carries any log text (bytes that are not UTF-8 included).
#include <cstdint>
#include <string>

#include "app/ScriptCommands.h"
#include "engine/core/Log.h"
#include "engine/input/InputQueue.h"
#include "engine/loop/EngineContext.h"
#include "engine/script/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::EngineContext context;  // each input is a run of its own
    std::string text(reinterpret_cast<const char*>(data), size);
    Engine::InputQueue input;
    try {
        Engine::ScriptRunner runner("fuzz.script", text, input, nullptr);
        Checkpoint::RegisterScriptCommands(runner);
        runner.Validate();
    } catch (const Engine::ScriptError&) {
    }
    Engine::ScriptRunner bare("fuzz.script", "", input, nullptr);
    Engine::Log::Warning(text);
    bare.DumpLine();
    return 0;
}
