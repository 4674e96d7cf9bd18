// Tests whether a web address answers: a GET whose status is 200 to 298 gives the first 80
// characters of its body, and the address counts as connected when that text is not empty; a
// failed request (no connection, a time-out, a broken read) counts as not connected. Only http and
// https addresses are asked; anything else is not connected at once. The request never runs on
// the frame: it goes to the runtime's web worker and the answer comes back on a later frame. The
// game itself asks nothing of it; its screens use the platform's reachability
// (kelmoTools.checkInternet).
#pragma once

#include "engine/Component.h"
#include "engine/Instance.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace eng {
struct WebResponse;
}

namespace relvano {

class InternetChecker final : public eng::Component, public eng::Instance<InternetChecker> {
    ENG_COMPONENT(InternetChecker)
public:
    using HtmlAnswer = std::function<void(const std::string& html)>;
    using ConnectedAnswer = std::function<void(bool connected)>;

    void describe(eng::Describer& d) override;
    void awake() override;

    // The answer runs on a later frame (at once for an address that is not http or https), and
    // not at all once this component is gone.
    void GetHtmlFromUri(const std::string& resource, HtmlAnswer answer);
    void IsConnected(const std::string& hostedURL, ConnectedAnswer answer);
    // For the console and scenarios: the answer lands in html and isConnected (a scenario's call
    // waits for it).
    void GetHtmlFromUri(const std::string& resource);
    void IsConnected(const std::string& hostedURL);

    // What a response gives: its body's first 80 characters for a status from 200 to 298, else "".
    static std::string htmlOf(const eng::WebResponse& response);
    static constexpr std::size_t kHtmlCharacters = 80;

    bool isConnected = false;
    std::string html;
    int answers = 0; // answers received (the console's way to see one arrived)
};

} // namespace relvano
