// Hands the four phases' scene factories to app/ when the program starts. The
// phases library is linked whole, so this file is never left out.
#include "app/scenes.h"
#include "phases/dressup/dress_up.h"
#include "phases/hair/hair_salon.h"
#include "phases/makeup/makeup_view.h"
#include "phases/spa/spa_view.h"

namespace {

[[maybe_unused]] const bool registered = [] {
    app::registerScene(app::Screen::HairSalon, &HairSalon::scene);
    app::registerScene(app::Screen::Spa, &SpaView::scene);
    app::registerScene(app::Screen::Makeup, &makeup_view::scene);
    app::registerScene(app::Screen::DressUp, &DreesUp::scene);
    return true;
}();

}  // namespace
