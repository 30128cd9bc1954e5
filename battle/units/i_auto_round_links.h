#pragma once
// The icon wheel's seam to the interface (AutoRoundLinks): the wheel (battle/skills'
// AutoRoundControl) picks which icon goes into which slot and the angle it stops at; loading an
// icon into a slot's image and spinning the wheel are the UI's. The base loads nothing and spins
// nothing, so a battle without the UI keeps only the names it was given. Main thread only.

#include <memory>
#include <string>
#include <utility>

#include "battle/units/battle_links_slot.h"
#include "platform/core/ref.h"

namespace engine {
class Image;
}
class AutoRoundControl;
class IResCache;

class IAutoRoundLinks {
public:
    virtual ~IAutoRoundLinks() = default;
    // Starts loading the icon called `name` for the slot's image (which shows it once it has
    // arrived) and gives the load's handle, which the wheel gives back; null when nothing loads.
    virtual IResCache* LoadIcon(engine::Ref<engine::Image> slot, const std::string& name) {
        (void)slot;
        (void)name;
        return nullptr;
    }
    // Gives back a handle LoadIcon gave.
    virtual void ReleaseIcon(IResCache* handle) { (void)handle; }
    // Spins the wheel with its own duration, turns, direction and time mode, stopping at endAngle
    // degrees.
    virtual void Spin(AutoRoundControl& wheel, float endAngle) {
        (void)wheel;
        (void)endAngle;
    }
};

// Where the wheel's seam is installed and read.
class AutoRoundLinks {
public:
    AutoRoundLinks() = delete;
    // Null puts the base back.
    static void Set(std::shared_ptr<IAutoRoundLinks> links) {
        battle_links_detail::Install(std::move(links));
    }
    // Never null.
    static IAutoRoundLinks& Get() { return battle_links_detail::Current<IAutoRoundLinks>(); }
};
