// The rules every platform's transfer follows, with a fake transport standing in for the
// platform's HTTP client: what a body over the limit, a status or a transport's failure means.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpTransfer.h"

namespace Engine {
namespace {

/// Says what the test tells it to, when the transfer polls it.
class FakeTransport final : public HttpTransport {
public:
    // Both the instructions for the transport and the record of what happened to it. It lives
    // outside the transport because the transfer owns and destroys that object, and the tests read
    // the record afterwards.
    struct Script {
        std::vector<std::string> pieces;
        HttpEnding ending;
        /// What the transfer answered to each piece, in order.
        std::vector<bool> accepted;
        int polls = 0;
        bool opened = false;
        bool destroyed = false;
    };

    FakeTransport(Script& script, HttpReceiver& receiver) : _script(script), _receiver(receiver) {
        _script.opened = true;
    }
    // Leaves a mark in the script, the one way to see the destruction from outside.
    ~FakeTransport() override { _script.destroyed = true; }

    /// The first poll delivers everything; a transport stops at the first piece refused.
    void Poll() override {
        // Counts every poll but delivers on the first alone, so a transfer that polls too often is
        // seen in the count and does not receive its body twice.
        if (++_script.polls > 1)
            return;
        for (const std::string& piece : _script.pieces) {
            bool accepted = _receiver.Receive(piece);
            _script.accepted.push_back(accepted);
            if (!accepted)
                break;
        }
        // The ending is reported even after a refusal, as a real client still reports that its
        // download was cut short.
        _receiver.End(_script.ending);
    }

private:
    Script& _script;
    HttpReceiver& _receiver;
};

HttpTransfer::TransportOpener FakeOpener(FakeTransport::Script& script) {
    // The script is captured by reference, so it has to outlive both the opener and the transfer
    // made with it.
    return [&script](HttpReceiver& receiver) { return std::make_unique<FakeTransport>(script, receiver); };
}

HttpSettings Limit(size_t bytes) {
    HttpSettings settings;
    settings.maxResponseBytes = bytes;
    return settings;
}

TEST(HttpTransferRulesTest, TheOutcomeOfEachEndingIsTheSameWhateverTheTransport) {
    struct Case {
        const char* what;
        std::vector<std::string> pieces;
        HttpEnding ending;
        bool failed;
        std::string error;
        std::string body;
    };
    // With a limit of 10, "12345" and "678901" add up to 11 bytes: the first five of the second
    // piece are kept and the transfer fails. A status such as 500 is a successful transfer; status
    // 0 is a failure, with a general text when the transport gives none. The third field of an
    // ending marks a length refused in advance, and the message about the limit then replaces the
    // transport's own.
    const std::vector<Case> cases = {
        {"an answer in pieces", {"hel", "lo"}, {200, ""}, false, "", "hello"},
        {"an error status is an answer", {"gone"}, {500, ""}, false, "", "gone"},
        {"the transport's own failure", {"par"}, {0, "Connection refused"}, true, "Connection refused", "par"},
        {"no status and no text", {}, {0, ""}, true, "The request failed or timed out", ""},
        {"exactly the limit", {"12345", "67890"}, {200, ""}, false, "", "1234567890"},
        {"one byte over the limit", {"12345", "678901"}, {200, ""}, true,
         "The response body is larger than 10 bytes", "1234567890"},
        {"a declared length over the limit", {}, {200, "Maximum file size exceeded", true}, true,
         "The response body is larger than 10 bytes", ""},
    };
    for (const Case& c : cases) {
        // The empty braces are the list of answers, filled during the poll; the counters after it
        // take their defaults.
        FakeTransport::Script script{c.pieces, c.ending, {}};
        HttpTransfer transfer(HttpRequest::Get("https://example.test/"), Limit(10), FakeOpener(script));
        EXPECT_FALSE(transfer.IsDone()) << c.what << ": nothing happens before the first poll";
        // Poll returns whether the transfer has ended, and one poll is enough here because the
        // fake delivers everything at once.
        EXPECT_TRUE(transfer.Poll()) << c.what;
        EXPECT_EQ(transfer.Failed(), c.failed) << c.what;
        EXPECT_EQ(transfer.Error(), c.error) << c.what;
        EXPECT_EQ(transfer.Body(), c.body) << c.what;
        // The status is kept on failure too: a body over the limit still reports 200.
        EXPECT_EQ(transfer.Status(), c.ending.status) << c.what;
    }
}

TEST(HttpTransferRulesTest, ABodyOverTheLimitStopsTheTransportAtThePieceThatPassesIt) {
    // The limit of 6 falls inside the second piece: 4 bytes fit, then "56" is kept and the piece
    // is refused, so "9" is never offered. The "write error" stands for what a client says when
    // its receiver stops it.
    FakeTransport::Script script{{"1234", "5678", "9", "more that never comes"}, {200, "write error"}, {}};
    HttpTransfer transfer(HttpRequest::Get("http://example.test/"), Limit(6), FakeOpener(script));
    transfer.Poll();
    EXPECT_EQ(script.accepted, (std::vector<bool>{true, false}));
    EXPECT_EQ(transfer.Body(), "123456") << "what fits is kept, nothing more";
    EXPECT_EQ(transfer.Error(), "The response body is larger than 6 bytes")
        << "the limit is named, not the transport's reaction to being stopped";
}

TEST(HttpTransferRulesTest, AnAddressThatIsNotHttpNeverReachesATransport) {
    // The scheme is checked while the transfer is constructed, before the opener is called. Such a
    // transfer is finished from the start, and polling it is allowed and changes nothing.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "javascript:alert(1)", "no url", ""}) {
        FakeTransport::Script script;
        HttpTransfer transfer(HttpRequest::Get(url), HttpSettings{}, FakeOpener(script));
        EXPECT_FALSE(script.opened) << url;
        EXPECT_TRUE(transfer.IsDone()) << url;
        EXPECT_TRUE(transfer.Poll()) << url;
        EXPECT_EQ(transfer.Error(), std::string("Only http and https addresses are requested: ") + url);
    }
}

TEST(HttpTransferRulesTest, AnEndedTransferPollsItsTransportNoMoreAndADestroyedOneAbortsIt) {
    FakeTransport::Script script{{"ok"}, {200, ""}, {}};
    {
        HttpTransfer transfer(HttpRequest::Get("https://example.test/"), HttpSettings{}, FakeOpener(script));
        transfer.Poll();
        // The first poll ended the transfer, so this one is answered without asking the transport
        // again.
        transfer.Poll();
        EXPECT_EQ(script.polls, 1);
        // The transport lives on after the end and goes away with its transfer, so destroying a
        // transfer is also how a running one is aborted.
        EXPECT_FALSE(script.destroyed);
    }
    EXPECT_TRUE(script.destroyed);
}

}  // namespace
}  // namespace Engine
