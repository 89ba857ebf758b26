#pragma once
// Opens a web page in the device's browser. Only absolute http: or https: addresses
// with a host are opened; anything else (file:, javascript:, relative, empty, with
// spaces or control characters) is refused with a diagnostic.
//
// The address goes to SDL's URL opener. Tests install their own opener so that nothing
// really opens; a process run under the test harness (KHUTOR_TEST set) never opens a
// browser either, it only notes the address in the log.
#include <functional>
#include <string>
#include <string_view>

namespace kh {

class Browser {
public:
    // True when the address was handed to the opener and it reported success.
    static bool OpenUrl(std::string_view url);
    // The check alone; `reason` says why an address is refused.
    static bool IsOpenable(std::string_view url, std::string* reason = nullptr);

    using Opener = std::function<bool(const std::string& url)>;
    // None returns to the system opener.
    static void SetOpener(Opener opener);
};

}  // namespace kh
