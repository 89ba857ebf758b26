#pragma once
// The menu's start button: loads a scene in the background with a bar and a percentage,
// after a full-screen advert for a player who has been in the village before. Also
// opens the game's web page.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace kh {

class Image;
class Text;
struct SceneLoadOperation;

class SceneLoader : public Component {
public:
    KH_COMPONENT(SceneLoader)

    static constexpr const char* kAdsIndexKey = "ADS_INDEX";
    // The load reports this when the scene is ready to switch: the bar is full there.
    static constexpr float kReadyProgress = 0.9f;

    // The interstitial controller's show, subscribed by the shared instance; raised
    // before a load from the menu and before a sleep.
    static inline Event interstitialRequested;

    int sceneId = 0;
    Handle<Image> loadingImg;
    Handle<Text> progressText;

    void OnClickLoad(int index);
    void ClickUrl(const std::string& urlSite);

    // What the bar shows for a load's progress: 0..1.
    static float BarFill(float loadProgress);

private:
    Routine LoadAsync();
    void ShowProgress(float loadProgress);
    bool loading_ = false;
};

}  // namespace kh
