#pragma once

#include <string>
#include <vector>

#include "engine/core/VirtualClock.h"
#include "engine/device/Application.h"

namespace Engine {

class EngineLoop;
class FrameDriver;

/// No window: a fixed step of 1/60 s, as fast as the machine allows, on a virtual clock, so a run
/// with the same input and the same store is the same run.
class HeadlessBackend final : public Platform {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    HeadlessBackend();
    ~HeadlessBackend() override;

    VirtualClock& GetClock() { return _clock; }

    /// Runs frames until the application quits (the script's end quits it).
    void Run(EngineLoop& loop, FrameDriver* driver);
    /// Runs exactly one frame.
    void Step(EngineLoop& loop);

    void OpenURL(std::string_view url) override;
    void Vibrate(int milliseconds) override;
    /// What the game asked of the device, for tests.
    const std::vector<std::string>& OpenedURLs() const { return _openedURLs; }
    const std::vector<int>& Vibrations() const { return _vibrations; }

private:
    VirtualClock _clock;
    std::vector<std::string> _openedURLs;
    std::vector<int> _vibrations;
};

}  // namespace Engine
