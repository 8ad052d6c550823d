// The game's shared state: plain globals that live for the whole process and
// carry information from scene to scene. None is saved.
#pragma once
#include "engine/math/geometry.h"

class SettingPanal;
class ParticleSetup;
class LanguageSelection;

extern eng::Size My_ScreenSize;     // the design size, 768 x 1024
extern int whichlevel;              // phase on show: 1 salon, 2 spa, 3 make-up, 4 dress-up
extern int music;                   // background-music switch, 1 on
extern int effects;                 // sound-effect (and voice line) switch, 1 on
extern int LanguageID;              // 0..54, settled at launch
extern bool KeyBKfalse;             // while true a phase scene ignores the back key
extern float ScalePixels;           // host's vertical view scale in percent; negative: strip at the top
extern bool IsScaleWithAnimation;   // a scale request is waiting
extern bool isMainScreen;           // the title screen is on show
extern bool isMultiLanguagePopupOpen;
extern int isopen_multi_lang;       // 1 while the picker opened from the title is up
extern int isLevelmulti;            // 1 while the picker opened from the phase selection is up
extern LanguageSelection* lang;     // the picker opened from the title screen
extern int preValue[20];            // item worn per category (1..10) or 0
extern bool istopdress;
extern int temp;                    // hair-salon counter
extern SettingPanal* hair_setting;
extern SettingPanal* spaSetting;
extern SettingPanal* makeup_setting;
extern SettingPanal* setting_dressup;
extern ParticleSetup* particle;
extern ParticleSetup* Ph3_PartObj;
extern ParticleSetup* particle_dressup;

constexpr int kLanguageCount = 55;

namespace app {
// Puts every global back to its start value (tests call it between cases).
void resetGlobals();
// Clears the shared item store and the dress-up flag, as every pass through
// the phases starts bare.
void clearLook();
}  // namespace app
