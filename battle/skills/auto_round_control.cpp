#include "battle/skills/auto_round_control.h"

#include "foundation/patch/patch_hook.h"

void AutoRoundControl::SetImage(const std::vector<std::string>& paths) {
    RW_PATCH(AutoRoundControl, SetImage, paths);
    mImagePaths = paths;
    ++mSetCount;
}
