#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/VirtualClock.h"
#include "engine/device/Application.h"
#include "engine/device/Sound.h"
#include "engine/loop/Backend.h"

namespace Engine {

/// What a windowless run reports of the device it runs on: the desktop's answers, or a test's. Asked
/// only when the run needs them.
struct HeadlessDevice {
    std::function<std::filesystem::path()> dataFolder = [] { return std::filesystem::path("."); };
    std::function<std::string()> language = [] { return std::string("en"); };
};

/// No window: a fixed step of 1/60 s, as fast as the machine allows, on a virtual clock, so a run
/// with the same input and the same store is the same run. Input comes only from the queue's
/// drivers (a script, the bot, a test); nothing is shown and nothing is waited for.
class HeadlessBackend final : public Backend, public Platform, public Sound {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    explicit HeadlessBackend(HeadlessDevice device = {});

    VirtualClock& GetClock() { return _clock; }

    /// Runs exactly one frame.
    void Step(EngineLoop& loop);

    std::filesystem::path DataFolder() override { return _device.dataFolder(); }
    std::string PreferredLanguage() override { return _device.language(); }
    void Open(const BackendFiles& /*files*/) override {}
    Platform& Device() override { return *this; }
    ImageLoader* Images() override { return nullptr; }
    VirtualClock* ScriptClock() override { return &_clock; }
    void Poll(InputQueue& /*input*/) override {}
    Renderer* Screen() override { return nullptr; }
    void SleepUntilEvent() override {}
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
    /// Runs frames until the application quits (the script's end quits it).
    void RunFrames(EngineLoop& loop, FrameDriver* driver, std::function<void()> finished) override;

    HeadlessDevice _device;
    VirtualClock _clock;
    std::vector<std::string> _openedURLs;
    std::vector<int> _vibrations;
    std::vector<std::string> _effects;
    std::string _loop;
};

}  // namespace Engine
