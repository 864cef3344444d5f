#include "engine/backends/web/WebBackend.h"

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/backends/web/SafeAreaInsets.h"
#include "engine/backends/web/WebImageLoader.h"
#include "engine/backends/web/WebRenderer.h"
#include "engine/core/Log.h"
#include "engine/device/WebAddress.h"
#include "engine/input/Input.h"
#include "engine/loop/EngineContext.h"
#include "engine/loop/EngineLoop.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/DrawList.h"
#include "engine/script/FrameDriver.h"

// clang-format off
EM_JS(char*, checkpoint_page_language, (), {
    var language = (navigator.languages && navigator.languages[0]) || navigator.language || "en";
    var size = lengthBytesUTF8(language) + 1;
    var out = _malloc(size);
    stringToUTF8(language, out, size);
    return out;
});

EM_JS(void, checkpoint_page_open, (const char* url),
      { window.open(UTF8ToString(url), "_blank", "noopener"); });

EM_JS(void, checkpoint_page_vibrate, (int milliseconds), {
    if (navigator.vibrate)
        navigator.vibrate(milliseconds);
});
// clang-format on

// clang-format off
// The browser's back button pops the history entry kept for the game: that is the back key, and the
// entry is put back so the next press is heard too. pagehide saves (the page may never be shown again).
EM_JS(void, checkpoint_page_install, (), {
    if (!history.state || !history.state.checkpoint)
        history.pushState({checkpoint : true}, "");
    window.addEventListener(
        "popstate", function() {
            history.pushState({checkpoint : true}, "");
            _checkpoint_web_back();
        });
    window.addEventListener(
        "pagehide", function() { _checkpoint_web_save(); });
});

EM_JS(void, checkpoint_page_first_frame, (), {
    if (Module.onFirstFrame)
        Module.onFirstFrame();
});

EM_JS(void, checkpoint_page_quit, (), {
    if (Module.onQuit)
        Module.onQuit();
});
// clang-format on

namespace Engine {

namespace {
WebBackend* current = nullptr;
}  // namespace

WebBackend::WebBackend(std::string canvasSelector) : _canvas(std::move(canvasSelector)) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    // The renderer keeps its own multisampled picture and resolves it into the canvas.
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    // WebGL 2 itself has all the renderer uses; asking for every extension costs start-up time.
    attributes.enableExtensionsByDefault = EM_FALSE;
    // web/index.html makes the context before the files arrive, with these same attributes: the
    // canvas hands that one back.
    _context = emscripten_webgl_create_context(_canvas.c_str(), &attributes);
    if (_context <= 0)
        throw std::runtime_error("This browser cannot draw with WebGL 2");
    emscripten_webgl_make_context_current(_context);
    UpdateGeometry();
    double width = 1;
    double height = 1;
    emscripten_get_element_css_size(_canvas.c_str(), &width, &height);
    float pixelRatio = PixelRatio();
    // Vector art is rasterised at the size the logical screen has in device pixels, never below its design
    // size.
    ScreenFit fit(static_cast<int>(width * pixelRatio), static_cast<int>(height * pixelRatio),
                  ScreenFit::kLogicalWidth, _logicalHeight);
    _images = std::make_unique<WebImageLoader>(fit.Scale());
    _renderer = std::make_unique<WebRenderer>();
    _renderer->HoldFramesWhile([](const DrawList& list) { return !WebImageLoader::ReadyToDraw(list); });
    current = this;
    InstallEventHandlers();
}

WebBackend::~WebBackend() {
    emscripten_html5_remove_all_event_listeners();
    current = nullptr;
    _renderer.reset();
    emscripten_webgl_destroy_context(_context);
}

ImageLoader* WebBackend::Images() {
    return _images.get();
}

void WebBackend::Poll(InputQueue& input) {
    for (const InputEvent& event : _heard.Take())
        input.Push(event);
}

Renderer* WebBackend::Screen() {
    return _hidden ? nullptr : _renderer.get();
}

void WebBackend::UpdateGeometry() {
    double cssWidth = 1;
    double cssHeight = 1;
    emscripten_get_element_css_size(_canvas.c_str(), &cssWidth, &cssHeight);
    float pixelRatio = PixelRatio();
    int width = std::max(1, static_cast<int>(std::lround(cssWidth * pixelRatio)));
    int height = std::max(1, static_cast<int>(std::lround(cssHeight * pixelRatio)));
    int currentWidth = 0;
    int currentHeight = 0;
    emscripten_get_canvas_element_size(_canvas.c_str(), &currentWidth, &currentHeight);
    if (currentWidth != width || currentHeight != height)
        emscripten_set_canvas_element_size(_canvas.c_str(), width, height);
    _logicalHeight = ScreenFit::LogicalHeightFor(width, height);
    // Before a runtime is made there is no run to tell; it asks again when it starts (Attached).
    if (EngineContext::Exists())
        Input::SetScreenSize(ScreenFit::kLogicalWidth, _logicalHeight);
    if (_renderer)
        _renderer->SetOutputSize(width, height);
    ScreenFit fit(width, height, ScreenFit::kLogicalWidth, _logicalHeight);
    _translator.SetGeometry(pixelRatio, fit);
    if (EngineContext::Exists())
        Input::SetSafeInsets(SafeAreaInsets(fit, pixelRatio));
}

void WebBackend::InstallEventHandlers() {
    const char* canvas = _canvas.c_str();
    auto touch = [](int type, const EmscriptenTouchEvent* event, void* self) -> EM_BOOL {
        auto* backend = static_cast<WebBackend*>(self);
        if (backend->_loop)
            for (const InputEvent& translated : backend->_translator.TranslateTouch(type, *event))
                backend->_heard.Push(translated);
        return EM_TRUE;  // no scroll, no zoom, no mouse copies
    };
    emscripten_set_touchstart_callback(canvas, this, EM_FALSE, touch);
    emscripten_set_touchmove_callback(canvas, this, EM_FALSE, touch);
    emscripten_set_touchend_callback(canvas, this, EM_FALSE, touch);
    emscripten_set_touchcancel_callback(canvas, this, EM_FALSE, touch);

    auto mouse = [](int type, const EmscriptenMouseEvent* event, void* self) -> EM_BOOL {
        auto* backend = static_cast<WebBackend*>(self);
        if (backend->_loop)
            if (std::optional<InputEvent> translated = backend->_translator.TranslateMouse(type, *event))
                backend->_heard.Push(*translated);
        return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    };
    emscripten_set_mousedown_callback(canvas, this, EM_FALSE, mouse);
    // A drag may leave the canvas: moves and releases are heard on the whole window.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, mouse);

    auto key = [](int type, const EmscriptenKeyboardEvent* event, void* self) -> EM_BOOL {
        auto* backend = static_cast<WebBackend*>(self);
        std::optional<InputEvent> translated = WebEventTranslator::TranslateKey(type, *event);
        if (translated && backend->_loop)
            backend->_heard.Push(*translated);
        return translated.has_value();
    };
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, key);

    emscripten_set_visibilitychange_callback(
        this, EM_FALSE, [](int, const EmscriptenVisibilityChangeEvent* event, void* self) -> EM_BOOL {
            static_cast<WebBackend*>(self)->OnVisibilityChanged(!event->hidden);
            return EM_FALSE;
        });
    checkpoint_page_install();
}

void WebBackend::OnVisibilityChanged(bool visible) {
    if (!visible)
        SavePreferences();
    if (!_loop || visible != _hidden)
        return;
    _heard.Push(InputEvent::FocusChange(visible));
    if (!visible) {
        // Hand the loss of focus on now, undrawn and with no game time in it, then let the loop stop.
        _hidden = true;
        Poll(_loop->Input());
        _loop->SetRenderer(Screen());
        _loop->RunFrame(0);
        return;
    }
    _hidden = false;
    _lastTime = -1;
    // A browser may hold the pending animation frame instead of running it while hidden: then the
    // loop never stopped, and a second one must not start.
    if (_loopStopped) {
        _loopStopped = false;
        emscripten_request_animation_frame_loop(&WebBackend::OnFrame, this);
    }
}

void WebBackend::RunFrames(EngineLoop& loop, FrameDriver* driver, std::function<void()> finished) {
    _loop = &loop;
    _driver = driver;
    _quit = std::move(finished);
    loop.SetRenderer(_renderer.get());
    emscripten_request_animation_frame_loop(&WebBackend::OnFrame, this);
}

int WebBackend::OnFrame(double time, void* self) {
    auto* backend = static_cast<WebBackend*>(self);
    if (backend->_hidden) {
        backend->_loopStopped = true;  // the loop sleeps until the tab is shown again
        return EM_FALSE;
    }
    // No game time passes while pictures the game asked for are decoded: it goes on where it was.
    if (WebImageLoader::Waiting()) {
        backend->_lastTime = -1;
        return EM_TRUE;
    }
    // The first frame (and the first after a wait) counts as one frame at 60 per second.
    float delta =
        backend->_lastTime < 0 ? 1.0f / 60.0f : static_cast<float>((time - backend->_lastTime) / 1000.0);
    backend->_lastTime = time;
    backend->UpdateGeometry();
    if (backend->_driver && !backend->_driver->BeforeFrame()) {
        Application::Quit();
    } else {
        if (backend->_beforeFrame)
            backend->_beforeFrame();
        try {
            backend->Poll(backend->_loop->Input());
            backend->_loop->SetRenderer(backend->Screen());
            backend->_loop->RunFrame(std::clamp(delta, 0.0f, kMaxDelta));
        } catch (const std::exception& error) {
            Log::Error(std::string("The frame stopped: ") + error.what());
            Application::Quit();
        }
        if (backend->_afterFrame)
            backend->_afterFrame(time / 1000.0);
    }
    if (!backend->_firstFrameDone && backend->_renderer->DrawnFrames() > 0) {
        backend->_firstFrameDone = true;
        checkpoint_page_first_frame();
        // In a task of its own, so the first frame is shown before the folder is even listed.
        if (!backend->_imageFolder.empty())
            emscripten_async_call(
                [](void* self) {
                    if (self == current)
                        WebImageLoader::DecodeInBackground(current->_imageFolder);
                },
                backend, 0);
    }
    if (!Application::IsQuitRequested())
        return EM_TRUE;
    SavePreferences();
    if (backend->_quit)
        backend->_quit();
    checkpoint_page_quit();
    return EM_FALSE;
}

void WebBackend::AroundFrames(std::function<void()> before, std::function<void(double seconds)> after) {
    _beforeFrame = std::move(before);
    _afterFrame = std::move(after);
}

float WebBackend::PixelRatio() {
    return static_cast<float>(std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio));
}

void WebBackend::PressBack() {
    if (!current || !current->_loop)
        return;
    // Down and up in one frame read as one press.
    current->_heard.Push(InputEvent::Key(InputEvent::Type::KeyDown, KeyCode::Back));
    current->_heard.Push(InputEvent::Key(InputEvent::Type::KeyUp, KeyCode::Back));
}

void WebBackend::SavePreferences() {
    if (Preferences::HasStore() && Preferences::Store().HasPendingChanges())
        Preferences::Store().Save();
}

std::string WebBackend::PreferredLanguage() {
    char* raw = checkpoint_page_language();
    std::string code(raw);
    std::free(raw);
    code = code.substr(0, code.find_first_of("-_"));
    for (char& c : code)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code.size() >= 2 && code.size() <= 3 ? code : "en";
}

void WebBackend::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Refusing to open an address that is not http or https: " + std::string(url));
        return;
    }
    checkpoint_page_open(std::string(url).c_str());
}

void WebBackend::Vibrate(int milliseconds) {
    if (milliseconds > 0)
        checkpoint_page_vibrate(milliseconds);
}

}  // namespace Engine

extern "C" EMSCRIPTEN_KEEPALIVE void checkpoint_web_save() {
    Engine::WebBackend::SavePreferences();
}

extern "C" EMSCRIPTEN_KEEPALIVE void checkpoint_web_back() {
    Engine::WebBackend::PressBack();
}
