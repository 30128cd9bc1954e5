#include "ui/framework/ui_links.h"

#include <utility>

void IBusyIndicator::Show() {}
void IBusyIndicator::Hide() {}
bool IBusyIndicator::IsShowing() const {
    return false;
}

void IAudioPlayClick::PlayClick() {}

namespace {

template <class Seam>
std::shared_ptr<Seam>& UiSeamSlot() {
    static std::shared_ptr<Seam> slot = std::make_shared<Seam>();
    return slot;
}

template <class Seam>
void SetUiSeam(std::shared_ptr<Seam> seam) {
    UiSeamSlot<Seam>() = seam ? std::move(seam) : std::make_shared<Seam>();
}

}  // namespace

void UILinks::SetBusyIndicator(std::shared_ptr<IBusyIndicator> indicator) {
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
