// Frame times of the game's frame loop while an https request to a local server runs, polled once a
// frame as a server request is. The server (openssl s_server on 127.0.0.1) has a certificate made
// for the run; the client trusts it beside the system's authorities, so it reads a bundle as large
// as the system's. Each iteration is one request; the first in the process also reads the bundle.
// Counters: the longest frame of any iteration, and the longest frame of the first one.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include "../tests/game-support/HeadlessGame.h"
#include "../tests/support/LoopbackTlsServer.h"
#include "engine/net/HttpTransfer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kSystemBundle = "/etc/ssl/certs/ca-certificates.crt";

/// The system's authorities followed by the server's own certificate.
std::string TrustedBundle(const Testing::LoopbackTlsServer& server, const Testing::TempFolder& folder) {
    std::string bundle = folder.File("bundle.pem");
    std::ofstream out(bundle, std::ios::binary);
    out << std::ifstream(kSystemBundle, std::ios::binary).rdbuf();
    out << std::ifstream(server.CertificateFile(), std::ios::binary).rdbuf();
    return bundle;
}

void BM_Frames_HttpsRequest(benchmark::State& state) {
    Testing::LoopbackTlsServer server;
    Testing::TempFolder folder;
    Engine::HttpSettings settings;
    settings.certificateAuthorities = TrustedBundle(server, folder);
    Testing::HeadlessGame game;
    game.Frames(10);  // past start-up

    double longest = 0;
    double longestFirst = -1;
    long frames = 0;
    for (auto _ : state) {
        double longestHere = 0;
        Clock::time_point start = Clock::now();
        Engine::HttpTransfer transfer(Engine::HttpRequest::Get(server.Url()), settings);
        for (bool done = false; !done; ++frames) {
            Clock::time_point frameStart = Clock::now();
            game.Frame();
            done = transfer.Poll();
            longestHere =
                std::max(longestHere, std::chrono::duration<double>(Clock::now() - frameStart).count());
            if (Clock::now() - start > std::chrono::seconds(10)) {
                state.SkipWithError("the request did not end within 10 s");
                return;
            }
        }
        if (transfer.Failed() || transfer.Status() != 200) {
            state.SkipWithError(("the request failed: " + transfer.Error()).c_str());
            return;
        }
        if (longestFirst < 0)
            longestFirst = longestHere;
        longest = std::max(longest, longestHere);
    }
    state.counters["longest_frame_ms"] = longest * 1000;
    state.counters["first_request_longest_frame_ms"] = longestFirst * 1000;
    state.counters["frames_per_request"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_Frames_HttpsRequest)->Unit(benchmark::kMillisecond)->Iterations(20);
