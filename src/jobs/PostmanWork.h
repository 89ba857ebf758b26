#pragma once
// The post office: a delivery run marks a random number of the village's mailboxes; the
// player puts a letter into each (200 roubles a letter) and collects the pay here, which
// ends the run. The run, with the mailboxes still waiting, is saved after every change
// and restored at start.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class AudioClip;
class AudioSource;
class Button;
class Collider;
class Image;
class Object;
class Sprite;
class Text;

class PostmanWork : public Component {
public:
    KH_COMPONENT(PostmanWork)
    static constexpr int kPayPerLetter = 200;
    static constexpr const char* kMailboxTag = "Mailbox";
    static constexpr const char* kNoMailboxes = "Не найдены почтовые ящики";
    static constexpr const char* kAtWorkKey = "AtWork";
    static constexpr const char* kIndexKey = "Index";
    static constexpr const char* kNumberEmailsKey = "NumberEmails";
    static constexpr const char* kActiveBoxCountKey = "ActiveBoxCount";
    static constexpr const char* kActiveBoxKey = "ActiveBox_";

    Handle<Button> workButton;
    std::shared_ptr<const Sprite> spriteButton;
    Handle<Button> universalButton;
    std::shared_ptr<const Sprite> spriteUnButton;
    Handle<Object> infoPanel;
    std::shared_ptr<const AudioClip> putSound;
    Handle<AudioSource> audioSource;
    std::vector<Handle<Object>> postBoxes;  // every "Mailbox" in scene order; its first child the marker
    int minimumNumberEmails = 0;
    Handle<Text> _textButton;
    Handle<Text> infoPanelText;
    Handle<Image> _spriteButton;
    int index = 0;  // letters delivered in this run
    bool atWork = false;
    bool isButtonActive = false;
    float maxDistanceRay = 3;
    std::vector<Handle<Object>> activeBoxes;  // still waiting for a letter
    Handle<Object> currentSelectedBox;
    int numberEmails = 0;  // letters given out for this run

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void StartWork();
    void EndWork();
    void PutMail();
    void OffButton();
    void Load();
    void WriteKeys() const;
    void Save() const;
    void ShowProgress();
    void Mark(Object& box);
    int PositionOf(const Object& box) const;
    bool Waiting(const Object& box) const;

    bool wired_ = false;
    std::function<void()> putAction_;  // made once, handed to the button every frame
};

}  // namespace kh
