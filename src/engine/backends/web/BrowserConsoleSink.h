#pragma once

#include "engine/core/Log.h"

namespace Engine {

/// Adds a log sink that writes each line to the browser's console at its level: console.info,
/// console.warn or console.error, so the developer tools filter and colour them as expected.
Log::SinkId AddBrowserConsoleSink();

}  // namespace Engine
