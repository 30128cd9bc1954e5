#pragma once
// The rolling wheel of head icons inside a blend effect, the one class the skills and the replay
// both hand icon paths to: its slot count and the paths it was last given (the wheel shows its
// default icon for an empty list). Spinning and loading the icons is the interface's own business.

#include <cstdint>
#include <string>
#include <vector>

#include "util/abs_com_mono.h"

class AutoRoundControl : public AbsComMono {
public:
    // The paths for the wheel's slots, reused round-robin; an empty list shows the default icon.
    void SetImage(const std::vector<std::string>& paths);
    const std::vector<std::string>& ImagePaths() const { return mImagePaths; }
    // How many lists the wheel was given.
    std::int32_t SetCount() const { return mSetCount; }

    // The number of slots on the wheel.
    std::int32_t DefaultNum = 2;

private:
    std::vector<std::string> mImagePaths;
    std::int32_t mSetCount = 0;
};
