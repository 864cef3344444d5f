/*
 * Plays named sounds through SDL2_mixer, whose functions are called only by pointers filled in at
 * run time. Open goes through its steps once, in order: look for an output, start SDL's audio
 * subsystem, load and bind the library, open the device, and only then set _mixer. The play and
 * stop methods test _mixer before calling the library; what was asked for earlier waits in _loop
 * and _pending, and Open starts it at its end. Chunk keeps every result, failures included, until
 * Close.
 */
#include "engine/backends/sdl/SdlSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/device/SoundFile.h"

namespace Engine {

namespace {
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";
// Has to be 0: Mix_ReserveChannels sets channels aside counting from 0, and Open reserves one.
constexpr int kLoopChannel = 0;
constexpr int kChannels = 8;  // the loop's and seven for effects that overlap
constexpr int kAnyFreeChannel = -1;

/// Whether anything could play: a driver asked for, a sound server's socket, or a sound card. With
/// none, SDL would fall through to ALSA, whose library prints error lines of its own before SDL
/// reports the failure.
bool OutputMayExist() {
#if defined(__linux__) && !defined(__ANDROID__)
    // A variable that is set but empty counts as not set.
    auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (isSet("SDL_AUDIODRIVER") || isSet("PULSE_SERVER") || isSet("PIPEWIRE_REMOTE"))
        return true;
    if (isSet("XDG_RUNTIME_DIR")) {
        std::filesystem::path runtime = std::getenv("XDG_RUNTIME_DIR");
        std::error_code error;
        if (std::filesystem::exists(runtime / "pulse" / "native", error) ||
            std::filesystem::exists(runtime / "pipewire-0", error))
            return true;
    }
    // Where the file does not exist, getline fails and the answer is false.
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    return std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
#else
    return true;
#endif
}

template <class Function>
bool Bind(void* library, const char* name, Function*& function) {
    // Function is deduced from the member being filled, so the pointer gets the type SDL_mixer's
    // header declares.
    function = reinterpret_cast<Function*>(SDL_LoadFunction(library, name));
    return function != nullptr;
}
}  // namespace

/// The SDL2_mixer calls this backend makes, looked up in the library opened at run time.
struct SdlSound::Mixer {
    void* library = nullptr;  // never unloaded (see Close)
    decltype(Mix_Init)* Init = nullptr;
    decltype(Mix_Quit)* Quit = nullptr;
    decltype(Mix_OpenAudio)* OpenAudio = nullptr;
    decltype(Mix_CloseAudio)* CloseAudio = nullptr;
    decltype(Mix_AllocateChannels)* AllocateChannels = nullptr;
    decltype(Mix_ReserveChannels)* ReserveChannels = nullptr;
    decltype(Mix_LoadWAV_RW)* LoadWAV_RW = nullptr;
    decltype(Mix_FreeChunk)* FreeChunk = nullptr;
    decltype(Mix_PlayChannelTimed)* PlayChannelTimed = nullptr;
    decltype(Mix_HaltChannel)* HaltChannel = nullptr;

    // Needs `library` set. Stops at the first name not found, so SDL_GetError then tells of that
    // one.
    bool BindAll() {
        return Bind(library, "Mix_Init", Init) && Bind(library, "Mix_Quit", Quit) &&
               Bind(library, "Mix_OpenAudio", OpenAudio) && Bind(library, "Mix_CloseAudio", CloseAudio) &&
               Bind(library, "Mix_AllocateChannels", AllocateChannels) &&
               Bind(library, "Mix_ReserveChannels", ReserveChannels) &&
               Bind(library, "Mix_LoadWAV_RW", LoadWAV_RW) && Bind(library, "Mix_FreeChunk", FreeChunk) &&
               Bind(library, "Mix_PlayChannelTimed", PlayChannelTimed) &&
               Bind(library, "Mix_HaltChannel", HaltChannel);
    }
};

SdlSound::SdlSound() = default;

SdlSound::~SdlSound() {
    Close();
}

void SdlSound::Open() {
    if (_tried)
        return;
    // Set before anything can fail, so a failed attempt is final: later calls return at once, and
    // PlayEffect stops remembering names.
    _tried = true;
    if (!OutputMayExist()) {
        Log::Info("No audio output (no sound server or sound card): the game plays without sound");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No audio output (") + SDL_GetError() + "): the game plays without sound");
        return;
    }
    auto mixer = std::make_unique<Mixer>();
    mixer->library = SDL_LoadObject(kLibrary);
    if (!mixer->library || !mixer->BindAll()) {
        Log::Info(std::string("No SDL2_mixer (") + SDL_GetError() + "): the game plays without sound");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // The result is not looked at: the output opens all the same, and Chunk warns of each sound
    // that cannot be decoded.
    mixer->Init(MIX_INIT_OGG);
    // 1024 is the buffer's length in sample frames, about 23 ms at 44100 Hz.
    if (mixer->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 1024) != 0) {
        Log::Info(std::string("No audio output (") + SDL_GetError() + "): the game plays without sound");
        mixer->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mixer->AllocateChannels(kChannels);
    mixer->ReserveChannels(1);  // the loop's: effects never take it
    // Must come before the two starts below, which play through _mixer.
    _mixer = std::move(mixer);
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info(std::string("Audio driver ") + (driver ? driver : "unknown"));
    if (!_loop.empty())
        StartLoop();
    if (!_pending.empty())
        PlayEffect(std::exchange(_pending, {}));
}

void SdlSound::Close() {
    if (!_mixer)
        return;
    // -1 halts every channel, so nothing is playing a chunk when it is freed.
    _mixer->HaltChannel(-1);
    // Sounds that failed to load are in the map as nullptr.
    for (auto& [name, chunk] : _chunks)
        if (chunk)
            _mixer->FreeChunk(chunk);
    _chunks.clear();
    _mixer->CloseAudio();
    _mixer->Quit();
    // The library stays loaded until the process ends: its decoders keep allocations in their own
    // globals, which unloading would strand.
    _mixer.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Call only while _mixer is set, as both callers do.
Mix_Chunk* SdlSound::Chunk(const std::string& name) {
    auto found = _chunks.find(name);
    if (found != _chunks.end())
        return found->second;
    Mix_Chunk* chunk = nullptr;
    try {
        std::string bytes = SoundFile::Read(name);
        // The stream reads `bytes` in place, so the string must live until LoadWAV_RW returns;
        // that call decodes everything, and its argument 1 makes it close the stream. An empty
        // file gives no stream and ends in the warning.
        SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        chunk = source ? _mixer->LoadWAV_RW(source, 1) : nullptr;
        if (!chunk)
            Log::Warning("sounds/" + name + ".ogg cannot be decoded: " + SDL_GetError());
    } catch (const std::exception& error) {
        Log::Warning(std::string("Sound not played: ") + error.what());
    }
    // A nullptr is stored too, so a bad file is neither read nor reported again.
    _chunks.emplace(name, chunk);
    return chunk;
}

void SdlSound::PlayEffect(const std::string& name) {
    if (!_mixer) {
        // Before Open each name replaces the one before; after a failed Open the effect is
        // dropped.
        if (!_tried)
            _pending = name;
        return;
    }
    // 0 means no repeats and -1 no time limit. With all seven effect channels busy the call
    // returns -1, and the effect is neither heard nor counted.
    if (Mix_Chunk* chunk = Chunk(name); chunk && _mixer->PlayChannelTimed(kAnyFreeChannel, chunk, 0, -1) >= 0)
        ++_started;
}

void SdlSound::PlayLoop(const std::string& name) {
    // Kept even without an output, so that Open can start it.
    _loop = name;
    if (_mixer)
        StartLoop();
}

void SdlSound::StopLoop() {
    _loop.clear();
    if (_mixer)
        _mixer->HaltChannel(kLoopChannel);
}

void SdlSound::StartLoop() {
    // The first -1 repeats without end, the second sets no time limit. Whatever was on the loop's
    // channel is replaced.
    if (Mix_Chunk* chunk = Chunk(_loop))
        _mixer->PlayChannelTimed(kLoopChannel, chunk, -1, -1);
}

std::string_view SdlSound::OutputState() const {
    return _mixer ? "running" : "off";
}

}  // namespace Engine
