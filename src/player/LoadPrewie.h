#pragma once
// Covers the first seconds of a freshly loaded scene: "ЗАГРУЗКА СЦЕНЫ" over the picture,
// then "ГОТОВО" without it, then nothing.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace kh {

class Object;
class Text;

class LoadPrewie : public Component {
public:
    KH_COMPONENT(LoadPrewie)

    static constexpr float kReadyShownSeconds = 5;

    Handle<Object> image;
    float duration = 3;
    Handle<Text> text_msg;

    void Start() override;

private:
    Routine Preview();
};

}  // namespace kh
