/*
 * Builds, once, the hidden widgets that shops and buyers share and returns handles to them.
 * BuildShopInterface passes the on-foot canvas and the backpack's manager to BuildShopUi, which
 * puts the open buttons on the former and the lists, quantity panels and question on a new canvas.
 * The click listeners added here hide things or lock and release the inventory; nothing here shows
 * a panel, fills a list or carries out a trade, so that is done through the returned handles.
 */
#include "scenes/village/ShopUi.h"

#include <string>

#include "inventory/Inventory.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/VerticalLayout.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/ShopUiLayout.h"
#include "scenes/village/VillageScene.h"

namespace kh {
namespace {

using namespace village::shop;

constexpr int kCanvasOrder = 20;  // above the backpack
constexpr const char* kGoodsTemplateName = "ShopGoodsButtonTemplate";

// Reuses a RectTransform the object already has and adds one only if it is missing, so it serves
// ready-made widgets and bare objects alike.
RectTransform& PlaceAt(Object& o, const Place& p) {
    auto* rect = o.GetComponent<RectTransform>();
    if (!rect) rect = &o.AddComponent<RectTransform>();
    rect->Place(p.anchor, p.position, p.size, p.pivot);
    return *rect;
}

// Placed on a canvas or the on-foot interface: clear of notches and rounded corners.
RectTransform& PlaceOnScreen(Object& o, const Place& p) {
    RectTransform& rect = PlaceAt(o, p);
    rect.insideSafeArea = true;
    return rect;
}

// The text starts empty; whoever holds the returned reference or its handle puts the words in
// later.
Text& Label(Object& parent, std::string name, const Place& p, float fontSize, bool bold = false,
            TextAlignment alignment = TextAlignment::MiddleCenter) {
    Text& text = UiBuilder::CreateText(parent, std::move(name), "", fontSize, alignment, kTextColor);
    PlaceAt(text.GetObject(), p);
    text.bold = bold;
    return text;
}

// Sliced drawing stretches the middle of the sprite and keeps its corners in shape, so one sprite
// fits a wide list and a small button. The same image comes back so that calls can be nested.
Image& RoundedPanel(Image& image, Color color) {
    image.sprite = UiStyle::RoundedPanel();
    image.type = Image::Type::Sliced;
    image.color = color;
    return image;
}

Button& TextButton(SceneBuilder& b, Object& parent, std::string name, std::string caption, const Place& p,
                   Color color) {
    // Relies on CreateButton giving the object both an Image and a caption, since both are used
    // straight away below.
    Button& button = UiBuilder::CreateButton(parent, std::move(name), std::move(caption));
    RoundedPanel(*button.GetObject().GetComponent<Image>(), color);
    PlaceOnScreen(button.GetObject(), p);
    Text* text = button.Caption();
    text->fontSize = kButtonFontSize;
    text->bold = true;
    text->color = kButtonTextColor;
    b.KeyName(button.GetObject());
    return button;
}

void HideOnClick(Button& button, Object& what) {
    // The listener holds a handle, so a click after the target has been destroyed does nothing.
    // Listeners add up: calling this several times for one button makes a single click hide
    // several objects.
    button.onClick.AddPersistentListener([target = Handle<Object>(&what)] {
        if (target) target->SetActive(false);
    });
}

// A scrolled list whose content is the named object, shown and hidden as the list.
Object& GoodsList(SceneBuilder& b, Object& canvas, const char* viewportName, const char* listName) {
    ScrollView& view = UiBuilder::CreateScrollView(canvas, viewportName);
    PlaceOnScreen(view.GetObject(), kList);
    // The viewport itself stays up while the list is hidden: it must not catch presses.
    view.GetObject().GetComponent<Image>()->raycastTarget = false;
    // The content object, not the viewport, takes the name and the background, and it is what gets
    // switched on and off.
    Object& list = view.content->GetObject();
    list.SetName(listName);
    RoundedPanel(list.AddComponent<Image>(), kListColor);
    auto* layout = list.GetComponent<VerticalLayout>();
    // Five rows just fit the list without scrolling: 5 x 120 for the rows, 4 x 10 between them and
    // 2 x 14 of padding make 668 of the 670 units in kList.
    layout->spacing = kRowSpacing;
    layout->paddingLeft = layout->paddingRight = layout->paddingTop = layout->paddingBottom = kListPadding;
    b.KeyName(list);
    list.SetActive(false);
    return list;
}

// The panel lies over the list and hides it: while it is up, only it takes presses there.
QuantityPanelUi QuantityPanel(SceneBuilder& b, Object& canvas, const char* prefix, const char* confirmCaption) {
    QuantityPanelUi ui;
    // The prefix makes the object names: "Buy" gives "BuyPanel", "BuySlider", "BuyButton" and
    // "CloseBuyButton". Each panel needs its own prefix to keep these names apart.
    const std::string name(prefix);
    Image& box = RoundedPanel(UiBuilder::CreateImage(canvas, name + "Panel", kDialogColor), kDialogColor);
    Object& panel = box.GetObject();
    PlaceOnScreen(panel, kDialog);
    b.KeyName(panel);
    ui.title = &Label(panel, name + "Title", kDialogTitle, kTitleFontSize, true);
    ui.choice = &Label(panel, name + "Choice", kDialogChoice, kBodyFontSize);
    ui.description = &Label(panel, name + "Description", kDialogDescription, kBodyFontSize);
    Slider& slider = UiBuilder::CreateSlider(panel, name + "Slider", 1, 2, true);
    PlaceAt(slider.GetObject(), kDialogSlider);
    b.KeyName(slider.GetObject());
    ui.slider = &slider;
    ui.confirm = &TextButton(b, panel, name + "Button", confirmCaption, kDialogConfirm, kConfirmColor);
    ui.cancel = &TextButton(b, panel, "Close" + name + "Button", "ОТМЕНА", kDialogCancel, kCancelColor);
    ui.panel = &panel;
    // Title, slider and buttons are children of the panel, so this one switch hides them all.
    panel.SetActive(false);
    return ui;
}

Object& GoodsButtonTemplate(SceneBuilder& b) {
    World& world = b.GetWorld();
    // The template is looked up by name first, so building the interface again in the same world
    // reuses the row instead of making a second one.
    if (Object* existing = world.FindTemplate(kGoodsTemplateName)) return *existing;
    Object& row = world.CreateTemplate(kGoodsTemplateName);
    row.AddComponent<RectTransform>().sizeDelta = {kList.size.x, kRowHeight};
    RoundedPanel(row.AddComponent<Image>(), kRowColor);
    row.AddComponent<Button>();
    // The label starts 136 units from the left, past the icon, and ends at 136 + 636 = 772 of the
    // row's 810. Without wrapping, name and price stay on one line.
    Label(row, "Label", kRowLabel, kRowFontSize, true, TextAlignment::MiddleLeft).wrap = false;
    Image& icon = UiBuilder::CreateImage(row, "Icon", Color::White());
    PlaceAt(icon.GetObject(), kRowIcon);
    // The icon lies on top of the row's button and must let presses through to it.
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    return row;
}

}  // namespace

ShopUi BuildShopUi(SceneBuilder& b, Object& onFootCanvas, Object& inventoryObject) {
    ShopUi ui;
    // May be null: the interface is then built in full, but the seller's buttons leave the
    // inventory alone.
    Inventory* inventory = inventoryObject.GetComponent<Inventory>();
    Canvas& canvas = UiBuilder::CreateCanvas(b.GetWorld(), "ShopUi", kCanvasOrder);
    b.KeyName(canvas.GetObject());
    ui.canvas = &canvas;
    Object& root = canvas.GetObject();

    // Both open buttons take the same place on screen, so only one of them may be shown at a time.
    ui.openShopButton = &TextButton(b, onFootCanvas, "OpenShopButton", "МАГАЗИН", kOpenButton, kConfirmColor);
    ui.openSellerButton = &TextButton(b, onFootCanvas, "OpenSellerButton", "ПРОДАТЬ", kOpenButton, kConfirmColor);
    // The lock taken here is released by the seller's close button below; change the two listeners
    // together, or the lock stays on after closing.
    if (inventory) ui.openSellerButton->onClick.AddPersistentListener([handle = Handle<Inventory>(inventory)] {
        if (handle) handle->SwithRotateLock(true);
    });
    // On a computer E opens the place's list and Escape closes what lies on top.
    ui.openShopButton->role = ui.openSellerButton->role = "action";
    ui.openShopButton->GetObject().SetActive(false);
    ui.openSellerButton->GetObject().SetActive(false);

    ui.shopPanel = &GoodsList(b, root, "ShopList", "ShopPanel");
    ui.closeShopButton = &TextButton(b, root, "CloseShopButton", "ЗАКРЫТЬ", kCloseList, kCancelColor);

    ui.sellerPanel = &GoodsList(b, root, "SellerList", "SellerPanel");
    ui.closeSellerButton = &TextButton(b, root, "CloseSellerButton", "ЗАКРЫТЬ", kCloseList, kCancelColor);
    HideOnClick(*ui.closeSellerButton, *ui.sellerPanel);
    // The close button is not a child of the list, so it has to be hidden separately, here by its
    // own click.
    HideOnClick(*ui.closeSellerButton, ui.closeSellerButton->GetObject());
    if (inventory) ui.closeSellerButton->onClick.AddPersistentListener([handle = Handle<Inventory>(inventory)] {
        if (handle) handle->SwithRotateLock(false);
    });
    ui.closeSellerButton->GetObject().SetActive(false);

    // The buy panel's buttons and both confirm buttons get no listener of their own here; of the
    // two cancels, only the sell panel's is wired below.
    ui.buy = QuantityPanel(b, root, "Buy", "КУПИТЬ");
    ui.sell = QuantityPanel(b, root, "Sell", "ПРОДАТЬ");
    // The single-good buyer wires no cancel of its own.
    HideOnClick(*ui.sell.cancel, *ui.sell.panel);

    Image& question = RoundedPanel(UiBuilder::CreateImage(root, "ConfirmationPanel", kDialogColor), kDialogColor);
    Object& confirmation = question.GetObject();
    PlaceOnScreen(confirmation, kQuestion);
    b.KeyName(confirmation);
    ui.confirmationText = &Label(confirmation, "ConfirmationText", kQuestionText, kTitleFontSize, true);
    b.KeyName(ui.confirmationText->GetObject());
    ui.confirmYesButton = &TextButton(b, confirmation, "ConfirmYesButton", "ДА", kQuestionYes, kConfirmColor);
    ui.confirmNoButton = &TextButton(b, confirmation, "ConfirmNoButton", "НЕТ", kQuestionNo, kCancelColor);
    ui.confirmationPanel = &confirmation;
    confirmation.SetActive(false);

    // Closing the list closes a question or quantity panel lying over it too.
    for (Object* shown : {ui.shopPanel.Get(), &ui.closeShopButton->GetObject(), ui.buy.panel.Get(), &confirmation})
        HideOnClick(*ui.closeShopButton, *shown);
    ui.closeShopButton->GetObject().SetActive(false);
    for (Object* shown : {ui.sellerPanel.Get(), ui.sell.panel.Get()}) HideOnClick(*ui.closeSellerButton, *shown);

    // "No" counts as a close button too, so Escape on a question answers it with no.
    for (Button* close : {ui.closeShopButton.Get(), ui.closeSellerButton.Get(), ui.buy.cancel.Get(), ui.sell.cancel.Get(),
                          ui.confirmNoButton.Get()})
        close->role = "close";

    ui.goodsButtonTemplate = &GoodsButtonTemplate(b);
    return ui;
}

namespace village {

// Run this after the on-foot canvas and the backpack's manager exist, because both are
// dereferenced here.
void BuildShopInterface(SceneBuilder& b, Village& v) {
    v.shops = BuildShopUi(b, v.ui.canvas->GetObject(), *v.backpack.manager);
}

}  // namespace village
}  // namespace kh
