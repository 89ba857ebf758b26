/*
 * Start launches one routine that switches the picture and caption on and off by timed waits,
 * checking each handle again after a wait because its object may be gone by then.
 */
#include "player/LoadPrewie.h"

#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace kh {
namespace {

void SetActive(const Handle<Object>& h, bool on) {
    if (Object* o = h.Get()) o->SetActive(on);
}

}  // namespace

void LoadPrewie::Start() { StartRoutine(Preview()); }

Routine LoadPrewie::Preview() {
    Handle<Object> label = text_msg ? Handle<Object>(&text_msg->GetObject()) : Handle<Object>();
    SetActive(image, true);
    SetActive(label, true);
    if (Text* t = text_msg.Get()) t->text = "ЗАГРУЗКА СЦЕНЫ";
    co_await WaitSeconds{duration};
    SetActive(image, false);
    if (Text* t = text_msg.Get()) t->text = "ГОТОВО";
    co_await WaitSeconds{kReadyShownSeconds};
    SetActive(label, false);
}

}  // namespace kh
