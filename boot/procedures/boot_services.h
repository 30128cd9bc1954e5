#pragma once
// What the start-up procedures reach besides the entry component: the loading bar of the loading
// view (ResLoading.fSetLoadPro), its network dialog (NetworkWindow.Show), the statistics points
// (SDKManager.CVDotstatistics through ReportLinks) and the frame tasks they run on the entry
// component. The loading view installs its two; until then both do nothing. Main thread only.

#include <functional>
#include <memory>
#include <string_view>

#include "config/table_load_services.h"
#include "util/loading_bar.h"

namespace Vornis {

class BootServices {
public:
    BootServices() = delete;

    // Null puts the do-nothing one back.
    static void SetLoadingBar(std::shared_ptr<ILoadingBar> bar);
    static void SetNetworkWindow(std::shared_ptr<INetworkWindow> window);
    // Never null.
    static std::shared_ptr<ILoadingBar> LoadingBar();
    static std::shared_ptr<INetworkWindow> NetworkWindow();

    static void AddLoadPro(float value, std::string_view tip) { LoadingBar()->fSetLoadPro(value, tip, true); }
    static void SetLoadPro(float value, std::string_view tip) {
        LoadingBar()->fSetLoadPro(value, tip, false);
    }
    // The scripts' messages the boot's screens fire (ZluaMgr.FirLuaMsg, no arguments). Null puts
    // back the one that fires through ZluaMgr's scripts.
    static void SetScriptMessenger(std::shared_ptr<IScriptMessenger> messenger);
    static void FireMessage(std::string_view id);
    // The scene-loading window's input mask switched off (set by the client once it has that
    // window; nothing before).
    static void SetInputMaskOff(std::function<void()> maskOff);
    static void InputMaskOff();

    // One statistics point with empty sub-id and material id unless given.
    static void Dot(std::string_view actentryid, std::string_view type, std::string_view subactid = {});

    // A frame task on the entry component: action runs once `seconds` of real time have passed
    // (the wait outlives the procedure that started it). A throwing action is logged. Without an
    // entry component nothing runs, and false is answered.
    static bool Delay(float seconds, std::function<void()> action);
};

}  // namespace Vornis
