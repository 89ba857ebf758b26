/*
 * Lays out the interface, draws it and feeds input to it. LayOut walks each canvas tree, computes
 * rectangles and fills a flat list of graphics, bottom first; hit tests read that list from the
 * back, and BuildDrawList turns it into draw items. BeginFrame polls input, lays out, then lets
 * Dispatch turn touches and keys into Down, Move and Up on the controls. Listeners may change the
 * tree, so running them marks the layout stale and the next target lookup repeats it. Script
 * helpers check that an element can be pressed, then send fingers of their own through the
 * InputSystem.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <typeinfo>

#include "platform/base/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayout.h"

namespace kh {

namespace {

// Presses made by desktop keys use finger ids from here on (never seen in raw touches).
constexpr int kKeyFingerBase = 1000;

struct KeyRole {
    Key key;
    const char* role;
};
// The driving pedals share keys with walking and jumping: only one of the two sets is on
// screen at a time, so a key never holds two buttons.
constexpr KeyRole kKeyRoles[] = {
    {Key::E, "action"},   {Key::Space, "jump"}, {Key::Tab, "backpack"},  {Key::I, "backpack"},
    {Key::M, "map"},      {Key::Escape, "close"}, {Key::W, "forward"},   {Key::Up, "forward"},
    {Key::S, "reverse"},  {Key::Down, "reverse"}, {Key::A, "left"},      {Key::Left, "left"},
    {Key::D, "right"},    {Key::Right, "right"},  {Key::Space, "brake"}, {Key::C, "camera"}};

// Multiplies red, green and blue of held and non-interactable buttons; the latter also lose half
// their alpha.
constexpr float kPressedShade = 0.78f;
constexpr float kPressedSize = 0.94f;  // a held button sinks a little under the finger

// Resizes about the centre: 100 x 50 at a factor of 0.94 becomes 94 x 47 with the same middle.
Rect Scaled(const Rect& r, float factor) {
    Vec2 half = r.Size() * (0.5f * factor);
    return {r.Center() - half, r.Center() + half};
}

// The interface parts of one object, found in one pass over its components. Exact type
// checks keep the per-frame walk cheap: failing dynamic_casts, or type_info compares
// that fall back to comparing names, cost more than the whole layout. The program is
// linked statically, so each class has one type_info object and its address identifies it.
struct Parts {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    GridLayout* grid = nullptr;
    VerticalLayout* list = nullptr;
    ScrollView* scroll = nullptr;
    Slider* slider = nullptr;
    Joystick* joystick = nullptr;
    Button* button = nullptr;
    int graphics = 0;
};

// An object of a class derived from T does not match, so a new control type needs a branch of its
// own in Classify.
template <class T>
bool Is(const std::type_info& t) {
    return &t == &typeid(T);
}

// Disabled components are recorded too, so callers test Enabled themselves. If a type occurs
// twice, the later component wins. The graphics are just counted, which lets Visit skip its second
// pass over objects that draw nothing.
Parts Classify(const Object& o) {
    Parts p;
    for (int i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.GetComponentAt(i);
        const std::type_info& t = typeid(*c);
        if (Is<RectTransform>(t)) p.rect = static_cast<RectTransform*>(c);
        else if (Is<Image>(t) || Is<Text>(t)) ++p.graphics;
        else if (Is<Button>(t)) p.button = static_cast<Button*>(c);
        else if (Is<Canvas>(t)) p.canvas = static_cast<Canvas*>(c);
        else if (Is<GridLayout>(t)) p.grid = static_cast<GridLayout*>(c);
        else if (Is<VerticalLayout>(t)) p.list = static_cast<VerticalLayout*>(c);
        else if (Is<ScrollView>(t)) p.scroll = static_cast<ScrollView*>(c);
        else if (Is<Slider>(t)) p.slider = static_cast<Slider*>(c);
        else if (Is<Joystick>(t)) p.joystick = static_cast<Joystick*>(c);
    }
    return p;
}

bool Enabled(const Component* c) { return c && c->Enabled(); }

// Uses dynamic_cast, so subclasses count here. That cost is paid for a hit object and its
// ancestors, not for the whole tree on each layout.
template <class T>
bool HasEnabled(const Object& o) {
    for (int i = 0; i < o.ComponentCount(); ++i)
        if (auto* c = dynamic_cast<T*>(o.GetComponentAt(i)); c && c->Enabled()) return true;
    return false;
}

// Does this object take presses itself?
bool IsPressable(const Object& o) {
    // Enabled is asked for, not interactable: a greyed-out button still catches its press instead
    // of passing it on to an ancestor.
    return HasEnabled<Button>(o) || HasEnabled<Toggle>(o) || HasEnabled<Slider>(o) || HasEnabled<PointerEvents>(o) ||
           HasEnabled<Joystick>(o);
}

// Reads the rectangle stored by the last layout, so callers lay out first if the scene may have
// changed. An object without a RectTransform gives the zero point.
Vec2 CentreOf(const Object& o) {
    auto* rt = o.GetComponent<RectTransform>();
    return rt ? rt->LaidOutRect().Center() : Vec2{};
}

// Without an InputSystem the layout falls back to a 1920 x 1080 screen.
Rect ScreenRectOf(const InputSystem* input) {
    return {{0, 0}, {float(input ? input->ScreenWidth() : 1920), float(input ? input->ScreenHeight() : 1080)}};
}

// Scene order of a canvas as a number: sibling indices of its first four levels.
uint64_t SceneOrderKey(const Object& o) {
    int indices[32];
    int depth = 0;
    for (const Object* p = &o; p && depth < 32; p = p->Parent()) indices[depth++] = p->SiblingIndex();
    // Each level takes 16 bits, root first, so comparing keys compares the levels in turn. Adding
    // 1 keeps a missing level (0) below a first sibling (1), which sorts a parent before its
    // children. Root index 2 with child index 0 gives 3, 1, 0, 0. The cap stops a large index from
    // spilling into the next level.
    uint64_t key = 0;
    for (int level = 0; level < 4; ++level) {
        int i = depth - 1 - level;
        uint64_t v = i >= 0 ? uint64_t(std::min(indices[i] + 1, 0xFFFF)) : 0;
        key |= v << (48 - 16 * level);
    }
    return key;
}

std::string Describe(const Object& o) { return "'" + o.Path() + "'"; }

}  // namespace

// The working state behind UiSystem. Entries hold raw pointers and are rebuilt by every LayOut;
// presses live across frames, so they hold handles that are checked at each use.
struct UiSystem::Impl {
    // One drawn graphic, in draw order (bottom first).
    struct Entry {
        Graphic* graphic;
        Image* image;
        Text* text;
        Button* button;  // the button on the graphic's own object (its tint)
        Object* object;
        const Canvas* canvas;
        Rect rect;
        // The screen narrowed by each enabled scroll view around the graphic, in pixels.
        Rect clip;
        // Screen pixels per reference unit.
        float scale;
    };
    struct Canvasing {
        Canvas* canvas;
        int order;
        uint64_t key;
    };
    // What a parent hands down. It is passed by value, so a change made for one branch does not
    // leak into its siblings.
    struct Walk {
        Rect parent;
        Rect clip;
        float scale;
        const Canvas* canvas;
        // False below a canvas whose `drawn` is off: the subtree is still laid out but makes no
        // entries, so it is neither drawn nor hit.
        bool shown;
    };
    // One finger's hold, from Down to Up.
    struct Press {
        int finger;
        Handle<Object> target;
        // May be set while target is null: a drag that starts between the rows still scrolls.
        Handle<ScrollView> scroll;
        Vec2 start, last;
        // Stays true until the finger lifts, and rules out a click.
        bool scrolling = false;
        // True while this press accounts for one in the button's pressCount_, so that it is taken
        // back exactly once.
        bool buttonHeld = false;
    };

    std::vector<Entry> entries;
    std::vector<Canvas*> canvases;
    std::vector<Canvasing> order;
    std::vector<Press> presses;
    std::vector<Object*> hits;
    bool stale = true;  // a listener ran since the last layout: lay out before the next hit test
    bool scriptJoystickDown = false;
    // Buttons held by script presses, each by a finger of its own.
    struct ScriptPress {
        std::string name;
        int finger;
        // Where the finger went down; the release point if the button can no longer be found.
        Vec2 at;
    };
    std::vector<ScriptPress> scriptPresses;
    InputSystem* input = nullptr;

    void LayOut(World& world) {
        input = world.GetSystem<InputSystem>();
        entries.clear();
        Canvas::CollectEnabled(world, canvases);
        order.clear();
        for (Canvas* c : canvases) {
            const Object* parent = c->GetObject().Parent();
            if (parent && parent->GetComponentInParent<Canvas>()) continue;  // drawn by its enclosing canvas
            order.push_back({c, c->sortingOrder, SceneOrderKey(c->GetObject())});
        }
        // Later entries lie on top, so a higher sortingOrder covers a lower one; equal orders fall
        // back to scene order.
        std::sort(order.begin(), order.end(), [](const Canvasing& a, const Canvasing& b) {
            return a.order != b.order ? a.order < b.order : a.key < b.key;
        });
        Rect screen = ScreenRectOf(input);
        for (const Canvasing& c : order) Visit(c.canvas->GetObject(), {screen, screen, 1, nullptr, true});
        stale = false;
    }

    // Lays out one object and its subtree. The order matters: the object's own rectangle comes
    // first, then its control or layout moves the child rectangles, and the children are visited
    // last, so they use anchors set in this same pass. Parents add their entries before their
    // children, which puts children on top.
    void Visit(Object& o, Walk w) {
        Parts p = Classify(o);
        // Without a RectTransform the parent's rectangle passes through to the children.
        Rect rect = w.parent;
        if (p.canvas && p.canvas->Enabled()) {
            // An enabled canvas starts afresh with the full screen and its own scale, even when
            // nested; any scroll clipping from above ends here as well.
            rect = ScreenRectOf(input);
            w.clip = rect;
            w.scale = p.canvas->ScaleFactor();
            w.shown = w.shown && p.canvas->drawn;
            // A nested canvas does not take over: entries name the outermost one, and that is what
            // the filter in Raycast compares.
            if (!w.canvas) w.canvas = p.canvas;
            if (p.rect) p.rect->laidOut_ = rect;
        } else if (p.rect) {
            rect = p.rect->ComputeRect(w.parent, w.scale);
            // A container that fits its content knows its height only after arranging.
            bool fits = true;
            // Arrange works in reference units: 600 pixels at scale 2 are passed as 300.
            if (Enabled(p.list) && p.list->fitHeight) p.list->Arrange(*p.rect, rect.Width() / w.scale);
            else if (Enabled(p.grid) && p.grid->fitHeight) p.grid->Arrange(*p.rect, rect.Width() / w.scale);
            else fits = false;
            // Computed a second time to pick up the height that Arrange has just set.
            if (fits) rect = p.rect->ComputeRect(w.parent, w.scale);
            p.rect->laidOut_ = rect;
        }
        if (!w.canvas) return;
        if (p.rect) {
            float width = rect.Width() / w.scale;
            // With a fixed height nothing feeds back into the rectangle, so arranging once is
            // enough.
            if (Enabled(p.list) && !p.list->fitHeight) p.list->Arrange(*p.rect, width);
            else if (Enabled(p.grid) && !p.grid->fitHeight) p.grid->Arrange(*p.rect, width);
        }
        if (p.slider) PlaceSlider(*p.slider);
        if (p.joystick) PlaceKnob(*p.joystick, rect, w.scale);
        if (Enabled(p.scroll)) {
            // The content is visited later in this walk, so it is placed by the clamped offset.
            ClampScroll(*p.scroll, rect, w.scale);
            // Intersecting, not replacing, keeps a scroll view inside another one within both.
            w.clip = w.clip.Intersect(rect);
        }
        if (p.graphics > 0 && w.shown) {
            // Component order is draw order: an Image placed before a Text on the same object lies
            // under it.
            for (int i = 0; i < o.ComponentCount(); ++i) {
                Component* c = o.GetComponentAt(i);
                const std::type_info& t = typeid(*c);
                Image* image = Is<Image>(t) ? static_cast<Image*>(c) : nullptr;
                Text* text = Is<Text>(t) ? static_cast<Text*>(c) : nullptr;
                if ((image || text) && c->Enabled())
                    entries.push_back({static_cast<Graphic*>(c), image, text, p.button, &o, w.canvas, rect, w.clip,
                                       w.scale});
            }
        }
        w.parent = rect;
        for (int i = 0; i < o.ChildCount(); ++i) {
            Object* child = o.GetChild(i);
            // ActiveSelf is enough here, since the walk has already stopped at an inactive parent.
            if (child->ActiveSelf()) Visit(*child, w);
        }
    }

    // The anchors alone carry the value. At 0.25 the fill covers the left quarter and the handle's
    // anchors meet on a vertical line a quarter of the way across.
    static void PlaceSlider(Slider& s) {
        float t = s.NormalizedValue();
        if (RectTransform* f = s.fillRect.Get()) {
            f->anchorMin = {0, 0};
            f->anchorMax = {t, 1};
        }
        if (RectTransform* h = s.handleRect.Get()) {
            h->anchorMin = {t, 0};
            h->anchorMax = {t, 1};
        }
    }

    static void PlaceKnob(const Joystick& j, const Rect& pad, float scale) {
        RectTransform* knob = j.handle.Get();
        if (!knob) return;
        Vec2 a = j.Axes();
        // Turns the reach into reference units: a pad 600 pixels wide at scale 2 with handleRange
        // 0.5 gives 75, so a full axis puts the knob 75 units off centre.
        Vec2 half = pad.Size() * (0.5f * j.handleRange / scale);
        knob->anchorMin = knob->anchorMax = {0.5f, 0.5f};
        knob->anchoredPosition = {a.x * half.x, a.y * half.y};
    }

    static void ClampScroll(ScrollView& s, const Rect& viewport, float scale) {
        RectTransform* content = s.content.Get();
        if (!content) return;
        // Content 900 pixels high in a 600-pixel viewport at scale 2 can scroll 150 units. Content
        // shorter than the viewport gives 0 and stays at the top.
        float range = std::max(0.0f, (content->ComputeRect(viewport, scale).Height() - viewport.Height()) / scale);
        content->anchoredPosition.y = std::clamp(content->anchoredPosition.y, 0.0f, range);
    }

    // --- hit testing over the last layout ---
    void Raycast(Vec2 point, std::vector<Object*>& out, const Canvas* only) const {
        out.clear();
        // Walks from the top down, so the first element of `out` is the topmost hit. An object
        // with two matching graphics appears twice.
        for (size_t i = entries.size(); i-- > 0;) {
            const Entry& e = entries[i];
            if (!e.graphic->raycastTarget || (only && e.canvas != only)) continue;
            // The clip test keeps rows that are scrolled out of view from being hit.
            if (e.rect.Contains(point) && e.clip.Contains(point)) out.push_back(e.object);
        }
    }

    // Raycast's first result without building the list. Graphics that are not raycast targets let
    // the point through.
    Object* TopHit(Vec2 point) const {
        for (size_t i = entries.size(); i-- > 0;) {
            const Entry& e = entries[i];
            if (e.graphic->raycastTarget && e.rect.Contains(point) && e.clip.Contains(point)) return e.object;
        }
        return nullptr;
    }

    // The pressable element at or above the topmost hit, and the scroll view it lies in.
    Object* TargetAt(World& world, Vec2 point, ScrollView** scroll = nullptr) {
        // Entries point straight at objects that a listener may have moved, hidden or replaced.
        if (stale) LayOut(world);
        if (scroll) *scroll = nullptr;
        Object* target = nullptr;
        // A press on a label reaches the button above it in the tree. A topmost graphic with no
        // pressable ancestor blocks whatever lies beneath it on the screen.
        for (Object* o = TopHit(point); o; o = o->Parent()) {
            if (!target && IsPressable(*o)) target = o;
            if (scroll && !*scroll)
                if (auto* s = o->GetComponent<ScrollView>(); s && s->Enabled()) *scroll = s;
            // The canvas's own object is still tested, but nothing above it.
            if (o->GetComponent<Canvas>()) break;
        }
        return target;
    }

    // --- presses ---
    Press* FindPress(int finger) {
        for (Press& p : presses)
            if (p.finger == finger) return &p;
        return nullptr;
    }

    // Starts a press. `forced` skips the hit test and leaves the scroll view empty; key presses
    // use it because KeyTarget has already chosen their button.
    void Down(World& world, int finger, Vec2 at, Object* forced = nullptr) {
        // A finger that comes down twice ends its earlier press first, without a click, so the
        // held counts stay balanced.
        if (FindPress(finger)) Up(world, finger, at, false);
        ScrollView* scroll = nullptr;
        Object* target = forced ? forced : TargetAt(world, at, &scroll);
        if (!target && !scroll) return;
        Press press{finger, target, scroll, at, at};
        if (target) {
            for (auto* pe : target->GetComponents<PointerEvents>()) {
                if (!pe->Enabled()) continue;
                pe->lastFingerId_ = finger;
                pe->lastPosition_ = at;
                ++pe->heldCount_;
                pe->onPointerDown.Invoke();
                stale = true;
            }
            // Asked after the pointer-down listeners have run, so one that disables the button
            // also keeps it from counting as held.
            if (auto* b = target->GetComponent<Button>(); b && b->IsInteractable()) {
                ++b->pressCount_;
                press.buttonHeld = true;
            }
            // The value jumps to the finger on contact, before any movement.
            if (auto* s = target->GetComponent<Slider>(); s && s->IsInteractable()) Drag(*s, at);
            // A negative fingerId_ means the stick is free. A second finger on the pad becomes a
            // press but does not steer.
            if (auto* j = target->GetComponent<Joystick>(); j && j->Enabled() && j->fingerId_ < 0) {
                j->fingerId_ = finger;
                Steer(*j, at);
            }
        }
        presses.push_back(press);
    }

    void Move(int finger, Vec2 at) {
        Press* p = FindPress(finger);
        if (!p) return;
        Object* target = p->target.Get();
        Slider* slider = target ? target->GetComponent<Slider>() : nullptr;
        Joystick* joystick = target ? target->GetComponent<Joystick>() : nullptr;
        if (slider && slider->IsInteractable()) Drag(*slider, at);
        if (joystick && joystick->fingerId_ == finger) Steer(*joystick, at);
        ScrollView* scroll = p->scroll.Get();
        // Sliders and joysticks keep the drag to themselves, so moving one inside a scroll view
        // leaves the list still.
        if (scroll && !slider && !joystick) {
            auto* viewport = scroll->GetObject().GetComponent<RectTransform>();
            float scale = viewport ? viewport->ScaleFactor() : 1;
            // The threshold is in reference units: 10 at scale 2 needs more than 20 pixels,
            // measured from where the press began.
            if (!p->scrolling && (at - p->start).Length() > scroll->dragThreshold * scale) {
                p->scrolling = true;
                // From here the gesture belongs to the scroll view, so the button stops looking
                // held. PointerEvents on the target stay held until Up.
                ReleaseButton(*p);
            }
            if (p->scrolling) scroll->ScrollBy((at.y - p->last.y) / scale);
        }
        // Kept up to date before scrolling starts too, so the first step covers just the latest
        // movement and the list does not jump by the whole threshold.
        p->last = at;
    }

    void Up(World& world, int finger, Vec2 at, bool mayClick) {
        auto it = std::find_if(presses.begin(), presses.end(), [finger](const Press& p) { return p.finger == finger; });
        if (it == presses.end()) return;
        // Works on a copy with the entry already erased, because listeners called below may change
        // the vector.
        Press p = *it;
        presses.erase(it);
        Object* target = p.target.Get();
        if (!target) return;
        ReleaseButton(p);
        for (auto* pe : target->GetComponents<PointerEvents>()) {
            // Down skips disabled components, so one enabled during the press has no count and
            // gets no unmatched pointer-up.
            if (pe->heldCount_ <= 0) continue;
            --pe->heldCount_;
            pe->lastFingerId_ = finger;
            pe->lastPosition_ = at;
            pe->onPointerUp.Invoke();
            stale = true;
        }
        if (auto* j = target->GetComponent<Joystick>(); j && j->fingerId_ == finger) {
            j->fingerId_ = -1;
            // Cleared before Steer, which with `held` false does not read the finger and just
            // moves the knob to match the remaining axes.
            j->fingerAxes_ = {};
            Steer(*j, at, false);
        }
        // A click needs the finger to lift over the element it pressed. If a pointer-up listener
        // has run, TargetAt lays out again first, so a panel it opened can block the click.
        if (!mayClick || p.scrolling || TargetAt(world, at) != target) return;
        if (auto* b = target->GetComponent<Button>(); b && IsVisible(*b) && b->Click()) stale = true;
        if (auto* t = target->GetComponent<Toggle>(); t && IsVisible(*t) && t->IsInteractable()) {
            t->SetIsOn(!t->IsOn());
            stale = true;
        }
    }

    // Move calls this when scrolling starts and Up calls it again at the end; the flag turns the
    // second call into nothing.
    void ReleaseButton(Press& p) {
        if (!p.buttonHeld) return;
        p.buttonHeld = false;
        if (Object* o = p.target.Get())
            if (auto* b = o->GetComponent<Button>(); b && b->pressCount_ > 0) --b->pressCount_;
    }

    // Sliders and the joystick move their knobs at once, so the frame's state is whole
    // without waiting for the next layout.
    static void Drag(Slider& s, Vec2 at) {
        auto* rt = s.GetObject().GetComponent<RectTransform>();
        if (!rt) return;
        const Rect& r = rt->LaidOutRect();
        // A slider starting at x = 100 and 400 wide, touched at x = 300, gets 0.5. Zero width has
        // no fraction, so the value is left alone.
        if (r.Width() > 0) s.SetNormalizedValue((at.x - r.min.x) / r.Width());
        PlaceSlider(s);
    }

    static void Steer(Joystick& j, Vec2 at, bool held = true) {
        auto* rt = j.GetObject().GetComponent<RectTransform>();
        if (!rt) return;
        const Rect& r = rt->LaidOutRect();
        if (held) j.fingerAxes_ = Joystick::AxesAt(at, r.Center(), r.Size() * 0.5f, j.handleRange);
        PlaceKnob(j, r, rt->ScaleFactor());
    }

    void Dispatch(World& world) {
        // LayOut sets this pointer, so it must have run before Dispatch.
        if (!input) return;
        for (const Touch& t : input->Touches()) {
            switch (t.phase) {
                case TouchPhase::Began: Down(world, t.fingerId, t.position); break;
                case TouchPhase::Moved:
                case TouchPhase::Stationary: Move(t.fingerId, t.position); break;
                case TouchPhase::Ended: Up(world, t.fingerId, t.position, true); break;
                case TouchPhase::Canceled: Up(world, t.fingerId, t.position, false); break;
            }
        }
        // A finger the input no longer reports (the input system was reset) lifts without a click.
        for (size_t i = presses.size(); i-- > 0;) {
            int f = presses[i].finger;
            // Key presses are left out because the touch list does not carry them. Going backwards
            // keeps the remaining indices valid while Up erases.
            if (f < kKeyFingerBase && !input->IsFingerDown(f)) Up(world, f, presses[i].last, false);
        }
        for (const KeyRole& k : kKeyRoles) {
            // Each key gets a finger of its own, so W and Up held together are two presses on one
            // button, which stays held until both lift.
            int finger = kKeyFingerBase + int(k.key);
            if (input->GetKeyDown(k.key))
                if (Button* b = KeyTarget(world, k.role)) Down(world, finger, CentreOf(b->GetObject()), &b->GetObject());
            if (input->GetKeyUp(k.key))
                if (Press* p = FindPress(finger)) {
                    Object* target = p->target.Get();
                    // Aims at the target's centre rather than at the old press point, so a button
                    // that moved while held can still be clicked.
                    Up(world, finger, target ? CentreOf(*target) : p->last, true);
                }
        }
    }

    // The topmost visible, interactable button of `role` that is not covered at its centre.
    Button* KeyTarget(World& world, const char* role) {
        // This also leaves `stale` false, so the TargetAt calls below do not rebuild entries in
        // the middle of the loop.
        if (stale) LayOut(world);
        for (size_t i = entries.size(); i-- > 0;) {
            // Set on entries that share an object with the button, so a button with no drawn
            // graphic of its own is not found by key.
            Button* b = entries[i].button;
            if (!b || !b->HasRole(role) || !b->IsInteractable() || !entries[i].graphic->raycastTarget) continue;
            if (TargetAt(world, entries[i].rect.Center()) == &b->GetObject()) return b;
        }
        return nullptr;
    }
};

UiSystem::UiSystem() : impl_(std::make_unique<Impl>()) {
    impl_->entries.reserve(256);
    impl_->presses.reserve(8);
}

UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Current() {
    World* w = World::Current();
    return w ? w->GetSystem<UiSystem>() : nullptr;
}

// Polling comes first and dispatching last, so this frame's touches are tested against this
// frame's rectangles.
void UiSystem::BeginFrame(World& world) {
    if (InputSystem* input = world.GetSystem<InputSystem>()) input->Poll(world);
    impl_->LayOut(world);
    impl_->Dispatch(world);
}

// Held presses are forgotten without pointer-up events or clicks.
void UiSystem::SceneUnloading(World&) { impl_->presses.clear(); }

void UiSystem::Layout(World& world) { impl_->LayOut(world); }

void UiSystem::BuildDrawList(World& world, std::vector<UiDrawItem>& out) {
    // Laid out again so that changes made since BeginFrame are in the picture.
    impl_->LayOut(world);
    out.clear();
    for (const Impl::Entry& e : impl_->entries) {
        Color color = e.graphic->color;
        Rect rect = e.rect;
        // Shade and shrink go into the draw item alone. The entry keeps its full rectangle, so a
        // held button does not slip out from under a finger near its edge.
        if (e.image && e.button) {
            if (!e.button->IsInteractable()) {
                color = {color.r * kPressedShade, color.g * kPressedShade, color.b * kPressedShade, color.a * 0.5f};
            } else if (e.button->IsPressed()) {
                color = {color.r * kPressedShade, color.g * kPressedShade, color.b * kPressedShade, color.a};
                rect = Scaled(rect, kPressedSize);
            }
        }
        // The item holds a plain pointer, so the list must be used before the image's sprite is
        // replaced. A held button asks for its shrunken size.
        const Sprite* sprite = e.image && e.image->sprite ? &e.image->sprite->AtSize(rect.Width(), rect.Height()) : nullptr;
        out.push_back({e.image, e.text, sprite, rect, e.clip, color, e.scale});
    }
}

void UiSystem::RaycastAll(Vec2 screenPoint, std::vector<Object*>& out, const Canvas* canvas) {
    if (World* w = World::Current()) impl_->LayOut(*w);
    impl_->Raycast(screenPoint, out, canvas);
}

std::vector<Object*> UiSystem::RaycastAll(Vec2 screenPoint, const Canvas* canvas) {
    std::vector<Object*> out;
    RaycastAll(screenPoint, out, canvas);
    return out;
}

Object* UiSystem::PressTargetAt(Vec2 screenPoint) {
    World* w = World::Current();
    if (!w) return nullptr;
    // Does not rely on `stale`, because code outside the listeners may have changed the scene too.
    impl_->LayOut(*w);
    return impl_->TargetAt(*w, screenPoint);
}

bool UiSystem::IsVisible(const Component& c) {
    if (!c.IsActiveAndEnabled()) return false;
    // Asked for every frame (the joystick's axes), so it walks without collecting: an
    // object carries at most one canvas.
    for (const Object* o = &c.GetObject(); o; o = o->Parent())
        if (auto* canvas = o->GetComponent<Canvas>(); canvas && !canvas->IsShown()) return false;
    // An active element outside every canvas does not count as visible.
    return c.GetObject().GetComponentInParent<Canvas>() != nullptr;
}

// Gives the centre from the last layout and does not lay out itself.
Vec2 UiSystem::ScreenCenter(const Component& element) { return CentreOf(element.GetObject()); }

// ---------------------------------------------------------------- script helpers

namespace {

// Buttons and toggles are what a tap presses and clicks.
bool IsClickable(const Object& o) { return o.GetComponent<Button>() || o.GetComponent<Toggle>(); }

// On an object with both controls the button decides and the toggle is not asked.
bool IsVisibleClickable(const Object& o) {
    if (auto* b = o.GetComponent<Button>()) return UiSystem::IsVisible(*b);
    if (auto* t = o.GetComponent<Toggle>()) return UiSystem::IsVisible(*t);
    return false;
}

bool IsInteractableClickable(const Object& o) {
    if (auto* b = o.GetComponent<Button>(); b && b->IsInteractable()) return true;
    auto* t = o.GetComponent<Toggle>();
    return t && t->IsInteractable();
}

// The caption of a button: its own label or a visible label among its children.
bool HasCaption(const Object& o, std::string_view caption) {
    // The whole text must match, capitals and spaces included. Children are searched to any depth.
    for (auto* t : o.GetComponents<Text>())
        if (t->text == caption && UiSystem::IsVisible(*t)) return true;
    for (int i = 0; i < o.ChildCount(); ++i)
        if (HasCaption(*o.GetChild(i), caption)) return true;
    return false;
}

bool NeedInput(InputSystem*& input, std::string& error) {
    World* w = World::Current();
    input = w ? w->GetSystem<InputSystem>() : nullptr;
    if (!input) error = "no InputSystem in the world";
    return input != nullptr;
}

}  // namespace

Object* UiSystem::FindClickable(std::string_view nameOrPath, std::string& error) {
    World* w = World::Current();
    if (!w) {
        error = "no world";
        return nullptr;
    }
    // A slash switches from name to path matching, where the text must be the whole path or a tail
    // that starts after a slash: "Shop/Close" matches "HUD/Shop/Close" but not
    // "HUD/BigShop/Close".
    bool byPath = nameOrPath.find('/') != std::string_view::npos;
    std::vector<Object*> visible, hidden;
    w->VisitAll([&](Object& o) {
        bool match;
        if (byPath) {
            std::string path = o.Path();
            match = path == nameOrPath ||
                    (path.size() > nameOrPath.size() && path.compare(path.size() - nameOrPath.size(), nameOrPath.size(), nameOrPath) == 0 &&
                     path[path.size() - nameOrPath.size() - 1] == '/');
        } else {
            match = o.Name() == nameOrPath;
        }
        // Hidden matches do not make a name ambiguous; they just allow a clearer error when no
        // visible one exists.
        if (match && IsClickable(o)) (IsVisibleClickable(o) ? visible : hidden).push_back(&o);
        return true;
    });
    std::string name(nameOrPath);
    if (visible.size() == 1) return visible.front();
    if (visible.size() > 1) {
        error = "several visible buttons match '" + name + "':";
        for (auto* o : visible) error += " " + Describe(*o);
    } else if (!hidden.empty()) {
        error = "button '" + name + "' is hidden (" + Describe(*hidden.front()) + ")";
    } else {
        error = "no button named '" + name + "'";
    }
    return nullptr;
}

// Checks that a finger at the element's centre would press it; fills `centre`.
bool UiSystem::CanPress(Object& element, Vec2& centre, std::string& error) {
    // Dereferenced without a check, so callers make sure of a current world first.
    World& w = *World::Current();
    Layout(w);
    if (!IsInteractableClickable(element)) {
        error = "button " + Describe(element) + " is not interactable";
        return false;
    }
    centre = CentreOf(element);
    Object* target = PressTargetAt(centre);
    // The target must be the element itself; a pressable child over its centre counts as covering
    // it.
    if (target == &element) return true;
    // Gathered for the message alone: the first hit names what lies on top.
    std::vector<Object*> hits = RaycastAll(centre);
    std::string what = hits.empty() ? std::string("nothing catches presses") : "covered by " + Describe(*hits.front());
    error = "button " + Describe(element) + " cannot be pressed at its centre (" + std::to_string(int(centre.x)) +
            ", " + std::to_string(int(centre.y)) + "): " + what;
    return false;
}

Object* UiSystem::FindByCaption(std::string_view caption, std::string& error) {
    World* w = World::Current();
    if (!w) {
        error = "no world";
        return nullptr;
    }
    // Covered buttons matter only when none can be pressed, so an "OK" in an open dialog is found
    // even if another lies beneath it.
    std::vector<Object*> pressable, covered;
    std::string coveredWhy;
    w->VisitActive([&](Object& o) {
        if (!IsVisibleClickable(o) || !HasCaption(o, caption)) return true;
        Vec2 centre;
        std::string why;
        if (CanPress(o, centre, why)) {
            pressable.push_back(&o);
        } else {
            covered.push_back(&o);
            coveredWhy = why;
        }
        return true;
    });
    std::string text(caption);
    if (pressable.size() == 1) return pressable.front();
    if (pressable.size() > 1) {
        error = "several buttons read \"" + text + "\":";
        for (auto* o : pressable) error += " " + Describe(*o);
    } else if (!covered.empty()) {
        error = "the button reading \"" + text + "\" cannot be pressed: " + coveredWhy;
    } else {
        error = "no visible button reads \"" + text + "\"";
    }
    return nullptr;
}

bool UiSystem::Tap(Object& element, std::string& error) {
    InputSystem* input;
    if (!NeedInput(input, error)) return false;
    Vec2 c;
    if (!CanPress(element, c, error)) return false;
    // The control is not called from here. Dispatch clicks it once it reads the finger from the
    // InputSystem, so true means the tap was sent, not that listeners have run.
    input->PointerDown(kScriptClickFinger, c);
    input->PointerUp(kScriptClickFinger, c);
    return true;
}

bool UiSystem::Click(std::string_view nameOrPath, std::string& error) {
    Object* o = FindClickable(nameOrPath, error);
    return o && Tap(*o, error);
}

bool UiSystem::ClickCaption(std::string_view caption, std::string& error) {
    Object* o = FindByCaption(caption, error);
    return o && Tap(*o, error);
}

bool UiSystem::Press(std::string_view nameOrPath, bool down, std::string& error) {
    InputSystem* input;
    if (!NeedInput(input, error)) return false;
    std::string name(nameOrPath);
    // Holds are kept under the exact text given, so a release must use the same name or path as
    // its press.
    auto held = std::find_if(impl_->scriptPresses.begin(), impl_->scriptPresses.end(),
                             [&](const Impl::ScriptPress& p) { return p.name == name; });
    if (!down) {
        if (held == impl_->scriptPresses.end()) {
            error = "release '" + name + "' without a press";
            return false;
        }
        std::string ignored;
        Vec2 at = held->at;
        // The button may have moved while held, and lifting at its present centre lets the release
        // count as a click. If it cannot be found, the finger lifts where it went down, so a hold
        // can still be ended.
        if (Object* o = FindClickable(nameOrPath, ignored)) {
            Layout(*World::Current());
            at = CentreOf(*o);
        }
        input->PointerUp(held->finger, at);
        impl_->scriptPresses.erase(held);
        return true;
    }
    if (held != impl_->scriptPresses.end()) {
        error = "press '" + name + "' while it is already held";
        return false;
    }
    Object* o = FindClickable(nameOrPath, error);
    Vec2 c;
    if (!o || !CanPress(*o, c, error)) return false;
    // Each held button has a finger of its own: the lowest free one from kScriptPressFinger.
    int finger = kScriptPressFinger;
    while (std::any_of(impl_->scriptPresses.begin(), impl_->scriptPresses.end(),
                       [&](const Impl::ScriptPress& p) { return p.finger == finger; }))
        ++finger;
    input->PointerDown(finger, c);
    impl_->scriptPresses.push_back({name, finger, c});
    return true;
}

bool UiSystem::HoldJoystick(Vec2 axes, std::string& error) {
    InputSystem* input;
    if (!NeedInput(input, error)) return false;
    World& w = *World::Current();
    Joystick* joystick = nullptr;
    for (Joystick* j : w.FindAll<Joystick>())
        if (IsVisible(*j)) {
            joystick = j;
            break;
        }
    if (!joystick) {
        error = "no visible joystick";
        return false;
    }
    auto* rt = joystick->GetObject().GetComponent<RectTransform>();
    if (!rt) {
        error = "the joystick has no RectTransform";
        return false;
    }
    // The pad's rectangle is read straight after, so it has to be current.
    Layout(w);
    Rect pad = rt->LaidOutRect();
    // Zero axes mean letting go, which also succeeds when nothing is held.
    if (axes == Vec2{}) {
        if (impl_->scriptJoystickDown) input->PointerUp(kScriptJoystickFinger, pad.Center());
        impl_->scriptJoystickDown = false;
        return true;
    }
    // Uses the same reach as PlaceKnob but in pixels: a 400-pixel pad with handleRange 0.5 puts a
    // full axis 100 pixels from the centre. Larger axes are cut to 1.
    Vec2 half = pad.Size() * (0.5f * joystick->handleRange);
    Vec2 at{pad.Center().x + Clamp(axes.x, -1, 1) * half.x, pad.Center().y + Clamp(axes.y, -1, 1) * half.y};
    if (!impl_->scriptJoystickDown) {
        // The first contact has to land on the pad to take hold of it. When the wanted point lies
        // outside, the finger goes down at the centre and is then moved out.
        Vec2 down = pad.Contains(at) ? at : pad.Center();
        // Tested at the first contact only; once held, the stick follows its finger even if
        // something covers it.
        if (PressTargetAt(down) != &joystick->GetObject()) {
            error = "the joystick " + Describe(joystick->GetObject()) + " is covered";
            return false;
        }
        input->PointerDown(kScriptJoystickFinger, down);
        impl_->scriptJoystickDown = true;
        if (down == at) return true;
    }
    input->PointerMove(kScriptJoystickFinger, at);
    return true;
}

void UiSystem::VisibleTexts(std::vector<std::string>& out) {
    out.clear();
    World* w = World::Current();
    if (!w) return;
    w->VisitActive([&](Object& o) {
        // Empty and fully transparent labels are left out. Labels that are covered or scrolled out
        // of view are still listed, since IsVisible looks at activity and canvases, not at
        // clipping.
        for (auto* t : o.GetComponents<Text>())
            if (!t->text.empty() && t->color.a > 0 && IsVisible(*t)) out.push_back(t->text);
        return true;
    });
}

void UiSystem::VisibleButtonNames(std::vector<std::string>& out) {
    out.clear();
    World* w = World::Current();
    if (!w) return;
    w->VisitActive([&](Object& o) {
        // Names may repeat in the list; FindClickable reports such a name as ambiguous and needs a
        // path instead.
        for (auto* b : o.GetComponents<Button>())
            if (IsVisible(*b)) out.push_back(o.Name());
        return true;
    });
}

}  // namespace kh
