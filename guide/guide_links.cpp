/*
 * Holds the one city implementation the guide talks to and hands out a do-nothing base object
 * while no city is set, so callers need no null check.
 */
#include "guide/guide_links.h"

#include <utility>

namespace Game::Guide {

engine::GameObject* IGuideCity::FindBuildingEntity(std::int32_t) {
    return nullptr;
}

std::int64_t IGuideCity::AddCityClick(std::function<void()>) {
    return 0;
}

void IGuideCity::RemoveCityClick(std::int64_t) {}

namespace {
std::shared_ptr<IGuideCity>& GuideCitySlot() {
    static std::shared_ptr<IGuideCity> slot;
    return slot;
}
}  // namespace

void GuideLinks::SetCity(std::shared_ptr<IGuideCity> city) {
    GuideCitySlot() = std::move(city);
}

IGuideCity& GuideLinks::City() {
    static IGuideCity neutral;
    std::shared_ptr<IGuideCity>& slot = GuideCitySlot();
    // Read on each call, so a SetCity takes effect at once.
    return slot ? *slot : neutral;
}

}  // namespace Game::Guide
