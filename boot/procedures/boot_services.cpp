/*
 * Keeps the replaceable services of the start-up in static slots and forwards calls to whatever is
 * installed there. An empty slot for the loading bar, network dialog or script messenger is filled
 * with a default on first use, so callers need no null check, while an unset input mask action is
 * skipped. Delayed actions run as coroutines on the entry component.
 */
#include "boot/procedures/boot_services.h"

#include <exception>

#include "platform/core/coroutine.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"
#include "util/p.h"
#include "util/report_links.h"

namespace Vornis {

namespace {

class SilentBar : public ILoadingBar {
public:
    void fSetLoadPro(float, std::string_view, bool) override {}
};

class SilentNetworkWindow : public INetworkWindow {
public:
    void Show(std::function<void()>) override {}
};

// A function-local static is built on the first call, so the slot works whatever order other
// files' statics are set up in.
std::shared_ptr<ILoadingBar>& BarSlot() {
    static std::shared_ptr<ILoadingBar> bar;
    return bar;
}

std::shared_ptr<INetworkWindow>& WindowSlot() {
    static std::shared_ptr<INetworkWindow> window;
    return window;
}

class ZluaMessenger : public IScriptMessenger {
public:
    void FirLuaMsg(std::string_view id, const Rw::Reflection::ValueList&) override {
        ZluaMgr::Instance().FirLuaMsg(id, {});
    }
};

std::shared_ptr<IScriptMessenger>& MessengerSlot() {
    static std::shared_ptr<IScriptMessenger> messenger;
    return messenger;
}

std::function<void()>& MaskOffSlot() {
    static std::function<void()> maskOff;
    return maskOff;
}

// Both parameters are taken by value because the coroutine keeps them across the wait; a reference
// could dangle by the time action runs.
engine::Coroutine BootDelayTask(float seconds, std::function<void()> action) {
    engine::WaitForSecondsRealtime wait(seconds);
    co_await wait;
    try {
        action();
    } catch (...) {
        P::LogException(std::current_exception());
    }
}

}  // namespace

void BootServices::SetLoadingBar(std::shared_ptr<ILoadingBar> bar) {
    BarSlot() = std::move(bar);
}

void BootServices::SetNetworkWindow(std::shared_ptr<INetworkWindow> window) {
    WindowSlot() = std::move(window);
}

std::shared_ptr<ILoadingBar> BootServices::LoadingBar() {
    // Setting null only empties the slot; the silent bar is made here, at the next read.
    if (!BarSlot()) BarSlot() = std::make_shared<SilentBar>();
    return BarSlot();
}

std::shared_ptr<INetworkWindow> BootServices::NetworkWindow() {
    if (!WindowSlot()) WindowSlot() = std::make_shared<SilentNetworkWindow>();
    return WindowSlot();
}

void BootServices::SetScriptMessenger(std::shared_ptr<IScriptMessenger> messenger) {
    MessengerSlot() = std::move(messenger);
}

void BootServices::FireMessage(std::string_view id) {
    if (!MessengerSlot()) MessengerSlot() = std::make_shared<ZluaMessenger>();
    try {
        MessengerSlot()->FirLuaMsg(id, {});
    } catch (...) {
        P::LogException(std::current_exception());
    }
}

void BootServices::SetInputMaskOff(std::function<void()> maskOff) {
    MaskOffSlot() = std::move(maskOff);
}

void BootServices::InputMaskOff() {
    if (MaskOffSlot()) MaskOffSlot()();
}

void BootServices::Dot(std::string_view actentryid, std::string_view type, std::string_view subactid) {
    // The argument order changes on the way: Dot("600003", "show") calls CVDotstatistics("600003",
    // "", "", "show").
    ReportLinks::Statistics()->CVDotstatistics(actentryid, subactid, "", type);
}

bool BootServices::Delay(float seconds, std::function<void()> action) {
    GameEntry* entry = GameEntry::Instance();
    if (!entry) return false;
    entry->StartCoroutine(BootDelayTask(seconds, std::move(action)));
    return true;
}

}  // namespace Vornis
