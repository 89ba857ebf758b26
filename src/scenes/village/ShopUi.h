#pragma once
// The interface every shop and buyer of the village shares: the open buttons on the
// on-foot interface and, on a canvas of their own, the goods lists, the quantity panels
// and the yes/no question. Trigger volumes never overlap, so one set serves them all.
#include "platform/core/Handle.h"

namespace kh {

class Button;
class Canvas;
class Object;
class SceneBuilder;
class Slider;
class Text;

struct QuantityPanelUi {
    Handle<Object> panel;  // full screen: it keeps presses off the list under it
    Handle<Text> title;
    Handle<Text> choice;
    Handle<Text> description;
    Handle<Slider> slider;
    Handle<Button> confirm;
    Handle<Button> cancel;
};

struct ShopUi {
    Handle<Canvas> canvas;               // "ShopUi"
    Handle<Button> openShopButton;       // "OpenShopButton" "МАГАЗИН", on foot
    Handle<Object> shopPanel;            // "ShopPanel": the goods list "Good0", "Good1", …
    Handle<Button> closeShopButton;      // "CloseShopButton"
    QuantityPanelUi buy;                 // "BuyPanel", "BuySlider", "BuyButton", "CloseBuyButton"
    Handle<Object> confirmationPanel;    // "ConfirmationPanel"
    Handle<Text> confirmationText;       // "ConfirmationText"
    Handle<Button> confirmYesButton;     // "ConfirmYesButton" "ДА"
    Handle<Button> confirmNoButton;      // "ConfirmNoButton" "НЕТ"
    Handle<Button> openSellerButton;     // "OpenSellerButton" "ПРОДАТЬ", on foot
    Handle<Object> sellerPanel;          // "SellerPanel": "SellGood0", …
    Handle<Button> closeSellerButton;    // "CloseSellerButton"
    QuantityPanelUi sell;                // "SellPanel", "SellSlider", "SellButton", "CloseSellButton"
    Handle<Object> goodsButtonTemplate;  // one row of a list: "Icon" and a caption
};

// `onFootCanvas` receives the open buttons; `inventoryObject` is the backpack's
// manager, whose Inventory the seller's open and close buttons lock and release.
ShopUi BuildShopUi(SceneBuilder& b, Object& onFootCanvas, Object& inventoryObject);

}  // namespace kh
