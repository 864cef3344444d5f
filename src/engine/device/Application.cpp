#include "engine/device/Application.h"

#include "engine/core/Log.h"

namespace Engine {

namespace {
struct State {
    bool quitRequested = false;
    int targetFrameRate = -1;
    int vSyncCount = 1;
    bool hasFocus = true;
    std::string language = "en";
    Platform* platform = nullptr;
};

State& S() {
    static State state;
    return state;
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

void Application::Reset() {
    Platform* platform = S().platform;
    S() = State{};
    S().platform = platform;
}

}  // namespace Engine
