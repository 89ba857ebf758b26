#pragma once
// The few items lying near the spawn for a new player. Each is handed out once per save:
// when one is picked up its own key remembers it, and it is not laid out again.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Object;

class StarterItems : public Component {
public:
    KH_COMPONENT(StarterItems)

    static constexpr std::string_view kTakenPrefix = "Taken_";

    std::vector<Handle<Object>> items;  // each lies under this object until it is taken

    void OnEnable() override;
    void OnDisable() override;

    static bool IsTaken(std::string_view objectName);

private:
    void RememberTaken();
    std::vector<std::string> names_;  // of `items`, kept for the keys once they are gone
};

}  // namespace kh
