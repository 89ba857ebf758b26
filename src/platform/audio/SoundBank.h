#pragma once
// Every sound the game plays, made on first use by the synthesiser and kept for the
// life of the process. Each has a stable name (the constants below, also Name() of the
// clip) and a getter; scenes built from tables can ask ByName().
//
// The engine hum and the ambient beds are made to loop; the engine hum sounds at
// kEngineHumBaseHz at pitch 1 (idle), and the cars raise the pitch with speed.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace kh {

class SoundBank {
public:
    static constexpr std::string_view kFootsteps = "footsteps";
    static constexpr std::string_view kEngineHum = "engine_hum";
    static constexpr std::string_view kCarDoor = "car_door";
    static constexpr std::string_view kAxeHit = "axe_hit";
    static constexpr std::string_view kWoodKnock = "wood_knock";
    static constexpr std::string_view kTakeMaterial = "take_material";
    static constexpr std::string_view kPutMaterial = "put_material";
    static constexpr std::string_view kHammering = "hammering";
    static constexpr std::string_view kDoorCreak = "door_creak";
    static constexpr std::string_view kDrinking = "drinking";
    static constexpr std::string_view kLetterDrop = "letter_drop";
    static constexpr std::string_view kAmbientDay = "ambient_day";
    static constexpr std::string_view kAmbientEvening = "ambient_evening";
    static constexpr std::string_view kAmbientNight = "ambient_night";
    static constexpr std::string_view kCountdownBeep = "countdown_beep";
    static constexpr std::string_view kPickup = "pickup";
    static constexpr std::string_view kPurchase = "purchase";
    static constexpr std::string_view kCoins = "coins";
    static constexpr std::string_view kForestBirds = "forest_birds";
    static constexpr std::string_view kCuckoo = "cuckoo";
    static constexpr std::string_view kNightWind = "night_wind";
    static constexpr std::string_view kFrogsDay = "frogs_day";
    static constexpr std::string_view kFrogsEvening = "frogs_evening";
    static constexpr std::string_view kFrogsNight = "frogs_night";

    static constexpr float kEngineHumBaseHz = 40;

    using Clip = std::shared_ptr<const AudioClip>;
    static Clip Footsteps();       // one footfall on a country path, 0.35 s
    static Clip EngineHum();       // loop, 1 s
    static Clip CarDoor();         // latch and thump, 0.7 s
    static Clip AxeHit();          // a log splitting, 0.5 s
    static Clip WoodKnock();       // 0.3 s
    static Clip TakeMaterial();    // picking a unit up, 0.3 s
    static Clip PutMaterial();     // setting it down, 0.4 s
    static Clip Hammering();       // three blows, 1.2 s
    static Clip DoorCreak();       // 1 s
    static Clip Drinking();        // three gulps, 1.2 s
    static Clip LetterDrop();      // a letter into a mailbox, 0.45 s
    static Clip AmbientDay();      // loop, 8 s: wind and birds
    static Clip AmbientEvening();  // loop, 8 s: softer wind, a few birds, first crickets
    static Clip AmbientNight();    // loop, 8 s: crickets and an owl
    static Clip CountdownBeep();   // 0.15 s
    static Clip Pickup();          // an item into the backpack: a rising blip, 0.22 s
    static Clip Purchase();        // a till's bell, 0.6 s
    static Clip Coins();           // coins counted out, a payment, 0.45 s
    // The forest edge and the pond, each a loop of 8 s.
    static Clip ForestBirds();     // leaves in the wind, thrushes and a woodpecker
    static Clip Cuckoo();          // evening: a cuckoo far off over soft wind
    static Clip NightWind();       // gusts through the trees
    static Clip FrogsDay();        // a few frogs croaking, dragonflies' buzz
    static Clip FrogsEvening();    // frogs answering each other
    static Clip FrogsNight();      // the full chorus with crickets

    // None for an unknown name.
    static Clip ByName(std::string_view name);
    static const std::vector<std::string_view>& Names();
    // True for the clips made to loop.
    static bool IsLoop(std::string_view name);
};

}  // namespace kh
