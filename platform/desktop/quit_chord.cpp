#include "platform/desktop/quit_chord.h"

#include <SDL.h>

namespace plat {

void QuitChord::key(bool down, int32_t keycode, uint16_t mods, double now) {
    const bool modifiers = (mods & KMOD_CTRL) && (mods & KMOD_ALT) && (mods & KMOD_SHIFT);
    const bool isModifier = keycode == SDLK_LCTRL || keycode == SDLK_RCTRL || keycode == SDLK_LALT ||
                            keycode == SDLK_RALT || keycode == SDLK_LSHIFT || keycode == SDLK_RSHIFT;
    if (keycode == SDLK_q && down && modifiers) {
        if (!since_) since_ = now;  // repeats keep the first press's time
    } else if (!isModifier || !modifiers) {
        // Q let go, a modifier let go, or any other key pressed or released.
        since_.reset();
    }
}

}  // namespace plat
