#pragma once
// What the dynamic-light toggle switches in the world: `group` is active exactly while
// the stored state is on, from the start and after every change. It lives outside the
// group so that hiding the group does not silence it.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Object;

class DynamicLightFollower : public Component {
public:
    KH_COMPONENT(DynamicLightFollower)

    Handle<Object> group;

    void Follow();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace kh
