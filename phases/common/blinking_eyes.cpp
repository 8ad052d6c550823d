/*
 * Builds an endless blink whose cycle is the closed time plus the gap: 2.5 or 3.5 seconds with the
 * gaps drawn here.
 */
#include "phases/common/blinking_eyes.h"

#include "engine/actions/actions.h"
#include "engine/base/random.h"

using namespace eng;

namespace blinking {

float drawGap() { return float(rand32() % 2 + 2); }

Ptr<Action> forever(float gap) {
    return RepeatForever::create(seq(Show::create(), DelayTime::create(kClosedFor), Hide::create(), DelayTime::create(gap)));
}

}  // namespace blinking
