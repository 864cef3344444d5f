// A page that sends the game's signed requests through the browser build's fetch transfer, for the
// browser test to intercept: the salt, the device and the clock are those of the desktop's request
// test, so both builds must sign with the same MD5 digests. Each outcome reaches the page's
// Module.onRequestResult(name, outcome, text).

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/net/ServerRequest.h"
#include "engine/backends/web/BrowserConsoleSink.h"
#include "engine/backends/web/WebBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/VirtualClock.h"
#include "engine/device/Application.h"
#include "engine/loop/EngineContext.h"
#include "engine/loop/Runtime.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

// clang-format off
EM_JS(void, checkpoint_request_result, (const char* name, const char* outcome, const char* text), {
    if (Module.onRequestResult)
        Module.onRequestResult(UTF8ToString(name), UTF8ToString(outcome), UTF8ToString(text));
});

// The returned buffer comes from the module's heap and belongs to the caller, who must free it.
// The extra byte is for the terminating zero, which lengthBytesUTF8 leaves out.
EM_JS(char*, checkpoint_page_origin, (), {
    var origin = location.origin;
    var size = lengthBytesUTF8(origin) + 1;
    var out = _malloc(size);
    stringToUTF8(origin, out, size);
    return out;
});
// clang-format on

namespace {

using BaseModule::Tools::ServerRequest;

class RequestOwner : public Engine::Component {
    ENGINE_COMPONENT(RequestOwner)
};

// The order of the members matters: they are destroyed from last to first, so the runtime goes
// before the backend, store and clock it is given pointers to.
struct RequestCheck {
    Engine::VirtualClock clock{1700000000.25};
    Engine::MemoryPreferenceStore store;
    std::unique_ptr<Engine::WebBackend> backend;
    std::unique_ptr<Engine::Runtime> runtime;
};

// The callback keeps its own copies of both strings, as it can run long after the caller's
// arguments are gone. The raw pointers need to last only for the call, since the script side turns
// them into its own strings at once.
ServerRequest::Callback Report(std::string name, std::string outcome) {
    return [name, outcome](const std::string& text) {
        checkpoint_request_result(name.c_str(), outcome.c_str(), text.c_str());
    };
}

}  // namespace

int main() {
    Engine::AddBrowserConsoleSink();
    static RequestCheck check;
    // The folder has to exist first, because an output stream creates a file but not its parent
    // folders.
    std::filesystem::create_directories("/check");
    // Each temporary stream closes at the end of its statement, so the text is written out before
    // the runtime is given the folder.
    std::ofstream("/check/ServerConfig.json")
        << R"({"requestSalt": "Te5tSalt0123abcd", "connectTimeoutSeconds": 5, "timeoutSeconds": 5})";
    std::ofstream("/check/device-id") << "0123456789abcdef0123456789abcdef";
    check.backend = std::make_unique<Engine::WebBackend>();
    Engine::RuntimeOptions options{"/check", &check.store};
    options.platform = check.backend.get();
    options.deviceIdentifierFolder = "/check";
    check.runtime = std::make_unique<Engine::Runtime>(options);
    // Replaced before the first routine starts, so that no request is begun under another clock.
    check.runtime->Context().clock = &check.clock;
    auto* owner = check.runtime->GetScene().CreateObject("Requests")->AddComponent<RequestOwner>();

    char* origin = checkpoint_page_origin();
    std::string api = std::string(origin) + "/api";
    std::free(origin);
    owner->StartRoutine(
        ServerRequest::Get(api + "/status?x=1", Report("get", "success"), Report("get", "error")));
    // The keys are given out of alphabetical order, and one value holds a space, an ampersand and
    // a non-ASCII letter, which URL encoding has to escape.
    owner->StartRoutine(ServerRequest::Post(api + "/save", {{"b", "2"}, {"a", "1 & ü"}},
                                            Report("post", "success"), Report("post", "error")));
    owner->StartRoutine(
        ServerRequest::Get(api + "/unreachable", Report("broken", "success"), Report("broken", "error")));
    // No request waits for another's result, so the page should tell outcomes apart by name, not
    // by order of arrival.
    check.backend->Run(check.runtime->Loop(), nullptr);
    return 0;
}
