// The boot seam's base: no loading screen; each call is recorded.

#include "battle/units/i_boot_links.h"

#include <memory>
#include <string>
#include <utility>

#include "battle/units/battle_links_slot.h"
#include "platform/base/screen.h"
#include "util/log_value.h"

// Stands in for the loading screen when no other implementation is installed. Each call except
// screenSacle becomes one line of text that Record stores in m_calls, and Calls() hands that list
// out in the order of the calls. Callbacks run before the method returns, so a start-up sequence
// that waits for an animation goes straight on.
void IBootLinks::fSetLoadPro(float progress, const std::string& tip, bool isAdd) {
    Record("ResLoading.fSetLoadPro " + LogValue(progress).Text() + " " + tip + " " +
           (isAdd ? "true" : "false"));
}

void IBootLinks::Close() {
    Record("ResLoading.Close");
}

void IBootLinks::SetVersion() {
    Record("ResLoading.SetVersion");
}

void IBootLinks::ShowCloudCloseAni(std::function<void()> callBack, engine::Transform* parent) {
    Record(parent ? "LoadingAni.ShowCloudCloseAni parent" : "LoadingAni.ShowCloudCloseAni");
    // The line is recorded first, so calls made inside the callback come after it in the list. An
    // empty std::function would throw when called, hence the test.
    if (callBack) callBack();
}

void IBootLinks::ShowCloudOpenAni() {
    Record("LoadingAni.ShowCloudOpenAni");
}

void IBootLinks::stopShowTimeTcik() {
    Record("LoadingAni.stopShowTimeTcik");
}

void IBootLinks::ShowFireOpenAni(std::function<void()> callBack) {
    Record("LoadingFireAni.ShowFireOpenAni");
    if (callBack) callBack();
}

void IBootLinks::ShowNewLoadingOpenAni(std::function<void()> callBack, bool isAutoClose,
                                       std::optional<float> delayTime) {
    Record(std::string("LoadingNewAni.ShowNewLoadingOpenAni ") + (isAutoClose ? "true" : "false") +
           (delayTime ? " " + LogValue(*delayTime).Text() : std::string()));
    if (callBack) callBack();
}

void IBootLinks::CloseAni() {
    Record("LoadingNewAni.CloseAni");
}

float IBootLinks::screenSacle() {
    const int height = engine::Screen::Height();
    // The casts keep the fraction: 1920 by 1080 gives about 1.78, where integer division would
    // give 1. A height of zero answers 1 instead of dividing.
    return height > 0 ? static_cast<float>(engine::Screen::Width()) / static_cast<float>(height) : 1.0f;
}

void IBootLinks::Record(std::string call) {
    battle_links_detail::Keep(m_calls, std::move(call), kKept);
}

void BattleLinks::SetBoot(std::shared_ptr<IBootLinks> links) {
    battle_links_detail::Install(std::move(links));
}
IBootLinks& BattleLinks::Boot() {
    return battle_links_detail::Current<IBootLinks>();
}
