#include "engine/backends/headless/HeadlessBackend.h"

#include "engine/backends/EngineLoop.h"
#include "engine/backends/ScriptRunner.h"
#include "engine/core/Log.h"

namespace Engine {

HeadlessBackend::HeadlessBackend() {
    Clock::SetCurrent(&_clock);
    Application::SetPlatform(this);
}

HeadlessBackend::~HeadlessBackend() {
    Clock::SetCurrent(nullptr);
    Application::SetPlatform(nullptr);
}

void HeadlessBackend::Step(EngineLoop& loop) {
    _clock.AdvanceFrame(kStep);
    loop.RunFrame(kStep);
}

void HeadlessBackend::Run(EngineLoop& loop, ScriptRunner* script) {
    while (!Application::IsQuitRequested()) {
        if (script && !script->BeforeFrame())
            break;
        Step(loop);
    }
}

void HeadlessBackend::OpenURL(std::string_view url) {
    _openedURLs.emplace_back(url);
    Log::Info("Open URL: " + std::string(url));
}

void HeadlessBackend::Vibrate(int milliseconds) {
    _vibrations.push_back(milliseconds);
}

}  // namespace Engine
