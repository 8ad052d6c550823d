/*
 * Supplies the wardrobe's constant data and turns a random draw into a general praise line. The
 * play code reads a garment row by category number when an item is put on or taken off: the row
 * gives the picture pattern, the sparkle spot, the praise and the preValue slot that remembers the
 * choice. A second table does the same for make-up chosen earlier. Nothing here changes at run
 * time.
 */
#include "phases/dressup/wardrobe.h"

namespace {
// A page of thumbnails at x 703 unless a place gives its own x.
constexpr float kX = 703;
}  // namespace

// Rows must stay in enum order, because lookups use the category number minus one: Dress is 5, so
// it is read at index 4. A null bare picture makes takeOff hide the sprite and putOn show it
// again; the dress, top and bottom carry one because showOutfit governs their visibility. A null
// praise means that draw stays silent, yet the praise lock is still taken. Thumbnail heights start
// again from the top at items 5 and 9.
const WardrobeRow kWardrobe[kWardrobeCategories] = {
    {Wardrobe::Hair, 9, "Dressup_hair_thumb_ (%d).png", "Dressup_hair_ (%d).png", "Dressup_hair_ (def).png", true, 10,
     {361.5f, 842.1f}, {362, 895}, "Dressup_hair_ (def).png", "GOOD HAIR STYLE .mp3",
     {{kX, 760}, {kX, 610}, {kX, 460}, {kX, 295}, {kX, 750}, {kX, 590}, {kX, 470}, {kX, 300}, {kX, 730}, {kX, 580}}},
    {Wardrobe::EarRings, 10, "Dressup_ear_ring_thumb_ (%d).png", "Dressup_ear_ring_ (%d).png",
     "Dressup_ear_ring_ (1).png", false, 20, {365, 828}, {362, 895}, nullptr, "GREAT EAR RINGS.mp3",
     {{kX, 780}, {713, 640}, {700, 470}, {713, 295}, {kX, 760}, {kX, 610}, {kX, 460}, {kX, 295}, {kX, 750}, {kX, 600}}},
    {Wardrobe::Necklace, 11, "Dressup_neckleas_thumb_ (%d).png", "Dressup_neckleas_ (%d).png",
     "Dressup_neckleas_ (4).png", false, 9, {362, 756}, {361, 745}, nullptr, "PERFECT NECKLESS.mp3",
     {{kX, 760}, {kX, 610}, {kX, 460}, {kX, 295}, {kX, 760}, {kX, 610}, {kX, 460}, {kX, 295}, {kX, 750}, {kX, 600}}},
    {Wardrobe::Bracelet, 12, "Dressup_braceleat_thumb_ (%d).png", "Dressup_breceleat_ (%d).png",
     "Dressup_breceleat_ (1).png", false, 20, {466, 534}, {475, 538}, nullptr, nullptr,
     {{kX, 760}, {kX, 610}, {kX, 460}, {kX, 295}, {kX, 760}, {kX, 610}, {kX, 460}, {kX, 295}, {kX, 750}, {kX, 600}}},
    {Wardrobe::Dress, 13, "dres_thumb_ (%d).png", "Dressup_dress_ (%d).png", "Dressup_dress_ (def).png", true, 3,
     {361, 464}, {367, 615}, "Dressup_dress_ (def).png", "LOVELY DRESS .mp3",
     {{kX, 710}, {kX, 550}, {kX, 400}, {kX, 255}, {kX, 735}, {kX, 560}, {kX, 380}, {kX, 245}, {kX, 730}, {kX, 580}}},
    {Wardrobe::Socks, 14, "Dressup_sox_thumb_ (%d).png", "Dressup_sox_ (%d).png", "Dressup_sox_ (10).png", false, 2,
     {410, 323}, {399, 194}, nullptr, nullptr,
     {{kX, 740}, {kX, 590}, {kX, 430}, {kX, 310}, {kX, 800}, {kX, 620}, {kX, 480}, {kX, 310}, {kX, 720}, {kX, 540}}},
    {Wardrobe::Shoes, 15, "Dressup_shoes_thumb_ (%d).png", "Dressup_shoes_ (%d).png", "Dressup_shoes_ (1).png", false,
     2, {422, 143}, {403, 115}, nullptr, "STYLISH FOOT WARE .mp3",
     {{kX, 760}, {kX, 600}, {kX, 450}, {kX, 310}, {kX, 760}, {kX, 600}, {kX, 450}, {kX, 310}, {kX, 760}, {kX, 600}}},
    {Wardrobe::Top, 16, "Dressup_top_thumb_ (%d).png", "Dressup_top_ (%d).png", "Dressup_top_ (def).png", false, 9,
     {359, 671}, {374, 676}, "Dressup_top_ (def).png", nullptr,
     {{kX, 760}, {kX, 600}, {kX, 450}, {kX, 310}, {kX, 750}, {kX, 590}, {kX, 440}, {kX, 300}, {kX, 760}, {kX, 600}}},
    {Wardrobe::Bottom, 17, "Dressup_bottom_thumb_ (%d).png", "Dressup_botom_ (%d).png", "Dressup_botom_ (DEF).png",
     false, 3, {370, 367}, {364, 518}, "Dressup_botom_ (DEF).png", nullptr,
     {{kX, 730}, {kX, 580}, {kX, 390}, {kX, 250}, {kX, 700}, {kX, 550}, {kX, 400}, {kX, 300}, {kX, 700}, {kX, 580}}},
    {Wardrobe::HandObject, 18, "Dressup_hand_object_tthumb_ (%d).png", "Dressup_hand_object_ (%d).png",
     "Dressup_hand_object_ (1).png", false, 20, {229, 395}, {220, 436}, nullptr, "MY FAVORITE HAND BAG .mp3",
     {{kX, 730}, {kX, 565}, {kX, 440}, {kX, 280}, {kX, 740}, {kX, 575}, {kX, 440}, {kX, 280}, {kX, 730}, {kX, 580}}},
};

// Rows follow the CarriedMakeup enum, whose last value sizes the table. Both eyeballs read store
// entry 2, so a stored 4 gives each "Dressup_eye_colour_ (4).png", the second mirrored. Body and
// eye back have entry 0 and so need no pattern.
const CarriedMakeupRow kCarriedMakeup[kCarriedCount] = {
    {"Dressup_Character.png", {383, 513}, 2, true, 0, nullptr, false},
    {"Dressup_eye-back.png", {362, 873}, 1, true, 0, nullptr, false},
    {"Dressup_eye_colour_ (DEF).png", {331, 872}, 1, true, 2, "Dressup_eye_colour_ (%d).png", false},
    {"Dressup_eye_colour_ (DEF).png", {392, 872}, 1, true, 2, "Dressup_eye_colour_ (%d).png", true},
    {"Dressup_eye_shadow_ (3).png", {362, 877}, 2, false, 3, "Dressup_eye_shadow_ (%d).png", false},
    {"Dressup_eye_lash_ (DEF).png", {361, 878.5f}, 2, true, 4, "Dressup_eye_lash_ (%d).png", false},
    {"Dressup_lips_ (DEF).png", {362, 822}, 2, true, 7, "Dressup_lips_ (%d).png", false},
    {"Dressup_blush_ (1).png", {362, 838}, 2, false, 6, "Dressup_blush_ (%d).png", false},
};

// The result may be null, so a caller has to test it before playing, as correctAppreciationVocal
// does.
const char* generalPraise(unsigned s) {
    static const char* const kLines[16] = {
        "PERFECT .mp3",  "STYLISH .mp3",     "COOL .mp3",    "BEAUTIFUL .mp3",   "LOVELY .mp3",    "SO STYLISH .mp3",
        "TOO GOOD .mp3", "WONDERFUL .mp3",   "GOOD CHOICE .mp3", "I LOVE IT .mp3", "VERY NICE .mp3", "VERY CUTE .mp3",
        "GORGEOUS .mp3", "GREAT STYLE .mp3", "LOVE THIS 1.mp3",  "LOVE THEM .mp3",
    };
    // The upper bound protects the array: 33 is odd and would halve to 16, one past the last line.
    if (s % 2 == 0 || s > 31) return nullptr;
    // Halving packs the odd draws together: 1 gives index 0, 3 gives 1, and 31 gives 15.
    return kLines[s / 2];
}
