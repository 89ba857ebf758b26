/*
 * Checks a web address and hands it to an opener. OpenUrl() runs IsOpenable() first, so a refused
 * address reaches neither opener, then prefers the installed opener to SDL and returns its result.
 */
#include "platform/services/Browser.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/base/Log.h"

namespace kh {
namespace {

Browser::Opener& CustomOpener() {
    static Browser::Opener opener;
    return opener;
}

bool SystemOpener(const std::string& url) {
    // The variable counts as set whatever its value, and the caller is told the address was
    // opened.
    if (std::getenv("KHUTOR_TEST")) {
        Log::Info("Under test the browser is not opened: " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(std::string("The browser could not be opened: ") + SDL_GetError());
        return false;
    }
    return true;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != prefix[i]) return false;
    return true;
}

}  // namespace

bool Browser::IsOpenable(std::string_view url, std::string* reason) {
    auto refuse = [&](const char* why) {
        if (reason) *reason = why;
        return false;
    };
    if (url.empty()) return refuse("the address is empty");
    // Unsigned matters: where char is signed, a UTF-8 byte such as 0xD0 would be -48 and count as
    // a control character.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return refuse("the address has spaces or control characters");
    size_t rest;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else return refuse("only absolute http or https addresses are opened");
    // With no delimiter the length is npos minus rest, which substr cuts at the end of the text.
    std::string_view authority = url.substr(rest, url.find_first_of("/?#", rest) - rest);
    // A user part ("name@") is allowed by the syntax but only ever used to disguise a host.
    size_t at = authority.rfind('@');
    std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    // Drops the port: "host:80" leaves "host", while ":80" leaves nothing and is refused.
    host = host.substr(0, host.find(':'));
    if (host.empty()) return refuse("the address has no host");
    return true;
}

bool Browser::OpenUrl(std::string_view url) {
    std::string reason;
    if (!IsOpenable(url, &reason)) {
        Log::Warning("The address \"" + std::string(url) + "\" was not opened: " + reason + ".");
        return false;
    }
    const Opener& opener = CustomOpener();
    return opener ? opener(std::string(url)) : SystemOpener(std::string(url));
}

// An empty function brings back the system opener.
void Browser::SetOpener(Opener opener) { CustomOpener() = std::move(opener); }

}  // namespace kh
