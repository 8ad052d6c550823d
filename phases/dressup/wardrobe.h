// The wardrobe's catalogue: ten categories of ten items with every picture,
// place, draw order and sparkle spot, the fixed places of the 100 thumbnails,
// the make-up carried over from the make-up table, and the praise lines.
#pragma once
#include "engine/math/geometry.h"

// Category numbers are also the numbers of their buttons ("Dressup_Btn%d.png").
enum class Wardrobe { Hair = 1, EarRings, Necklace, Bracelet, Dress, Socks, Shoes, Top, Bottom, HandObject };
constexpr int kWardrobeCategories = 10;
constexpr int kWardrobeItems = 10;

struct WardrobeRow {
    Wardrobe category;
    int storeEntry;           // index into preValue
    const char* thumb;        // thumbnail pattern, %d = 1..10
    const char* worn;         // worn picture pattern, %d = 1..10
    const char* atBuild;      // the worn sprite's picture before anything is chosen
    bool shownAtBuild;
    int z;                    // in the character layer
    eng::Vec2 at;             // in the character layer
    eng::Vec2 burst;          // where its sparkle goes, in the character layer
    const char* bare;         // the picture taken off leaves; none: the sprite hides
    const char* praise;       // its own praise line, or none
    eng::Vec2 thumbs[kWardrobeItems];  // in the thumbnail panel, item k at k - 1
};
extern const WardrobeRow kWardrobe[kWardrobeCategories];
inline const WardrobeRow& wardrobeRow(Wardrobe c) { return kWardrobe[int(c) - 1]; }

// Where the dress and the separates sit in the outfit rule.
inline bool isSeparate(Wardrobe c) { return c == Wardrobe::Top || c == Wardrobe::Bottom; }
inline bool isOutfit(Wardrobe c) { return c == Wardrobe::Dress || isSeparate(c); }

// The make-up table's choices, drawn here from the pictures with the same numbers.
struct CarriedMakeupRow {
    const char* atBuild;
    eng::Vec2 at;
    int z;
    bool shownAtBuild;
    int storeEntry;           // 0: nothing carried
    const char* worn;         // picture pattern for the stored number
    bool mirrored;
};
enum CarriedMakeup { kBody, kEyeBack, kEyeballA, kEyeballB, kEyeShadow, kEyeLash, kLips, kBlush, kCarriedCount };
extern const CarriedMakeupRow kCarriedMakeup[kCarriedCount];

// The general praise line for a draw s (0..32); none for an even s.
const char* generalPraise(unsigned s);
