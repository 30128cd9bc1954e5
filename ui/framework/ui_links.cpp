/*
 * Holds one replaceable implementation per interface and the neutral behaviour used until one is
 * registered. Each UILinks setter and accessor pair goes through SetUiSeam and UiSeamSlot, which
 * select the slot by interface type. Because a slot is filled on first use and null is replaced by
 * a fresh base object, accessors can dereference it without a check.
 */
#include "ui/framework/ui_links.h"

#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

void IBusyIndicator::Show() {}
void IBusyIndicator::Hide() {}
bool IBusyIndicator::IsShowing() const {
    return false;
}

void IAudioPlayClick::PlayClick() {}
void IAudioPlayClick::PlayClick(engine::GameObject&) {}

bool IWorldMapCamera::HasController() const {
    return false;
}
std::optional<engine::Vector2> IWorldMapCamera::WorldToScreenPoint(engine::Transform&, engine::RectTransform&,
                                                                   engine::RectTransform&) {
    // The same answer as a failed projection, so callers need no separate case for a missing world
    // map.
    return std::nullopt;
}
std::optional<engine::Vector3> IWorldMapCamera::UI2World(engine::RectTransform&, engine::Camera*) {
    return std::nullopt;
}
std::optional<engine::Vector2> IWorldMapCamera::GetEntityToUIPosition(const lua::LuaRef&,
                                                                      engine::RectTransform&,
                                                                      engine::Vector3) {
    return std::nullopt;
}

bool IScene3DUIClick::SetClickEventHandler(engine::Component*, std::function<void()>) {
    // The handler is dropped, not kept for a later registration.
    return false;
}

void ICityItemsFly::RecycelItem(std::int32_t, engine::GameObject& icon) {
    icon.SetActive(false);
    // With false the icon keeps its local values instead of its world placement. The item id plays
    // no part here.
    icon.GetTransform()->SetParent(nullptr, false);
}

namespace {

template <class Seam>
std::shared_ptr<Seam>& UiSeamSlot() {
    // One static per Seam, built on the first call, so start-up order doesn't matter. Seam must be
    // default-constructible and not abstract.
    static std::shared_ptr<Seam> slot = std::make_shared<Seam>();
    return slot;
}

template <class Seam>
void SetUiSeam(std::shared_ptr<Seam> seam) {
    // The old implementation is released here and destroyed if nobody else owns it, so a reference
    // from an accessor should not be kept across a setter call.
    UiSeamSlot<Seam>() = seam ? std::move(seam) : std::make_shared<Seam>();
}

}  // namespace

void UILinks::SetBusyIndicator(std::shared_ptr<IBusyIndicator> indicator) {
    // Seam is deduced from the parameter as IBusyIndicator, whatever the concrete class, so setter
    // and accessor meet in the same slot.
    SetUiSeam(std::move(indicator));
}
IBusyIndicator& UILinks::BusyIndicator() {
    return *UiSeamSlot<IBusyIndicator>();
}
void UILinks::SetAudioPlayClick(std::shared_ptr<IAudioPlayClick> click) {
    SetUiSeam(std::move(click));
}
IAudioPlayClick& UILinks::AudioPlayClick() {
    return *UiSeamSlot<IAudioPlayClick>();
}
void UILinks::SetWorldMapCamera(std::shared_ptr<IWorldMapCamera> camera) {
    SetUiSeam(std::move(camera));
}
IWorldMapCamera& UILinks::WorldMapCamera() {
    return *UiSeamSlot<IWorldMapCamera>();
}
void UILinks::SetScene3DUIClick(std::shared_ptr<IScene3DUIClick> click) {
    SetUiSeam(std::move(click));
}
IScene3DUIClick& UILinks::Scene3DUIClick() {
    return *UiSeamSlot<IScene3DUIClick>();
}
void UILinks::SetCityItemsFly(std::shared_ptr<ICityItemsFly> fly) {
    SetUiSeam(std::move(fly));
}
ICityItemsFly& UILinks::CityItemsFly() {
    return *UiSeamSlot<ICityItemsFly>();
}
