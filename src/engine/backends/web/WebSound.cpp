#include "engine/backends/web/WebSound.h"

#include <emscripten/emscripten.h>

#include <exception>

#include "engine/core/Log.h"
#include "engine/device/SoundFile.h"

// clang-format off
// The page's side: one AudioContext, made by the first gesture the browser counts as the player's
// (touchend, mousedown, pointerup, keydown, click) and suspended while the page is hidden, decoded
// buffers by name, the loop's source, and the count of effects started, for tests.
EM_JS(int, checkpoint_sound_install, (), {
    var Context = window.AudioContext || window.webkitAudioContext;
    var audio = Module.checkpointAudio = {context : null, buffers : {}, waiting : {}, loop : null,
                                          loopName : "", started : 0, gestures : []};
    if (!Context)
        return 0;
    var unlock = function() {
        if (!audio.context) {
            audio.context = new Context();
            _checkpoint_web_sound_unlocked();
        }
        if (audio.context.state !== "running")
            audio.context.resume().catch(function() {});
        if (audio.context.state === "running")
            audio.gestures.forEach(function(type) { window.removeEventListener(type, unlock, true); });
    };
    audio.gestures = ["touchend", "mousedown", "pointerup", "keydown", "click"];
    audio.gestures.forEach(function(type) { window.addEventListener(type, unlock, true); });
    audio.unlock = unlock;
    // A page out of sight is silent (a phone's player has gone to another app).
    audio.visibility = function() {
        if (!audio.context)
            return;
        (document.hidden ? audio.context.suspend() : audio.context.resume()).catch(function() {});
    };
    document.addEventListener("visibilitychange", audio.visibility);
    audio.start = function(buffer) {
        var source = audio.context.createBufferSource();
        source.buffer = buffer;
        source.connect(audio.context.destination);
        source.start();
        audio.started++;
    };
    audio.startLoop = function() {
        if (audio.loop)
            audio.loop.stop();
        audio.loop = null;
        var buffer = audio.buffers[audio.loopName];
        if (!buffer)
            return;
        audio.loop = audio.context.createBufferSource();
        audio.loop.buffer = buffer;
        audio.loop.loop = true;
        audio.loop.connect(audio.context.destination);
        audio.loop.start();
    };
    return 1;
});

EM_JS(void, checkpoint_sound_uninstall, (), {
    var audio = Module.checkpointAudio;
    if (!audio)
        return;
    audio.gestures.forEach(function(type) { window.removeEventListener(type, audio.unlock, true); });
    document.removeEventListener("visibilitychange", audio.visibility);
    if (audio.context)
        audio.context.close().catch(function() {});
    Module.checkpointAudio = null;
});

EM_JS(void, checkpoint_sound_decode, (const char* name, const unsigned char* bytes, int size), {
    var audio = Module.checkpointAudio;
    var key = UTF8ToString(name);
    var copy = HEAPU8.slice(bytes, bytes + size).buffer;
    var done = function(buffer) {
        audio.buffers[key] = buffer;
        var waiting = audio.waiting[key] || 0;
        delete audio.waiting[key];
        if (audio.loopName === key)
            audio.startLoop();
        for (var i = 0; i < waiting; ++i)
            audio.start(buffer);
    };
    var failed = function(error) {
        if (audio.saidUndecodable)
            return;
        audio.saidUndecodable = true;
        console.info("This browser cannot decode the game's sounds (sounds/" + key + ".ogg: " +
                     (error && error.message || error) + "): the game plays without them");
    };
    // Older Safari knows only the callback form.
    var promise = audio.context.decodeAudioData(copy, done, failed);
    if (promise && promise.catch)
        promise.catch(function() {});
});

EM_JS(void, checkpoint_sound_play, (const char* name), {
    var audio = Module.checkpointAudio;
    var key = UTF8ToString(name);
    if (audio.buffers[key])
        audio.start(audio.buffers[key]);
    else
        audio.waiting[key] = (audio.waiting[key] || 0) + 1;
});

EM_JS(void, checkpoint_sound_loop, (const char* name), {
    var audio = Module.checkpointAudio;
    audio.loopName = name ? UTF8ToString(name) : "";
    audio.startLoop();
});

EM_JS(int, checkpoint_sound_state, (), {
    var audio = Module.checkpointAudio;
    if (!audio || (audio.context && audio.context.state === "closed"))
        return 0;
    return audio.context && audio.context.state === "running" ? 2 : 1;
});

EM_JS(int, checkpoint_sound_started, (), {
    return Module.checkpointAudio ? Module.checkpointAudio.started : 0;
});

// The page brings the sounds' files after its first frame (see web/index.html); until they are in the
// file system, a sound is not yet there rather than missing.
EM_JS(int, checkpoint_sound_files_coming, (), {
    return Module.checkpointSoundsComing ? 1 : 0;
});
// clang-format on

namespace Engine {

namespace {
WebSound* current = nullptr;
}  // namespace

WebSound::WebSound() {
    if (!checkpoint_sound_install())
        Log::Info("This browser has no Web Audio: the game plays without sound");
    current = this;
}

WebSound::~WebSound() {
    current = nullptr;
    checkpoint_sound_uninstall();
}

void WebSound::Unlocked() {
    _unlocked = true;
    StartLoop();
}

void WebSound::FilesArrived(bool arrived) {
    _filesLost = !arrived;
    StartLoop();
}

void WebSound::StartLoop() {
    if (_unlocked && !_loop.empty() && Load(_loop))
        checkpoint_sound_loop(_loop.c_str());
}

bool WebSound::Load(const std::string& name) {
    if (_loaded.count(name))
        return true;
    // Files still on their way, or lost (which the page has said once), are not this sound's fault.
    if (_failed.count(name) || _filesLost || checkpoint_sound_files_coming())
        return false;
    try {
        std::string bytes = SoundFile::Read(name);
        checkpoint_sound_decode(name.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<int>(bytes.size()));
        _loaded.insert(name);
        return true;
    } catch (const std::exception& error) {
        Log::Warning(std::string("Sound not played: ") + error.what());
        _failed.insert(name);
        return false;
    }
}

void WebSound::PlayEffect(const std::string& name) {
    // Before the first touch nobody would hear it, and the browser would refuse it.
    if (_unlocked && Load(name))
        checkpoint_sound_play(name.c_str());
}

void WebSound::PlayLoop(const std::string& name) {
    _loop = name;
    StartLoop();
}

void WebSound::StopLoop() {
    _loop.clear();
    if (_unlocked)
        checkpoint_sound_loop(nullptr);
}

std::string_view WebSound::OutputState() const {
    switch (checkpoint_sound_state()) {
        case 2:
            return "running";
        case 1:
            return "suspended";
        default:
            return "off";
    }
}

int WebSound::StartedEffects() const {
    return checkpoint_sound_started();
}

}  // namespace Engine

extern "C" EMSCRIPTEN_KEEPALIVE void checkpoint_web_sound_unlocked() {
    if (Engine::current)
        Engine::current->Unlocked();
}

/// The page has put the sounds' files in place (1), or they could not be downloaded (0).
extern "C" EMSCRIPTEN_KEEPALIVE void checkpoint_web_sound_files(int arrived) {
    if (Engine::current)
        Engine::current->FilesArrived(arrived != 0);
}
