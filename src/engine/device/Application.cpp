/*
 * Reads and writes the ApplicationState of whichever engine context is current at the time of the
 * call. Quitting, frame timing, focus and language are only recorded here for others to read.
 * Opening an address or vibrating is passed to the platform when one is set; without one the
 * address is logged and the vibration dropped.
 */
#include "engine/device/Application.h"

#include "engine/core/Log.h"
#include "engine/device/DeviceIdentifier.h"
#include "engine/loop/EngineContext.h"

namespace Engine {

namespace {
ApplicationState& S() {
    return EngineContext::Current().application;
}
}  // namespace

void Application::Quit() {
    S().quitRequested = true;
}
bool Application::IsQuitRequested() {
    return S().quitRequested;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    S().targetFrameRate = framesPerSecond;
}
int Application::TargetFrameRate() {
    return S().targetFrameRate;
}
void Application::SetVSyncCount(int count) {
    S().vSyncCount = count;
}
int Application::VSyncCount() {
    return S().vSyncCount;
}
bool Application::HasFocus() {
    return S().hasFocus;
}
void Application::SetFocus(bool hasFocus) {
    S().hasFocus = hasFocus;
}
const std::string& Application::SystemLanguage() {
    return S().language;
}
void Application::SetSystemLanguage(std::string code) {
    S().language = std::move(code);
}
const std::string& Application::DeviceUniqueIdentifier() {
    ApplicationState& s = S();
    // An empty string means not loaded yet, so the file is touched once and later calls return the
    // kept value. Without a folder nothing is cached, and a folder set later still takes effect.
    if (s.deviceUniqueIdentifier.empty() && !s.deviceIdentifierFolder.empty())
        s.deviceUniqueIdentifier = DeviceIdentifier::LoadOrCreate(s.deviceIdentifierFolder);
    return s.deviceUniqueIdentifier;
}
void Application::SetDeviceIdentifierFolder(std::filesystem::path folder) {
    S().deviceIdentifierFolder = std::move(folder);
    // Drops the identifier loaded from the previous folder, so the next request reads the new one.
    S().deviceUniqueIdentifier.clear();
}
bool Application::AsksBeforeQuitting() {
    return !S().platform || S().platform->AsksBeforeQuitting();
}

void Application::SetPlatform(Platform* platform) {
    S().platform = platform;
}

void Application::OpenURL(std::string_view url) {
    if (S().platform)
        S().platform->OpenURL(url);
    else
        Log::Info("Open URL: " + std::string(url));
}

void Application::Vibrate(int milliseconds) {
    if (S().platform)
        S().platform->Vibrate(milliseconds);
}

}  // namespace Engine
