// The connectivity check against a web server the test runs on the loopback address, the web
// worker's limits, and the device-speed rule.
#include "LoopbackServer.h"

#include "services/CheckForDeviceIfSlow.h"
#include "services/InternetChecker.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/WebRequest.h"

#include <gtest/gtest.h>

#include <optional>

namespace relvano::test {
namespace {

// Checks three services under inputs the tests fully control. In the fixture a question travels
// from the checker to the web worker, and the reply reaches the callback only when a later
// rt.frame runs, so a test waits for the worker first and then steps a frame. Web addresses come
// from LoopbackServer objects that live as long as the test or loop pass using them. The remaining
// tests need no checker in a scene: they call htmlOf and eng::webGet directly, or feed memory and
// core numbers to classify.
class InternetCheckerTest : public testing::Test {
protected:
    void SetUp() override {
        eng::Log::setEcho(false);
        eng::Log::clear();
        checker = &rt.scene().createObject("InternetChecker").addComponent<InternetChecker>();
        rt.frame(1.f / 60.f);
    }

    // Asks, lets the worker answer, and runs the frame that hands the answer over.
    std::optional<bool> ask(const std::string& url) {
        // Empty means the callback never ran, so a missing answer fails a comparison with false
        // instead of passing as "not connected".
        std::optional<bool> answer;
        // The callback writes to this local by reference, so it has to run before ask returns; the
        // wait and the frame below see to that.
        checker->IsConnected(url, [&](bool connected) { answer = connected; });
        rt.web.waitUntilAnswered();
        rt.frame(1.f / 60.f);
        return answer;
    }

    eng::Runtime rt;
    // Points into rt's scene and owns nothing; once its object is destroyed it must not be used
    // again.
    InternetChecker* checker = nullptr;
};

TEST_F(InternetCheckerTest, ConnectedOnlyForASuccessfulAnswerWithABody) {
    struct Case {
        const char* name;
        std::string reply;
        bool connected;
    };
    // Success ends at 298: a 299 is refused even with a body. The broken reply promises 50 bytes
    // but sends 5 before the connection closes, so the read fails despite its status 200.
    const Case cases[] = {
        {"200 with a body", httpReply(200, "<html>hello</html>"), true},
        {"298 with a body", httpReply(298, "ok"), true},
        {"299 with a body", httpReply(299, "ok"), false},
        {"404 with a body", httpReply(404, "not found"), false},
        {"200 without a body", httpReply(200, ""), false},
        {"a broken body", "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nshort", false},
        {"a redirect to ftp", httpReply(302, "", "Location: ftp://127.0.0.1/file\r\n"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server(c.reply);
        EXPECT_EQ(ask(server.url()), c.connected);
    }
}

TEST_F(InternetCheckerTest, NoServerOrASilentOneIsNotConnected) {
    EXPECT_EQ(ask("http://127.0.0.1:" + std::to_string(LoopbackServer::unusedPort()) + "/"), false);
    EXPECT_TRUE(eng::Log::contains("InternetChecker: no answer from http://127.0.0.1:"));

    // The silent server holds the request until the 2 s time-out; frames go on meanwhile.
    LoopbackServer silent("");
    std::optional<bool> answer;
    checker->IsConnected(silent.url(), [&](bool connected) { answer = connected; });
    // These frames run while the request is still held, so an answer here would mean that a frame
    // had blocked or invented one.
    for (int i = 0; i < 5; ++i)
        rt.frame(1.f / 60.f);
    EXPECT_FALSE(answer) << "a frame never waits for the answer";
    EXPECT_EQ(rt.web.outstanding(), 1u);
    rt.web.waitUntilAnswered();
    rt.frame(1.f / 60.f);
    EXPECT_EQ(answer, false);
    EXPECT_EQ(rt.web.outstanding(), 0u);
}

TEST_F(InternetCheckerTest, OnlyWebAddressesAreAskedAndTheyAreRefusedAtOnce) {
    // Three schemes that are not web addresses, then an http address without a host and one with a
    // space in the host.
    for (const char* url :
         {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://x", "http://", "http://a b/"}) {
        SCOPED_TRACE(url);
        std::optional<bool> answer;
        checker->IsConnected(url, [&](bool connected) { answer = connected; });
        // The callback has already run inside IsConnected, which is why this test has no wait and
        // no frame.
        EXPECT_EQ(answer, false) << "answered without a frame or a request";
        EXPECT_EQ(rt.web.outstanding(), 0u);
    }
    EXPECT_TRUE(eng::Log::contains("only http and https addresses are: file:///etc/passwd"));
}

TEST_F(InternetCheckerTest, TheAnswerArrivesOnALaterFrameAndTheConsoleFormKeepsIt) {
    LoopbackServer server(httpReply(200, std::string(200, 'x')));
    const auto sentIn = rt.time.frameCount;
    // This form takes no callback; its result is read from the checker's answers, isConnected and
    // html fields.
    checker->GetHtmlFromUri(server.url());
    rt.web.waitUntilAnswered();
    EXPECT_EQ(checker->answers, 0) << "answered, but not handed over outside a frame";
    rt.frame(1.f / 60.f);
    EXPECT_GT(rt.time.frameCount, sentIn);
    EXPECT_EQ(checker->answers, 1);
    EXPECT_TRUE(checker->isConnected);
    // The body has 200 characters, of which the checker keeps the first 80.
    EXPECT_EQ(checker->html, std::string(80, 'x'));

    // A checker that goes while its request is out hears nothing.
    checker->IsConnected(server.url());
    // The request is still counted as outstanding here and must drain without its owner; from this
    // line on only rt is used, as checker dangles.
    checker->gameObject().scene().destroy(checker->gameObject());
    rt.web.waitUntilAnswered();
    rt.frame(1.f / 60.f);
    rt.frame(1.f / 60.f);
    EXPECT_EQ(rt.web.outstanding(), 0u);
}

TEST(InternetCheckerHtml, TheFirst80CharactersOfASuccessfulBody) {
    eng::WebResponse r;
    r.status = 200;
    std::string accents;
    for (int i = 0; i < 100; ++i)
        accents += "\xc3\xa9"; // é
    // Each é takes two bytes in UTF-8, so the body is 200 bytes and 80 characters are 160 bytes. A
    // cut at 80 bytes would keep only 40 characters.
    r.body = accents;
    EXPECT_EQ(InternetChecker::htmlOf(r), accents.substr(0, 160)) << "80 characters, not 80 bytes";
    r.body = "short";
    EXPECT_EQ(InternetChecker::htmlOf(r), "short");
    // Status 200 and the body "short" are still set, so the failed flag alone must empty the
    // result.
    r.failed = true;
    EXPECT_EQ(InternetChecker::htmlOf(r), "") << "a failed read is not connected";
}

TEST(WebGet, RedirectsAreFollowedAtMostThreeTimesAndBodiesAreCapped) {
    {
        // Every request gets the same relative redirect, so the chain has no end and only the
        // redirect limit stops it.
        LoopbackServer self(httpReply(302, "", "Location: /again\r\n"));
        const eng::WebResponse r = eng::webGet(self.url());
        EXPECT_TRUE(r.failed);
        EXPECT_EQ(self.requests(), 4) << "the first request and three redirects";
    }
    // The target has to exist first, because its port is picked at construction and goes into the
    // hop's Location header.
    LoopbackServer target(httpReply(200, "arrived"));
    LoopbackServer hop(httpReply(301, "", "Location: " + target.url() + "\r\n"));
    const eng::WebResponse followed = eng::webGet(hop.url());
    EXPECT_FALSE(followed.failed) << followed.error;
    EXPECT_EQ(followed.body, "arrived");

    LoopbackServer big(httpReply(200, std::string(1 << 20, 'b')));
    eng::WebLimits limits;
    // The server offers 1,048,576 bytes; reaching the cap cuts the body to 1000 and still counts
    // as success, unlike a body that ends too early.
    limits.maxBodyBytes = 1000;
    const eng::WebResponse capped = eng::webGet(big.url(), limits);
    EXPECT_FALSE(capped.failed) << capped.error;
    EXPECT_EQ(capped.status, 200);
    EXPECT_EQ(capped.body.size(), 1000u);
}

TEST(CheckForDeviceIfSlow, SlowBelowTheMemoryOrTheCoresVerySlowBelow2048MB) {
    struct Case {
        int memoryMB;
        int cores;
        bool slow;
        bool verySlow;
        const char* logged;
    };
    // Both minimums are inclusive: 5120 MB with 4 cores is fast, while 16384 MB with 3 cores is
    // slow. Unknown memory arrives as 0 and counts as very slow.
    const Case cases[] = {
        {4096, 8, true, false, "DEVICE IS SLOW: 4096 MB, 8 cores"},
        {2047, 8, true, true, "DEVICE IS VERY SLOW: 2047 MB, 8 cores"},
        {2048, 8, true, false, "DEVICE IS SLOW"},
        {5120, 4, false, false, "DEVICE IS FAST: 5120 MB, 4 cores"},
        {16384, 3, true, false, "DEVICE IS SLOW: 16384 MB, 3 cores"},
        {0, 8, true, true, "0 MB (unknown)"},
    };
    eng::Log::setEcho(false);
    eng::Runtime rt;
    auto& check = rt.scene().createObject("CheckForDeviceIfSlow").addComponent<CheckForDeviceIfSlow>();
    rt.frame(1.f / 60.f);
    EXPECT_EQ(CheckForDeviceIfSlow::instance, &check);
    EXPECT_EQ(check.MinRamMB, 5120);
    EXPECT_EQ(check.MinCpuCores, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        eng::Log::clear();
        // One component classifies every row, so both flags must be set afresh each time: the 2048
        // MB row expects verySlow false right after the 2047 MB row made it true.
        check.classify(c.memoryMB, c.cores);
        EXPECT_EQ(check.IS_DEVICE_SLOW(), c.slow);
        EXPECT_EQ(check.isVERYSlow, c.verySlow);
        EXPECT_TRUE(eng::Log::contains(c.logged));
    }
}

} // namespace
} // namespace relvano::test
