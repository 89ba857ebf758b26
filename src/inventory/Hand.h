#pragma once
// The hold point in front of the camera: the hand holds something exactly when the hold
// point has a child, and the first child is the carried thing.
#include "platform/base/Math.h"

namespace kh {

class Item;
class Object;

class Hand {
public:
    static bool IsBusy(const Object* holdPoint);
    // The Item on the hold point's first child; none when the hand is empty, holds
    // something that is not an item, or its item is about to be destroyed.
    static Item* HeldItem(const Object* holdPoint);
    // Hangs `item` at the hold point with the given local pose (Euler degrees), unit
    // scale, active. A furniture piece goes to the layer look rays ignore, so it never
    // hides the spot it is aimed at, and a lamp is switched off.
    static void Take(Item& item, Object& holdPoint, Vec3 localPosition, Vec3 localEulerAngles);
};

}  // namespace kh
