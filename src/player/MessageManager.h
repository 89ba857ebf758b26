#pragma once
// Short text messages on the message panel for a given time; a new message replaces
// the one on screen and gets its full time.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace kh {

class Object;
class Text;

class MessageManager : public Component {
public:
    KH_COMPONENT(MessageManager)

    static constexpr const char* kMissingDiagnostic = "MessageManager не найден в сцене.";

    Handle<Text> messageText;
    Handle<Object> messagePanel;
    // Registered as the scene loads, before any start step, so that messages from
    // other components' starts are shown. Reads none once the scene is gone.
    static inline Handle<MessageManager> instance;
    RoutineHandle currentRoutine;

    void Awake() override;

    static void DisplayStaticMessage(std::string_view message, float displayTime);

private:
    void DisplayMessage(std::string_view message, float displayTime);
    Routine DisplayRoutine(std::string message, float displayTime);
    void ResetText();
};

}  // namespace kh
