/*
 * Registers a log sink that passes each line's text and a numeric level to a small script function
 * writing to the browser console.
 */
#include "engine/backends/web/BrowserConsoleSink.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, checkpoint_console_write, (int level, const char* text), {
    var line = UTF8ToString(text);
    if (level === 2)
        console.error(line);
    else if (level === 1)
        console.warn(line);
    else
        console.info(line);
});
// clang-format on

namespace Engine {

Log::SinkId AddBrowserConsoleSink() {
    return Log::AddSink([](const LogLine& line) {
        // These numbers must match the script above: 2 is error, 1 warning, anything else info.
        int level = line.level == LogLevel::Error ? 2 : line.level == LogLevel::Warning ? 1 : 0;
        checkpoint_console_write(level, line.text.c_str());
    });
}

}  // namespace Engine
