#pragma once
// What the table loader calls of the layers above it: the asset store, DataManager, the scripts'
// message function, the start-up loading bar, the error report, the framework's web requests and
// the start-up network dialog. Every service has a do-nothing default; the start-up sequence
// registers the real ones with TableMgr::SetServices before StartLoad.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "config/i_data_manager.h"
#include "config/table_asset_loader.h"
#include "foundation/serialize/value.h"
#include "platform/http/web_requests.h"
#include "util/loading_bar.h"
#include "util/report_links.h"

// ZluaMgr.FirLuaMsg: the scripts' message function (does nothing before the scripts run).
class IScriptMessenger {
public:
    virtual ~IScriptMessenger() = default;
    virtual void FirLuaMsg(std::string_view id, const Rw::Reflection::ValueList& args) = 0;
};

// NetworkWindow.Show: the start-up network dialog; its button "重试" runs `action`.
class INetworkWindow {
public:
    virtual ~INetworkWindow() = default;
    virtual void Show(std::function<void()> action) = 0;
};

struct TableLoadServices {
    // Defaults: an asset store that fails every load, a DataManager that takes no table (the loader
    // keeps them all), the platform's web-request component for both web services, and services
    // that do nothing.
    TableLoadServices();

    std::shared_ptr<ITableAssetLoader> assets;
    std::shared_ptr<IDataManager> dataManager;
    std::shared_ptr<IScriptMessenger> scripts;
    std::shared_ptr<ILoadingBar> loadingBar;
    // Left null, the one installed in ReportLinks at the time of filling.
    std::shared_ptr<IErrorReporter> errors;
    std::shared_ptr<IWebRequestEvents> webEvents;
    std::shared_ptr<IWebRequests> webRequests;
    std::shared_ptr<INetworkWindow> networkWindow;
    // ReplaySerialize.Regist and RecordKey.LoadKeys of the replay code; empty does nothing.
    std::function<void()> replaySerializeRegist;
    std::function<void()> recordKeyLoadKeys;

    // Any service left null is given its default.
    void FillDefaults();
};
