/*
 * Runs the base load and data steps, then passes each on to one hook shared by all controls of
 * this class.
 */
#include "assets/city_locate_arrow_control.h"

#include <utility>

namespace {

std::shared_ptr<CityLocateArrowControl::IArrowHook>& ArrowHookSlot() {
    static std::shared_ptr<CityLocateArrowControl::IArrowHook> hook;
    return hook;
}

}  // namespace

void CityLocateArrowControl::SetArrowHook(std::shared_ptr<IArrowHook> hook) {
    ArrowHookSlot() = std::move(hook);
}

void CityLocateArrowControl::OnLoadCallback() {
    RW_PATCH(CityLocateArrowControl, OnLoadCallback);
    BasePrefabControl::OnLoadCallback();
    // The local shared_ptr keeps the hook alive through the call, even if the call replaces or
    // removes it.
    if (auto hook = ArrowHookSlot()) hook->OnLoad(*this);
}

void CityLocateArrowControl::OnDataCallback() {
    RW_PATCH(CityLocateArrowControl, OnDataCallback);
    BasePrefabControl::OnDataCallback();
    if (auto hook = ArrowHookSlot()) hook->OnData(*this, Data());
}
