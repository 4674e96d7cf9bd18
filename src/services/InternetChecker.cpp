/*
 * Sends a web request and reduces the response to a short text, where an empty text means not
 * connected. Every variant ends in the two-argument GetHtmlFromUri, which refuses unsuitable
 * addresses, sends the rest and passes htmlOf's result to the callback. The one-argument forms
 * store that result in html, isConnected and answers.
 */
#include "services/InternetChecker.h"

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/PrintableText.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/WebRequest.h"

namespace relvano {
namespace {

// An address as it may go into the log: control characters escaped (a newline must not forge a
// line) and a password before the host left out.
std::string loggable(std::string_view url) {
    std::string_view shown = url;
    std::string head;
    if (const auto scheme = url.find("://"); scheme != std::string_view::npos) {
        const auto hostStart = scheme + 3;
        // The search for '@' stops where the path, query or fragment begins, so an '@' further on
        // is not taken for the end of the login part.
        const auto hostEnd = url.find_first_of("/?#", hostStart);
        // The last '@' before that point is used, so a password that itself contains one is still
        // left out whole.
        const auto at = url.substr(0, hostEnd).rfind('@');
        if (at != std::string_view::npos && at >= hostStart) {
            head = std::string(url.substr(0, hostStart)) + "...@";
            shown = url.substr(at + 1);
        }
    }
    return head + eng::printableText(shown);
}

// The first `count` characters of UTF-8 text (a character is never cut in two).
std::string firstCharacters(const std::string& text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // In UTF-8 every byte after a character's first has the form 10xxxxxx, so only the other
        // bytes are counted.
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        // Cuts at the first byte of the character after the last one wanted. For "aéb" and a count
        // of 2, 'b' at index 3 is reached with seen at 2, and the three bytes of "aé" are
        // returned.
        if (!continuation && seen++ == count) return text.substr(0, i);
    }
    return text;
}

} // namespace

void InternetChecker::describe(eng::Describer& d) {
    // The cast picks the one-argument overload; the bare name would be ambiguous.
    d.op("GetHtmlFromUri",
         static_cast<void (InternetChecker::*)(const std::string&)>(&InternetChecker::GetHtmlFromUri));
    d.op("IsConnected",
         static_cast<void (InternetChecker::*)(const std::string&)>(&InternetChecker::IsConnected));
    d.machineField("isConnected", isConnected);
    d.machineField("html", html);
    d.machineField("answers", answers);
}

void InternetChecker::awake() {
    registerInstance();
}

std::string InternetChecker::htmlOf(const eng::WebResponse& response) {
    if (response.failed || response.status < 200 || response.status > 298) return {};
    return firstCharacters(response.body, kHtmlCharacters);
}

void InternetChecker::GetHtmlFromUri(const std::string& resource, HtmlAnswer answer) {
    const std::string shown = loggable(resource);
    if (!eng::isWebRequestAddress(resource)) {
        eng::Log::warning("InternetChecker: not asked, only http and https addresses are: " + shown);
        if (answer) answer({});
        return;
    }
    // The lambda holds a handle instead of this, because the component may be destroyed before the
    // response arrives; resolve then finds nothing and the answer is dropped.
    const eng::ComponentHandle self = handle();
    eng::Runtime& rt = runtime();
    rt.web.send(resource, rt.time.frameCount,
                [&rt, self, shown, answer = std::move(answer)](const eng::WebResponse& r) {
                    if (!rt.scene().resolve(self)) return; // the checker went while the request was out
                    if (r.failed)
                        eng::Log::info("InternetChecker: no answer from " + shown + ": " + r.error);
                    else
                        eng::Log::info("InternetChecker: " + shown + " answered " + std::to_string(r.status));
                    if (answer) answer(htmlOf(r));
                });
}

void InternetChecker::IsConnected(const std::string& hostedURL, ConnectedAnswer answer) {
    GetHtmlFromUri(hostedURL, [answer = std::move(answer)](const std::string& text) {
        if (answer) answer(!text.empty());
    });
}

void InternetChecker::GetHtmlFromUri(const std::string& resource) {
    // Capturing this works here because the callback runs either at once or after the handle has
    // been resolved.
    GetHtmlFromUri(resource, [this](const std::string& text) {
        html = text;
        isConnected = !text.empty();
        // Goes up for refused addresses and failed requests too, since both deliver an empty text.
        ++answers;
    });
}

void InternetChecker::IsConnected(const std::string& hostedURL) {
    GetHtmlFromUri(hostedURL);
}

} // namespace relvano
