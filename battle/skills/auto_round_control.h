#pragma once
// The rolling wheel of head icons inside a blend effect: its slot count and the icon paths it was
// last given (the wheel shows its default icon for an empty list). Spinning and loading the
// icons is the interface's own business; the battle only hands over the paths.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "util/abs_com_mono.h"

class AutoRoundControl : public AbsComMono {
public:
    void SetImage(std::vector<std::string> paths) { mImagePaths = std::move(paths); }
    const std::vector<std::string>& ImagePaths() const { return mImagePaths; }

    // The number of slots on the wheel.
    std::int32_t DefaultNum = 2;

private:
    std::vector<std::string> mImagePaths;
};
