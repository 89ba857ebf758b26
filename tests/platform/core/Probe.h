/*
 * Lets tests compare call order as plain strings: a probe appends its label and the step, such as
 * "a:awake", to one list.
 */
#pragma once
// A component that records its lifecycle calls into a shared journal.
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace kh::test {

// An inline function's static is one object across the whole program, so entries stay until a test
// clears them.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Probe : public Component {
public:
    KH_COMPONENT(Probe)
    std::string label;
    void Awake() override { Journal().push_back(label + ":awake"); }
    void OnEnable() override { Journal().push_back(label + ":enable"); }
    void Start() override { Journal().push_back(label + ":start"); }
    void Update() override { Journal().push_back(label + ":update"); }
    void OnDisable() override { Journal().push_back(label + ":disable"); }
    void OnDestroy() override { Journal().push_back(label + ":destroy"); }
};

inline Probe& AddProbe(Object& o, std::string label) {
    auto& p = o.AddComponent<Probe>();
    // Set only after AddComponent returns, so a hook run within that call would be recorded
    // without the label.
    p.label = std::move(label);
    return p;
}

}  // namespace kh::test
