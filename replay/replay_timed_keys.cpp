/*
 * Prints timed position, rotation and scale keys through ReplayText; a rotation shows its four
 * quaternion components, not angles, as in "Key Time=0.5,(0, 0, 0, 1)".
 */
#include "replay/replay_timed_keys.h"

#include "foundation/patch/patch_hook.h"
#include "replay/replay_text.h"

std::string ReplayPostion::ToString() const {
    RW_PATCH(ReplayPostion, ToString);
    return "Key Time=" + ReplayText::Num(time) + "," + ReplayText::Vec(postion);
}

std::string ReplayRotation::ToString() const {
    RW_PATCH(ReplayRotation, ToString);
    return "Key Time=" + ReplayText::Num(time) + "," + ReplayText::Quat(rotation);
}

std::string ReplayScale::ToString() const {
    RW_PATCH(ReplayScale, ToString);
    return "Key Time=" + ReplayText::Num(time) + "," + ReplayText::Vec(scale);
}
