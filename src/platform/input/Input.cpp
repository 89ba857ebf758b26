/*
 * Answers each query by looking up the current world's InputSystem at that moment and forwarding
 * to it, so nothing is cached here and a change of current world shows at the next call.
 */
#include "platform/input/Input.h"

#include "platform/input/InputSystem.h"

namespace kh {

int Input::TouchCount() {
    InputSystem* s = InputSystem::Current();
    return s ? int(s->Touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    InputSystem* s = InputSystem::Current();
    // The negative test comes first because size_t(index) would turn -1 into a huge index.
    if (!s || index < 0 || index >= int(s->Touches().size())) return {};
    return s->Touches()[size_t(index)];
}

int Input::ScreenWidth() {
    InputSystem* s = InputSystem::Current();
    return s ? s->ScreenWidth() : 1920;
}

int Input::ScreenHeight() {
    InputSystem* s = InputSystem::Current();
    return s ? s->ScreenHeight() : 1080;
}

bool Input::GetKey(Key key) {
    InputSystem* s = InputSystem::Current();
    return s && s->GetKey(key);
}

bool Input::GetKeyDown(Key key) {
    InputSystem* s = InputSystem::Current();
    return s && s->GetKeyDown(key);
}

bool Input::GetKeyUp(Key key) {
    InputSystem* s = InputSystem::Current();
    return s && s->GetKeyUp(key);
}

}  // namespace kh
