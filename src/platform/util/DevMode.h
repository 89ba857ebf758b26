#pragma once
// Developer mode (`--dev`, or `dev` in a scenario script): game code may show tools
// that a normal game never shows, such as a strip of time controls.
namespace kh {

class DevMode {
public:
    static bool IsOn();
    static void SetOn(bool on);
};

}  // namespace kh
