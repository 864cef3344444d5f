/*
 * Steps the engine loop at a fixed rate and records device and sound requests instead of carrying
 * them out.
 */
#include "engine/backends/headless/HeadlessBackend.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/loop/EngineLoop.h"
#include "engine/script/FrameDriver.h"

namespace Engine {

HeadlessBackend::HeadlessBackend(HeadlessDevice device) : _device(std::move(device)) {}

void HeadlessBackend::Step(EngineLoop& loop) {
    // The clock moves first, so code reading it during the frame sees this step already counted.
    _clock.AdvanceFrame(kStep);
    loop.RunFrame(kStep);
}

void HeadlessBackend::RunFrames(EngineLoop& loop, FrameDriver* driver, std::function<void()> finished) {
    // Quit is tested before the driver is asked, so a frame that requests it is the last; either
    // way out still calls finished.
    while (!Application::IsQuitRequested()) {
        if (driver && !driver->BeforeFrame())
            break;
        Step(loop);
    }
    if (finished)
        finished();
}

void HeadlessBackend::OpenURL(std::string_view url) {
    _openedURLs.emplace_back(url);
    Log::Info("Open URL: " + std::string(url));
}

void HeadlessBackend::Vibrate(int milliseconds) {
    _vibrations.push_back(milliseconds);
}

void HeadlessBackend::PlayEffect(const std::string& name) {
    _effects.push_back(name);
}

void HeadlessBackend::PlayLoop(const std::string& name) {
    _loop = name;
}

void HeadlessBackend::StopLoop() {
    _loop.clear();
}

}  // namespace Engine
