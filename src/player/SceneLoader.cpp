/*
 * A button press passes its scene index to OnClickLoad, which checks it, sets loading_ and starts
 * LoadAsync. That routine first asks for the advert, then starts the load and redraws the bar and
 * label once a frame until the operation reports done. The advert is only requested through an
 * event, and the load does not wait for an answer.
 */
#include "player/SceneLoader.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/services/Browser.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/util/Format.h"

namespace kh {
namespace {

// Asks for the advert only when the active scene is "Menu" and the stored index is exactly 1. The
// subscriber count is checked so that a request nobody would hear is logged.
void ShowInterstitialFromMenu() {
    const int adsIndex = PreferenceStore::GetInt(SceneLoader::kAdsIndexKey);
    if (World::Current()->ActiveSceneName() != "Menu" || adsIndex != 1) {
        Log::Info(Format("ADS_INDEX = {0}", adsIndex));
        return;
    }
    if (SceneLoader::interstitialRequested.Count() == 0) {
        Log::Error("SceneLoader: нет InterstitialAdController, реклама не показана");
        return;
    }
    SceneLoader::interstitialRequested.Raise();
}

}  // namespace

// A progress of 0.45 gives 0.45 / 0.9 = 0.5, shown as 50%; 1.0 gives 1.11 and is clamped to 1. A
// NaN would pass through clamp, so it becomes 0 first.
float SceneLoader::BarFill(float loadProgress) {
    const float fill = loadProgress / kReadyProgress;
    return std::isfinite(fill) ? std::clamp(fill, 0.0f, 1.0f) : 0.0f;
}

void SceneLoader::OnClickLoad(int index) {
    // A second press while loading would start a second load and a second advert.
    if (loading_) return;
    if (!SceneRegistry::NameOf(index)) {
        Log::Error(Format("SceneLoader: нет сцены с номером {0}", index));
        return;
    }
    sceneId = index;
    loading_ = true;
    StartRoutine(LoadAsync());
}

void SceneLoader::ClickUrl(const std::string& urlSite) { Browser::OpenUrl(urlSite); }

Routine SceneLoader::LoadAsync() {
    ShowInterstitialFromMenu();
    std::shared_ptr<SceneLoadOperation> operation = GetWorld().LoadSceneAsync(sceneId);
    while (!operation->isDone) {
        ShowProgress(operation->progress);
        co_await NextFrame{};
    }
}

void SceneLoader::ShowProgress(float loadProgress) {
    const float fill = BarFill(loadProgress);
    if (Image* bar = loadingImg.Get()) bar->fillAmount = fill;
    if (Text* label = progressText.Get()) FormatTo(label->text, "{0:0}%", fill * 100);
}

}  // namespace kh
