#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class Clock;
class Sound;

/// What the platform does for the application beyond the frame loop; each backend provides one.
class Platform {
public:
    virtual ~Platform() = default;
    /// Opens a web address in the browser; only http and https addresses are opened.
    virtual void OpenURL(std::string_view url) = 0;
    /// Vibrates the device for the given time, where it can.
    virtual void Vibrate(int milliseconds) = 0;
    /// Whether leaving by the back key on the first screen is asked first: a desktop window's Escape
    /// is easily pressed by mistake, while a page's back key leaves the page as the browser's does.
    virtual bool AsksBeforeQuitting() const { return true; }
    /// The device's sound; none is silence.
    virtual Sound* DeviceSound() { return nullptr; }
    /// The clock a run on this platform keeps time by; none is the system's.
    virtual Clock* DeviceClock() { return nullptr; }
    /// Called once a runtime's engine context is current with this platform in it, before its scene
    /// loads: where a backend reports the screen's size.
    virtual void Attached() {}
};

/// Application services, class-wide as the game reads them: quitting, display timing, focus,
/// the system language and the device's identity. A facade over the current engine context.
class Application {
public:
    /// Asks the frame loop to stop after the current frame.
    static void Quit();
    static bool IsQuitRequested();

    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();
    /// 0 switches vertical synchronisation off.
    static void SetVSyncCount(int count);
    static int VSyncCount();

    static bool HasFocus();
    static void SetFocus(bool hasFocus);

    /// The system language as an ISO 639-1 code ("en", "ru").
    static const std::string& SystemLanguage();
    static void SetSystemLanguage(std::string code);

    /// The device's unique identifier (see DeviceIdentifier), kept in the folder set at start-up. It is
    /// read, or made and written, on first use only, so a run that never asks leaves the folder as it
    /// was. Empty when no folder is set.
    static const std::string& DeviceUniqueIdentifier();
    static void SetDeviceIdentifierFolder(std::filesystem::path folder);

    static void OpenURL(std::string_view url);
    static void Vibrate(int milliseconds);
    /// The platform's answer, true without one.
    static bool AsksBeforeQuitting();
    static void SetPlatform(Platform* platform);
};

}  // namespace Engine
