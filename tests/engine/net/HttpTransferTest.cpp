/*
 * Drives HTTP transfers against servers on the loopback interface and checks both what the client
 * reports and what the server received. A test builds a request and its settings, hands them to a
 * transfer and calls PollUntilDone, which ticks it as a frame loop would and times each tick.
 * Status, body and error are read only after that. The polling loop gives up without failing the
 * test, so a test that depends on completion has to ask IsDone itself. The header test at the end
 * is the exception: it sends nothing and checks the request alone.
 */
#include "engine/net/HttpTransfer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/LoopbackHttpServer.h"
#include "support/LoopbackTlsServer.h"

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;
using ::Testing::LoopbackHttpServer;
using ::Testing::LoopbackTlsServer;

// What a run of polls cost. The longest single poll is kept apart because the total also holds the
// pauses between polls and would hide one call that blocked.
struct Outcome {
    int polls = 0;
    double seconds = 0;
    double longestPoll = 0;
};

/// Polls as a frame loop would, a millisecond apart, until the transfer completes (at most 10 s).
Outcome PollUntilDone(HttpTransfer& transfer) {
    Outcome outcome;
    Clock::time_point start = Clock::now();
    // The limit is looked at between polls, so it cannot cut short a poll that blocks. Running out
    // of time returns the same kind of outcome as completion.
    while (Clock::now() - start < std::chrono::seconds(10)) {
        Clock::time_point before = Clock::now();
        bool done = transfer.Poll();
        outcome.longestPoll =
            std::max(outcome.longestPoll, std::chrono::duration<double>(Clock::now() - before).count());
        ++outcome.polls;
        if (done)
            break;
        // The pause comes after the poll was timed, so it adds to the total seconds but not to the
        // longest poll.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    outcome.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return outcome;
}

TEST(HttpTransferTest, AGetSendsItsHeadersInOrderAndReadsTheAnswer) {
    auto server = LoopbackHttpServer::Answering(200, "hello");
    HttpRequest request = HttpRequest::Get(server.Url("/path?q=1"));
    request.SetHeader("Zeta", "1");
    request.SetHeader("Alpha", "2");
    request.SetHeader("zeta", "3");  // the same header, in another case: replaced where it stands
    HttpTransfer transfer(request, HttpSettings{});
    PollUntilDone(transfer);

    ASSERT_TRUE(transfer.IsDone());
    EXPECT_FALSE(transfer.Failed()) << transfer.Error();
    EXPECT_EQ(transfer.Status(), 200);
    EXPECT_EQ(transfer.Body(), "hello");
    auto received = server.Requests();
    // An ASSERT, because the lines below index the first request and would read past the end of an
    // empty list.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "GET");
    EXPECT_EQ(received[0].target, "/path?q=1");
    EXPECT_EQ(received[0].Header("Zeta"), "3");
    EXPECT_EQ(received[0].Header("Alpha"), "2");
    // Replacing the value kept the place of the first SetHeader call. Removing the old header and
    // appending the new one would send Alpha first.
    EXPECT_LT(received[0].HeaderIndex("Zeta"), received[0].HeaderIndex("Alpha"));
}

TEST(HttpTransferTest, APostSendsItsFieldsUrlEncodedInOrder) {
    auto server = LoopbackHttpServer::Answering(200, "ok");
    HttpTransfer transfer(
        HttpRequest::PostForm(server.Url("/form"),
                              {{"score", "10"}, {"name", "a b&c=d"}, {"city", "\xD0\x9C"}, {"empty", ""}}),
        HttpSettings{});
    PollUntilDone(transfer);

    EXPECT_FALSE(transfer.Failed()) << transfer.Error();
    auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    // The space becomes %20, and the & and = inside a value become %26 and %3D so they cannot pass
    // for separators. The two bytes of the city are escaped one by one, and the empty field keeps
    // its name and its equals sign.
    EXPECT_EQ(received[0].body, "score=10&name=a%20b%26c%3Dd&city=%D0%9C&empty=");
    EXPECT_EQ(received[0].Header("Expect"), "") << "no pause for a 100-continue the server never sends";
}

TEST(HttpTransferTest, AnHttpErrorStatusIsAnAnswerNotAFailure) {
    for (int status : {404, 500, 503}) {
        // Each status has its own page text, so an answer mixed up with that of another round
        // would show in the body check.
        auto server = LoopbackHttpServer::Answering(status, "error page " + std::to_string(status));
        HttpTransfer transfer(HttpRequest::Get(server.Url()), HttpSettings{});
        PollUntilDone(transfer);
        // Failed() tells only that the exchange itself broke down. A caller that wants to know
        // whether the server granted the request must look at Status() too.
        EXPECT_FALSE(transfer.Failed()) << status << ": " << transfer.Error();
        EXPECT_EQ(transfer.Status(), status);
        EXPECT_EQ(transfer.Body(), "error page " + std::to_string(status));
    }
}

TEST(HttpTransferTest, ARefusedConnectionFailsWithTheTransfersText) {
    HttpTransfer transfer(
        HttpRequest::Get("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort())),
        HttpSettings{});
    PollUntilDone(transfer);
    ASSERT_TRUE(transfer.IsDone());
    EXPECT_TRUE(transfer.Failed());
    // The first letter is left out so that the text matches with a capital or a small c.
    EXPECT_NE(transfer.Error().find("onnect"), std::string::npos) << transfer.Error();
    // No answer came, so there is no status to report; 0 is not a status an HTTP server can send.
    EXPECT_EQ(transfer.Status(), 0);
}

TEST(HttpTransferTest, AServerThatNeverAnswersTimesOutWithoutHoldingAnyPoll) {
    auto server = LoopbackHttpServer::Silent();
    HttpSettings settings;
    settings.timeoutSeconds = 2;
    HttpTransfer transfer(HttpRequest::Get(server.Url()), settings);
    Outcome outcome = PollUntilDone(transfer);

    ASSERT_TRUE(transfer.IsDone());
    EXPECT_TRUE(transfer.Failed());
    EXPECT_NE(transfer.Error().find("timed out"), std::string::npos) << transfer.Error();
    // The bound lies 10 ms under the time-out of 2 s: an end that comes a hair early passes, while
    // one that fails at once does not.
    EXPECT_GE(outcome.seconds, 1.99);
    EXPECT_LT(outcome.seconds, 9.5) << "ended by the time-out, not by the test's own limit";
    // With pauses of a millisecond, two seconds have room for up to about 2000 polls, so 20 leaves
    // a wide margin for a slow machine.
    EXPECT_GT(outcome.polls, 20) << "the time was spent in many short polls";
    // A poll that waited for the server would hold the whole time-out; a busy machine's slowest
    // poll stays far below half of it.
    EXPECT_LT(outcome.longestPoll, settings.timeoutSeconds / 2) << "no poll waits for the server";
    EXPECT_EQ(server.Requests().size(), 1u) << "the request did reach the server";
}

TEST(HttpTransferTest, ATinyTimeOutIsRoundedUpToAMillisecondNotTurnedOff) {
    // Parts of a millisecond go up: 0.4 ms gives 1 and 1.5 ms gives 2, and zero gives 1 as well.
    // The float 0.3f lies slightly above 0.3, so a plain ceiling taken in double precision would
    // give 301 instead of 300.
    const std::pair<float, long> cases[] = {
        {0.0004f, 1}, {0.0f, 1}, {0.0015f, 2}, {0.3f, 300}, {10.0f, 10000}};
    for (auto [seconds, milliseconds] : cases)
        EXPECT_EQ(HttpSettings::Milliseconds(seconds), milliseconds) << seconds;

    // libcurl reads a time-out of 0 as none: rounded to nearest, this one waited for ever.
    auto server = LoopbackHttpServer::Silent();
    HttpSettings settings;
    settings.timeoutSeconds = 0.0004f;
    HttpTransfer transfer(HttpRequest::Get(server.Url()), settings);
    PollUntilDone(transfer);
    ASSERT_TRUE(transfer.IsDone()) << "still waiting after the test's 10 s";
    EXPECT_NE(transfer.Error().find("timed out"), std::string::npos) << transfer.Error();
}

TEST(HttpTransferTest, AnHttpsPeerIsCheckedAgainstTheAuthoritiesTrusted) {
    LoopbackTlsServer server;
    HttpSettings trusting;
    // The server's own certificate is named as the authority, so the check passes by trusting
    // exactly this peer.
    trusting.certificateAuthorities = server.CertificateFile();
    HttpTransfer trusted(HttpRequest::Get(server.Url()), trusting);
    PollUntilDone(trusted);
    ASSERT_TRUE(trusted.IsDone());
    EXPECT_FALSE(trusted.Failed()) << trusted.Error();
    EXPECT_EQ(trusted.Status(), 200);
    EXPECT_NE(trusted.Body().find("s_server"), std::string::npos) << trusted.Body();

    // The system's authorities never signed a certificate made a moment ago.
    HttpTransfer untrusted(HttpRequest::Get(server.Url()), HttpSettings{});
    PollUntilDone(untrusted);
    ASSERT_TRUE(untrusted.IsDone());
    EXPECT_TRUE(untrusted.Failed());
    EXPECT_NE(untrusted.Error().find("certificate"), std::string::npos) << untrusted.Error();
    // The check comes before any of the answer is handed over, so a caller sees no content from a
    // peer that failed it.
    EXPECT_TRUE(untrusted.Body().empty());

    HttpSettings unreadable;
    // An authority file that cannot be read must not switch the check off, so the transfer fails
    // instead of going on unchecked.
    unreadable.certificateAuthorities = server.CertificateFile() + ".missing";
    HttpTransfer none(HttpRequest::Get(server.Url()), unreadable);
    PollUntilDone(none);
    EXPECT_TRUE(none.Failed()) << "no authorities, no peer trusted";
}

TEST(HttpTransferTest, ABodyOverTheLimitFailsNamingTheLimit) {
    auto server = LoopbackHttpServer::Answering(200, std::string(2000, 'x'));
    HttpSettings settings;
    settings.maxResponseBytes = 1000;
    HttpTransfer transfer(HttpRequest::Get(server.Url()), settings);
    PollUntilDone(transfer);
    EXPECT_TRUE(transfer.Failed());
    EXPECT_EQ(transfer.Error(), "The response body is larger than 1000 bytes");

    // The same 2000-byte answer is fetched with the limit raised to its exact size. A comparison
    // that refused at equality would fail here.
    settings.maxResponseBytes = 2000;
    HttpTransfer exact(HttpRequest::Get(server.Url()), settings);
    PollUntilDone(exact);
    EXPECT_FALSE(exact.Failed()) << "a body of exactly the limit is read: " << exact.Error();
    EXPECT_EQ(exact.Body().size(), 2000u);
}

TEST(HttpTransferTest, OnlyHttpAndHttpsAreSpokenRedirectsIncluded) {
    // The target has to be running first, because its address, with the port, goes into the
    // redirect of the second server.
    auto target = LoopbackHttpServer::Answering(200, "moved here");
    auto toHttp = LoopbackHttpServer::Answering(302, "", "Location: " + target.Url("/new") + "\r\n");
    HttpTransfer followed(HttpRequest::Get(toHttp.Url()), HttpSettings{});
    PollUntilDone(followed);
    EXPECT_FALSE(followed.Failed()) << followed.Error();
    EXPECT_EQ(followed.Body(), "moved here");
    ASSERT_EQ(target.Requests().size(), 1u);
    EXPECT_EQ(target.Requests()[0].target, "/new");

    auto toFile = LoopbackHttpServer::Answering(302, "", "Location: file:///etc/passwd\r\n");
    // The file address is tried directly and again behind a redirect, since a check of the first
    // address alone would miss one chosen by the server. The other two are a different protocol
    // and text that is no address.
    for (const std::string& url : {std::string("file:///etc/passwd"), toFile.Url(),
                                   std::string("ftp://127.0.0.1/"), std::string("no url")}) {
        HttpTransfer refused(HttpRequest::Get(url), HttpSettings{});
        PollUntilDone(refused);
        EXPECT_TRUE(refused.Failed()) << url;
        // On Unix systems the password file has an entry for root, so finding this text would mean
        // that the file had been read.
        EXPECT_EQ(refused.Body().find("root:"), std::string::npos) << url;
    }
}

TEST(HttpTransferTest, AHeaderThatCouldWriteHeadersOfItsOwnIsRefused) {
    HttpRequest request = HttpRequest::Get("http://127.0.0.1/");
    // A line break ends a header, and the text after it would go out as a header of its own. CR
    // and LF are therefore refused singly as well as in a pair.
    for (const char* value : {"a\r\nInjected: 1", "a\nb", "a\rb"})
        EXPECT_THROW(request.SetHeader("Name", value), std::invalid_argument) << value;
    // The length of 3 keeps the NUL in the name. Without it the view would end at "a", which is a
    // valid name.
    EXPECT_THROW(request.SetHeader(std::string_view("a\0b", 3), "v"), std::invalid_argument);
    // A space or colon would change where the name ends, and an empty name would leave a line that
    // starts with the colon.
    for (const char* name : {"", "Bad Name", "Bad:Name", "Bad\r\nName"})
        EXPECT_THROW(request.SetHeader(name, "v"), std::invalid_argument) << name;
    // None of the eight refused calls left anything behind, so a caller can catch the exception
    // and go on using the request.
    EXPECT_TRUE(request.Headers().empty());
}

}  // namespace
}  // namespace Engine
