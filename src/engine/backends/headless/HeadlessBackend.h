#pragma once

#include <string>
#include <vector>

#include "engine/core/VirtualClock.h"
#include "engine/device/Application.h"
#include "engine/device/Sound.h"

namespace Engine {

class EngineLoop;
class FrameDriver;

/// No window: a fixed step of 1/60 s, as fast as the machine allows, on a virtual clock, so a run
/// with the same input and the same store is the same run.
class HeadlessBackend final : public Platform, public Sound {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    VirtualClock& GetClock() { return _clock; }

    /// Runs frames until the application quits (the script's end quits it).
    void Run(EngineLoop& loop, FrameDriver* driver);
    /// Runs exactly one frame.
    void Step(EngineLoop& loop);

    /// A runtime given this backend keeps time by its virtual clock and plays into it.
    Sound* DeviceSound() override { return this; }
    Clock* DeviceClock() override { return &_clock; }

    void OpenURL(std::string_view url) override;
    void Vibrate(int milliseconds) override;
    /// What the game asked of the device, for tests.
    const std::vector<std::string>& OpenedURLs() const { return _openedURLs; }
    const std::vector<int>& Vibrations() const { return _vibrations; }

    /// Nothing is heard; what was asked to play is kept for tests.
    void PlayEffect(const std::string& name) override;
    void PlayLoop(const std::string& name) override;
    void StopLoop() override;
    std::string_view OutputState() const override { return "off"; }
    int StartedEffects() const override { return 0; }
    /// Every effect asked for since the start, oldest first, and the loop asked for ("" when none).
    const std::vector<std::string>& Effects() const { return _effects; }
    const std::string& Loop() const { return _loop; }

private:
    VirtualClock _clock;
    std::vector<std::string> _openedURLs;
    std::vector<int> _vibrations;
    std::vector<std::string> _effects;
    std::string _loop;
};

}  // namespace Engine
