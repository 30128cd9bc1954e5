#include "config/table_load_services.h"

#include "platform/base/main_thread.h"
#include "platform/http/web_request_component.h"

namespace {

class NoAssets final : public ITableAssetLoader {
public:
    // The result is posted, not delivered inside Load, so a caller has returned from its request
    // before the null asset arrives.
    void Load(const std::string&, Callback callback, eResCachePolicy) override {
        // No store registered: every load fails, on the main thread like a real one.
        if (callback) engine::MainThread::Post(engine::Unowned([callback] { callback(nullptr); }));
    }
    void UnLoadAsset(const std::shared_ptr<const engine::TextAsset>&) override {}
};

class KeepAll final : public IDataManager {
public:
    void InitData() override {}
    bool InitTableData(TableID) override { return false; }
    void SetMapFormationData(std::shared_ptr<const Game::DB::map_formation_tb>) override {}
};

struct Quiet final : IScriptMessenger, ILoadingBar, INetworkWindow {
    void FirLuaMsg(std::string_view, const Rw::Reflection::ValueList&) override {}
    void fSetLoadPro(float, std::string_view, bool) override {}
    void Show(std::function<void()>) override {}
};

}  // namespace

TableLoadServices::TableLoadServices() {
    FillDefaults();
}

void TableLoadServices::FillDefaults() {
    if (!assets) assets = std::make_shared<NoAssets>();
    if (!dataManager) dataManager = std::make_shared<KeepAll>();
    // One object serves all three interfaces; services already set keep theirs, and an unused one
    // is freed on return.
    auto quiet = std::make_shared<Quiet>();
    if (!scripts) scripts = quiet;
    if (!loadingBar) loadingBar = quiet;
    if (!errors) errors = ReportLinks::ErrorReporter();
    if (!webEvents) webEvents = engine::WebRequestComponent::Shared();
    if (!webRequests) webRequests = engine::WebRequestComponent::Shared();
    if (!networkWindow) networkWindow = quiet;
}
