/*
 * Defines the game's shared globals and the two functions that put them back. resetGlobals repeats
 * the start values given here, so a new or changed global has to be updated in both places.
 */
#include "app/globals.h"

eng::Size My_ScreenSize{768, 1024};
int whichlevel = 1;
int music = 1;
int effects = 1;
// The number of "en" in the application's code table.
int LanguageID = 13;
bool KeyBKfalse = true;
float ScalePixels = 100.0f;
bool IsScaleWithAnimation = false;
bool isMainScreen = false;
bool isMultiLanguagePopupOpen = false;
int isopen_multi_lang = 0;
int isLevelmulti = 0;
LanguageSelection* lang = nullptr;
int preValue[20] = {};
bool istopdress = false;
int temp = 10;
SettingPanal* hair_setting = nullptr;
SettingPanal* spaSetting = nullptr;
SettingPanal* makeup_setting = nullptr;
SettingPanal* setting_dressup = nullptr;
ParticleSetup* particle = nullptr;
ParticleSetup* Ph3_PartObj = nullptr;
ParticleSetup* particle_dressup = nullptr;

namespace app {

void clearLook() {
    // 0 means nothing is worn in that category.
    for (int& v : preValue) v = 0;
    istopdress = false;
}

void resetGlobals() {
    My_ScreenSize = eng::Size(768, 1024);
    whichlevel = 1;
    music = 1;
    effects = 1;
    LanguageID = 13;
    KeyBKfalse = true;
    ScalePixels = 100.0f;
    IsScaleWithAnimation = false;
    isMainScreen = false;
    isMultiLanguagePopupOpen = false;
    isopen_multi_lang = 0;
    isLevelmulti = 0;
    lang = nullptr;
    clearLook();
    temp = 10;
    // The pointers are only forgotten, here and for lang above; the objects are not deleted, so
    // their lifetime has to be handled elsewhere.
    hair_setting = spaSetting = makeup_setting = setting_dressup = nullptr;
    particle = Ph3_PartObj = particle_dressup = nullptr;
}

}  // namespace app
