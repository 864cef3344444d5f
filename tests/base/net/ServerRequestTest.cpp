/*
 * Runs ServerRequest inside a real engine against an HTTP server on the loopback address. The
 * fixture writes the configuration and device identifier, builds the runtime and stops its clock,
 * so signatures can be compared with fixed digests. Run starts a request as a routine on a
 * component and turns the frame loop until the routine ends, while the callbacks fill a Result;
 * the server's record then shows what was sent. The last tests call the signing functions
 * directly, without a server, and swap the context's clock to choose the time.
 */
#include "base/net/ServerRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/VirtualClock.h"
#include "engine/device/Application.h"
#include "engine/loop/EngineContext.h"
#include "engine/loop/Runtime.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempFolder.h"

namespace BaseModule::Tools {
namespace {

namespace fs = std::filesystem;
using ::Testing::LoopbackHttpServer;
using WallClock = std::chrono::steady_clock;

// Sixteen letters and digits, the form ServerConfig accepts. Changing it or the device makes the
// four digests below wrong.
constexpr const char* kSalt = "Te5tSalt0123abcd";
constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";
// Worked out apart from the code under test (md5sum over the joined texts) for the salt and device
// above at 1700000000 and 1700000001 seconds.
constexpr const char* kHardwareAt0 = "cd4fbf716a36a7e2d4bca55e28045a80";
constexpr const char* kUserAt0 = "5f77ff1970015130be350474f9b95245";
constexpr const char* kHardwareAt1 = "2898fbe6420412e80f1677ac0d7b4a18";
constexpr const char* kUserAt1 = "40752b0d1e60e6ff25db632980aa33b5";

// Has no behaviour of its own; it exists because a routine is started on a component and ends with
// it.
class RequestOwner : public Engine::Component {
    ENGINE_COMPONENT(RequestOwner)
};

bool IsLowerHex32(const std::string& text) {
    return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

/// A running engine (scene, frame loop) with a resource folder holding a server configuration, a
/// device identifier and a clock stopped at 1700000000.25 s.
class ServerRequestTest : public ::testing::Test {
protected:
    // What one call of Run saw. Both callbacks write to text, so the two counts tell which of them
    // it came from.
    struct Result {
        int successes = 0;
        int errors = 0;
        std::string text;  // what the one callback received
        long frames = 0;   // frames run while the request was pending
        double seconds = 0;
        double longestFrame = 0;
    };

    ServerRequestTest() {
        WriteConfig(30);
        std::ofstream(folder / "device-id") << kDevice;
        Engine::RuntimeOptions options{folder, &store};
        options.deviceIdentifierFolder = folder;
        runtime = std::make_unique<Engine::Runtime>(options);
        // Replaces the runtime's clock before a request is made. The stopped time has a fraction
        // of .25, so a signature matches the digests for 1700000000 only if the fraction is
        // dropped.
        runtime->Context().clock = &clock;
        owner = runtime->GetScene().CreateObject("Requests")->AddComponent<RequestOwner>();
    }
    ~ServerRequestTest() override {
        // The runtime goes first, so lines it logs while shutting down are searched for the salt
        // too.
        runtime.reset();
        for (const Engine::LogLine& line : log.Lines())
            EXPECT_EQ(line.text.find(kSalt), std::string::npos) << "the salt is never logged: " << line.text;
    }

    // The raw literals leave the quotes around the salt open and close them again. For 30 the file
    // reads {"requestSalt": "Te5tSalt0123abcd", "connectTimeoutSeconds": 5, "timeoutSeconds": 30}.
    // The connection limit stays at 5 whatever is passed.
    void WriteConfig(float timeoutSeconds) {
        std::ofstream(folder / "ServerConfig.json")
            << R"({"requestSalt": ")" << kSalt << R"(", "connectTimeoutSeconds": 5, "timeoutSeconds": )"
            << timeoutSeconds << "}";
    }

    /// Starts the routine `make` builds (given the two callbacks) on the owner and runs frames, a
    /// millisecond apart, until it has ended (at most 10 s), then ten more to see nothing else comes.
    Result Run(
        const std::function<Engine::RoutineStep(ServerRequest::Callback, ServerRequest::Callback)>& make) {
        // Shared with both callbacks, which hold it by value: if the 10 s limit ends the wait
        // while the routine is still pending, a late callback still writes to a live object.
        auto result = std::make_shared<Result>();
        owner->StartRoutine(
            make([result](const std::string& body) { ++result->successes, result->text = body; },
                 [result](const std::string& error) { ++result->errors, result->text = error; }));
        WallClock::time_point start = WallClock::now();
        // Counts the routines of the whole scene, so one started before Run is waited for as well.
        while (runtime->GetScene().Routines().Count() > 0 &&
               WallClock::now() - start < std::chrono::seconds(10)) {
            WallClock::time_point before = WallClock::now();
            runtime->Loop().RunFrame(1.0f / 60);
            // Times RunFrame alone, without the sleep below, so a frame that blocked on the
            // network would show here.
            result->longestFrame = std::max(result->longestFrame,
                                            std::chrono::duration<double>(WallClock::now() - before).count());
            ++result->frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        result->seconds = std::chrono::duration<double>(WallClock::now() - start).count();
        // A second callback in these frames would raise a count above 1, which the tests comparing
        // successes or errors with 1 would notice.
        for (int i = 0; i < 10; ++i)
            runtime->Loop().RunFrame(1.0f / 60);
        return *result;
    }

    // Checks the three signing headers by value and by order: device, then hardware, then user.
    // The digests fit because the fixture's clock stands still, however long the request takes.
    // The chained comparison also fails for a negative index.
    static void ExpectSignedAt0(const LoopbackHttpServer::Request& request) {
        EXPECT_EQ(request.Header("deviceUniqueIdentifier"), kDevice);
        EXPECT_EQ(request.Header("AuthorizationHardware"), kHardwareAt0);
        EXPECT_EQ(request.Header("AuthorizationUser"), kUserAt0);
        int device = request.HeaderIndex("deviceUniqueIdentifier");
        int hardware = request.HeaderIndex("AuthorizationHardware");
        int user = request.HeaderIndex("AuthorizationUser");
        EXPECT_TRUE(device >= 0 && device < hardware && hardware < user)
            << device << " " << hardware << " " << user;
    }

    // Declared first, so it records from before the runtime is built and is destroyed last. The
    // clock and the store come before the runtime because it is given pointers to them.
    Engine::LogCapture log;
    ::Testing::TempFolder temp;
    const fs::path& folder = temp.Path();
    Engine::VirtualClock clock{1700000000.25};
    Engine::MemoryPreferenceStore store;
    std::unique_ptr<Engine::Runtime> runtime;
    RequestOwner* owner = nullptr;
};

TEST_F(ServerRequestTest, AGetIsSignedAndItsBodyReachesOnSuccessWhileFramesRunOn) {
    auto server = LoopbackHttpServer::Answering(200, "{\"ok\":true}");
    Result result = Run([&](auto onSuccess, auto onError) {
        return ServerRequest::Get(server.Url("/status?x=1"), onSuccess, onError);
    });

    EXPECT_EQ(result.successes, 1);
    EXPECT_EQ(result.errors, 0);
    EXPECT_EQ(result.text, "{\"ok\":true}");
    auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "GET");
    EXPECT_EQ(received[0].target, "/status?x=1");
    ExpectSignedAt0(received[0]);
    EXPECT_EQ(received[0].Header("Timestamp"), "") << "the timestamp is signed, not sent";
}

// std::map sorts by key, so the fields go out as day, name, score although they are listed
// otherwise. In the value a space becomes %20 and & becomes %26; a bare & would split the name
// into two fields.
TEST_F(ServerRequestTest, APostSendsTheFormInTheMapsOrderSigned) {
    auto server = LoopbackHttpServer::Answering(200, "saved");
    std::map<std::string, std::string> form{{"score", "120"}, {"name", "Ann & Bo"}, {"day", "3"}};
    Result result = Run([&](auto onSuccess, auto onError) {
        return ServerRequest::Post(server.Url("/save"), form, onSuccess, onError);
    });

    EXPECT_EQ(result.successes, 1);
    EXPECT_EQ(result.text, "saved");
    auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(received[0].body, "day=3&name=Ann%20%26%20Bo&score=120");
    ExpectSignedAt0(received[0]);
}

// A status of 500 is still an answer: its body goes to onSuccess, and the caller has to recognise
// an error page by its content.
TEST_F(ServerRequestTest, AServerErrorPageReachesOnSuccess) {
    auto server = LoopbackHttpServer::Answering(500, "Internal error page");
    Result result = Run([&](auto onSuccess, auto onError) {
        return ServerRequest::Post(server.Url(), {{"a", "1"}}, onSuccess, onError);
    });
    EXPECT_EQ(result.successes, 1);
    EXPECT_EQ(result.errors, 0);
    EXPECT_EQ(result.text, "Internal error page");
}

TEST_F(ServerRequestTest, ARefusedConnectionReachesOnErrorWithItsText) {
    std::string url = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/";
    Result result =
        Run([&](auto onSuccess, auto onError) { return ServerRequest::Get(url, onSuccess, onError); });
    EXPECT_EQ(result.successes, 0);
    EXPECT_EQ(result.errors, 1);
    // The first letter is left out so that both "Connect" and "connect" match.
    EXPECT_NE(result.text.find("onnect"), std::string::npos) << result.text;
}

TEST_F(ServerRequestTest, AServerThatNeverAnswersEndsInOnErrorAfterTheConfiguredTimeOut) {
    // Rewrites the file after the runtime was built, so the test also needs the configuration to
    // be read no earlier than the request. At 0.4 s the whole request ends long before the
    // connection limit of 5 s.
    WriteConfig(0.4f);
    auto server = LoopbackHttpServer::Silent();
    Result result = Run(
        [&](auto onSuccess, auto onError) { return ServerRequest::Get(server.Url(), onSuccess, onError); });

    EXPECT_EQ(result.successes, 0);
    EXPECT_EQ(result.errors, 1);
    EXPECT_NE(result.text.find("timed out"), std::string::npos) << result.text;
    // Slightly under the 0.4 s limit, which leaves room for timer rounding.
    EXPECT_GE(result.seconds, 0.39);
    EXPECT_LT(result.seconds, 5.0) << "ended by the configured time-out";
    // Even if each sleep stretched to 16 ms, 0.4 s would hold about 25 frames. A request that
    // blocked the loop would give one frame or so, lasting nearly the full 0.4 s, and fail the
    // next check too.
    EXPECT_GT(result.frames, 20) << "frames went on while the request was pending";
    EXPECT_LT(result.longestFrame, 0.15) << "no frame waited for the server";
    ASSERT_EQ(server.Requests().size(), 1u);
    ExpectSignedAt0(server.Requests()[0]);
}

TEST_F(ServerRequestTest, AbsentCallbacksAreSkipped) {
    auto server = LoopbackHttpServer::Answering(200, "ignored");
    auto refused = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/";
    for (const std::string& url : {server.Url(), refused}) {
        // Started outside Run, so two requests without callbacks are pending together for each
        // address. The live server therefore sees two in total, and the refused address adds none.
        // Result's counts stay at zero here, which is why the test looks at the routine count
        // instead.
        owner->StartRoutine(ServerRequest::Get(url, nullptr, nullptr));
        Result result = Run([&](auto, auto) { return ServerRequest::Get(url, nullptr, nullptr); });
        EXPECT_EQ(runtime->GetScene().Routines().Count(), 0u) << url << ": both routines ended";
        EXPECT_GT(result.frames, 0);
    }
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(ServerRequestTest, ARequestWhoseComponentIsDestroyedCallsNeither) {
    auto server = LoopbackHttpServer::Silent();
    int calls = 0;
    owner->StartRoutine(ServerRequest::Get(
        server.Url(), [&](const std::string&) { ++calls; }, [&](const std::string&) { ++calls; }));
    // Lets the request get under way before its owner goes.
    runtime->Loop().RunFrame(1.0f / 60);
    // Destroys the whole object, after which owner must not be used. The server stays silent and
    // the time-out is 30 s, so within the following frames it is the loss of the component that
    // ends the routine.
    runtime->GetScene().Destroy(owner->Owner());
    for (int i = 0; i < 30; ++i) {
        runtime->Loop().RunFrame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(runtime->GetScene().Routines().Count(), 0u);
}

TEST_F(ServerRequestTest, TheHardwareSignatureChangesWithTheSecondAndTheUserSignatureWithIt) {
    struct Case {
        double wallSeconds;
        const char* hardware;
        const char* user;
    };
    const Case cases[] = {
        {1700000000.0, kHardwareAt0, kUserAt0},
        {1700000000.999, kHardwareAt0, kUserAt0},  // the same second
        {1700000001.0, kHardwareAt1, kUserAt1},
        {1700000001.5, kHardwareAt1, kUserAt1},
    };
    for (const Case& c : cases) {
        Engine::VirtualClock at(c.wallSeconds);
        // The context holds a plain pointer to this local clock, so it is set anew in each round
        // and put back to the fixture's clock after the loop.
        Engine::EngineContext::Current().clock = &at;
        Engine::HttpRequest request = Engine::HttpRequest::Get("http://127.0.0.1/");
        EXPECT_EQ(&ServerRequest::SignRequest(request), &request) << "the same request comes back";
        ASSERT_EQ(request.Headers().size(), 3u);
        EXPECT_EQ(request.Headers()[0].name, "deviceUniqueIdentifier");
        EXPECT_EQ(request.Headers()[0].value, kDevice);
        EXPECT_EQ(request.Headers()[1].name, "AuthorizationHardware");
        EXPECT_EQ(request.Headers()[1].value, c.hardware) << c.wallSeconds;
        EXPECT_EQ(request.Headers()[2].name, "AuthorizationUser");
        EXPECT_EQ(request.Headers()[2].value, c.user) << c.wallSeconds;
        EXPECT_TRUE(IsLowerHex32(request.Headers()[1].value) && IsLowerHex32(request.Headers()[2].value));
        // The user signature is made from the hardware signature, which is how the second reaches
        // it.
        EXPECT_EQ(ServerRequest::SignUser(ServerRequest::SignHardware()), c.user);
    }
    Engine::EngineContext::Current().clock = &clock;
}

TEST_F(ServerRequestTest, TheTimestampIsWholeSecondsInPlainDigits) {
    struct Case {
        double wallSeconds;
        const char* timestamp;
    };
    // The fraction is cut off, not rounded: .999 stays in its second and 0.5 gives "0". 4102444800
    // is above 2147483647, so a signed 32-bit count would overflow, and its ten digits must not
    // turn into exponent form.
    for (const Case& c : {Case{1700000000.25, "1700000000"}, Case{1700000000.999, "1700000000"},
                          Case{0.5, "0"}, Case{4102444800.0, "4102444800"}}) {
        Engine::VirtualClock at(c.wallSeconds);
        Engine::EngineContext::Current().clock = &at;
        EXPECT_EQ(ServerRequest::Timestamp(), c.timestamp) << c.wallSeconds;
    }
    Engine::EngineContext::Current().clock = &clock;
}

TEST_F(ServerRequestTest, Md5StringsAreLowerCaseHexOfAsciiWithOtherCharactersAsQuestionMarks) {
    struct Case {
        std::string text;
        const char* digest;
    };
    // The literals are split before "b" because a hex escape takes in as many hex digits as
    // follow, and b is one: "\x9Cb" would be read as a single, too large value. Both split texts
    // must hash like "a?b".
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"a?b", "0166d849f21a9d699d896ea2a79a375f"},
        {"a\xD0\x9C"
         "b",
         "0166d849f21a9d699d896ea2a79a375f"},  // a two-byte letter is one "?"
        {"a\xE2\x82\xAC"
         "b",
         "0166d849f21a9d699d896ea2a79a375f"},                      // so is a three-byte sign
        {"\xD0\x9C\xD0\x9C", "ea03fcb8c47822bce772cf6c07d0ebbb"},  // "??"
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServerRequest::GetMd5String(c.text), c.digest) << c.text;
}

TEST_F(ServerRequestTest, SigningWithoutADeviceIdentifierIsAnError) {
    // Takes away the folder the fixture had set. Signing then has to throw, so a request without a
    // device identifier does not go out half signed.
    Engine::Application::SetDeviceIdentifierFolder({});
    Engine::HttpRequest request = Engine::HttpRequest::Get("http://127.0.0.1/");
    EXPECT_THROW(ServerRequest::SignRequest(request), std::logic_error);
}

}  // namespace
}  // namespace BaseModule::Tools
