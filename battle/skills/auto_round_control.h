#pragma once
// The rolling wheel of head icons inside a blend effect, the one class the skills, the replay and
// the scripts hand icon names to. The wheel decides which name goes into which slot and where a
// spin stops; loading the icons and spinning go through its seam to the interface
// (battle/units/i_auto_round_links.h), whose base does neither.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/ui/graphic.h"
#include "util/abs_com_mono.h"

class IResCache;

class AutoRoundControl : public AbsComMono {
public:
    // Fills the slots with the icons named in `paths`, reused round-robin when there are fewer
    // names than slots; an empty list shows DefaultIcon. The slots are found on the first call:
    // for each child of the wheel, in order, the image on that child's first child.
    void SetImage(const std::vector<std::string>& paths);
    // Spins the wheel to slot endIndex: (360 / DefaultNum in whole degrees, 0 without slots)
    // times endIndex.
    void Play(float endIndex);
    // Turns the wheel back to rotation zero.
    void Reset();

    // The names the wheel was last given, as given.
    const std::vector<std::string>& ImagePaths() const { return mImagePaths; }
    // How many lists the wheel was given.
    std::int32_t SetCount() const { return mSetCount; }

    // Seconds of a spin.
    float Duration = 0.0f;
    // Full turns before stopping.
    std::int32_t LoopNum = 1;
    // The direction's sign.
    std::int32_t Forword = 1;
    bool IgnoreTimeScale = true;
    // The icon shown when no names are given.
    std::string DefaultIcon;
    // The number of slots on the wheel.
    std::int32_t DefaultNum = 2;
    // The slots, once found (a child without an image below it holds an empty one).
    std::vector<engine::Ref<engine::Image>> mHeroIconImage;
    // Slot index to the handle of the icon it loads or shows.
    std::map<std::int32_t, IResCache*> mHeadIconCaches;

    // Gives the icon handles back.
    void OnDestroy() override;

private:
    void FindSlots();
    void ReleaseIcons();

    std::vector<std::string> mImagePaths;
    std::int32_t mSetCount = 0;
    bool mSlotsFound = false;
};
