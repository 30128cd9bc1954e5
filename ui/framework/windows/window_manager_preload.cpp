// The start-up preload: the first screens' windows and models, the pool's entity tables and
// shared templates, then the later waits of the boot over the rest of the window path list.
#include <algorithm>
#include <exception>
#include <memory>
#include <string_view>
#include <utility>

#include "assets/i_res_cache.h"
#include "assets/pool_manager.h"
#include "assets/res_cache_manager.h"
#include "assets/resource_manager.h"
#include "battle/units/battle_links.h"
#include "battle/units/i_boot_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/settings.h"
#include "platform/core/time.h"
#include "platform/host/android_host.h"
#include "platform/io/text_asset.h"
#include "ui/framework/windows/window_manager.h"
#include "util/asset_utility.h"
#include "util/p.h"
#include "util/report_links.h"

namespace {

constexpr const char* kPathList = "UIPath";
constexpr const char* kModelsFolder = "Assets/Art/Prefab/Models/";
constexpr const char* kUITemplateFolder = "Assets/Art/Prefab/UITemplete/";
constexpr const char* kWindowsTip = "努力加载资源中(加载不消耗流量)...";
constexpr const char* kModelsTip = "加载模型资源中(加载不消耗流量)...";
constexpr float kPreloadExpireSeconds = 60.0f;
constexpr double kDefaultPreloadTimeoutSeconds = 60.0;

// The eight reports the readiness waits for, in the order the routines start.
const std::vector<std::string>& PreloadReportNames() {
    // Each string must equal the one its routine hands to ReportPreload. A name that no routine
    // reports would hold readiness back until the timeout.
    static const std::vector<std::string> names = {
        "entity config",      "animation entities", "uncombined list",        "uncombined entities",
        "windows and models", "AwardItemTemplete",  "AwardItemTempleteLabel", "Map_ZS"};
    return names;
}

const std::vector<std::string>& AwaitedWindows() {
    // Loaded during start-up by LoadAwaitedFromPathList, which meets them by name in the path
    // list; OnStartWaitResourcePreLoadWindow later leaves them out. A name absent from the list is
    // not loaded by either, and nothing waits for it.
    static const std::vector<std::string> names = {"MainWindow",      "YindaoWindow",       "PromptWindow",
                                                   "CoinAnimation",   "MainActivityWindow", "LevelMainWindow",
                                                   "MainHangUpWindow"};
    return names;
}

const std::vector<std::pair<std::string, std::string>>& AwaitedModels() {
    // The first text is the name in the path list, the second the prefab's file name: LvBuModel_6
    // gives Assets/Art/Prefab/Models/LvBu_6.prefab. Loading goes by the path in the list; the name
    // decides whether the model is awaited.
    static const std::vector<std::pair<std::string, std::string>> models = {
        {"PikemanModel", "Pikeman"},
        {"InfantryModel", "Infantry"},
        {"ArcherModel", "Archer"},
        {"CavalryModel", "Cavalry"},
        {"OrangModel", "Orang"},
        {"BirdModel", "Bird"},
        {"HuangZhongModel", "HuangZhong"},
        {"SunShangXiangModel", "SunShangXiang"},
        {"AgateDragonModel", "AgateDragon"},
        {"XiangYuModel", "XiangYu"},
        {"DaQiaoModel", "DaQiao"},
        {"ZhuGeLiangModel", "ZhuGeLiang"},
        {"LvBuModel", "LvBu"},
        {"LvBuModel_6", "LvBu_6"}};
    return models;
}

bool IsModelName(std::string_view name) {
    // Matches the word anywhere in the name, with case. This alone divides the path list into
    // models and windows, so a window with that word in its name would be sent to the pool instead
    // of the window cache.
    return name.find("Model") != std::string_view::npos;
}

void AddProgress(float amount, const char* tip) {
    BattleLinks::Boot().fSetLoadPro(amount, tip, true);
}

// A count of entries still to be done, shared by the completions of one routine.
struct PreloadCounter {
    // Set to the full number of entries before the first one is begun, so that completions which
    // come at once cannot bring it to zero early. Each entry must take off exactly one.
    int left = 0;
    bool progressed = false;
};

}  // namespace

std::vector<std::pair<std::string, std::string>> WindowManager::SplitPathList(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> lines;
    std::size_t start = 0;
    // "A=x=y\r\nB" gives the pair A and x, then an empty pair for the line without "=". The last
    // piece is added before the loop ends, so even an empty text gives one pair and the result is
    // never an empty list.
    for (;;) {
        const std::size_t end = text.find('\n', start);
        std::string line(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        std::erase(line, '\r');
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) {
            lines.emplace_back(std::string(), std::string());
        } else {
            const std::size_t next = line.find('=', eq + 1);
            lines.emplace_back(line.substr(0, eq),
                               line.substr(eq + 1, next == std::string::npos ? next : next - eq - 1));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

void WindowManager::ReadPathList(const std::string& listName,
                                 std::function<void(std::vector<std::pair<std::string, std::string>>)> done) {
    ResourceManager::Load(AssetUtility::GetConfig(listName),
                          engine::Unowned([listName, done = std::move(done)](engine::Object* asset) {
                              // An unreadable list leaves this empty. The answer is given all the
                              // same, so that the routines waiting for it can finish.
                              std::vector<std::pair<std::string, std::string>> lines;
                              if (auto* text = dynamic_cast<engine::TextAsset*>(asset))
                                  lines = SplitPathList(text->Text());
                              else
                                  P::LogError("WindowManager: the list " + listName + " could not be read");
                              // Read once: the resource component must not keep the text.
                              if (asset) ResourceManager::UnLoadAsset(asset);
                              done(std::move(lines));
                          }),
                          eResCachePolicy::NoCache);
}

std::vector<std::string> WindowManager::PendingPreloadReports() const {
    return m_pendingReports;
}

void WindowManager::ReportPreload(const std::string& what, bool ok) {
    auto it = std::find(m_pendingReports.begin(), m_pendingReports.end(), what);
    if (it == m_pendingReports.end()) return;  // reported already (or timed out)
    m_pendingReports.erase(it);
    ++m_preloadReports;
    if (!ok) P::LogError("WindowManager: the start-up preload of " + what + " failed; counted as done");
    // A failed report lowers the count like a good one, so a broken asset cannot block the
    // start-up. Of eight reports the seventh leaves m_needWait at 1; the eighth brings it to 0
    // with no name pending, and IsReady turns true.
    if (--m_needWait < 1 && m_pendingReports.empty()) m_isReady = true;
}

void WindowManager::CheckPreloadTimeout() {
    if (m_isReady || m_preloadStarted < 0.0 || m_pendingReports.empty()) return;
    const double limit =
        engine::PositiveNumberSetting("ui.preloadTimeoutSeconds", kDefaultPreloadTimeoutSeconds);
    if (engine::Time::RealtimeSinceStartup() - m_preloadStarted < limit) return;
    // A copy, as ReportPreload erases from m_pendingReports while this loop runs. The last of them
    // makes the manager ready, though some resources may still arrive later.
    const std::vector<std::string> late = m_pendingReports;
    for (const std::string& what : late)
        ReportPreload(what, false);
}

void WindowManager::StartLoad() {
    RW_PATCH(WindowManager, StartLoad);
    try {
        // The host's splash screen (what SDKManager.HideSplash asks of the activity).
        engine::android::CallActivity("HideSplash");
    } catch (const std::exception& e) {
        // No host application to answer (the desktop client): the start-up goes on.
        P::LogException(e);
    }
    BattleLinks::Boot().SetVersion();
    for (const std::string& name : AwaitedWindows())
        PreLoadNeedWaitWindows[name] = WindowTemplatePath(name);
    // Every report is awaited (the count of seven let readiness come one report early).
    m_pendingReports = PreloadReportNames();
    // Names and count are in place before any routine starts: some reports come at once, such as
    // "uncombined list", and ReportPreload ignores a name that is not pending. Set later, such a
    // report would be lost and readiness would wait for the timeout.
    m_needWait = static_cast<std::int32_t>(m_pendingReports.size());
    m_preloadReports = 0;
    m_isReady = false;
    m_preloadStarted = engine::Time::RealtimeSinceStartup();
    m_UIPathValueDicInfo.clear();
    PreLoadNeedWaitModel.clear();
    WaitLoadWindowsDic.clear();
    WaitLoadModelDic.clear();
    // Must be complete before LoadAwaitedFromPathList runs, which looks here to tell the awaited
    // models from those left for later.
    for (const auto& [name, file] : AwaitedModels())
        PreLoadNeedWaitModel[name] = std::string(kModelsFolder) + file + ".prefab";

    engine::Ref<WindowManager> self(this);
    if (PoolManager* pool = PoolManager::Instance.Get())
        pool->PreLoadEntityConfig(engine::Unowned([self] {
            if (self) self->ReportPreload("entity config", true);
        }));
    else
        ReportPreload("entity config", true);  // no pool to fill: nothing to wait for
    LoadEntityList("AnimationEntityPath", true, "animation entities");
    LoadEntityList("NotCombineEntityPath", false, "uncombined entities");
    LoadAwaitedFromPathList();
    LoadSharedTemplate(std::string(kUITemplateFolder) + "AwardItemTemplete.prefab", "AwardItemTemplete", 0);
    LoadSharedTemplate(std::string(kUITemplateFolder) + "AwardItemTempleteLabel.prefab",
                       "AwardItemTempleteLabel", 1);
    LoadSharedTemplate(AssetUtility::GetPreLoadPrefab("Map_ZS"), "Map_ZS", 2);
    // The click effect's warm-up (not awaited).
    ResourceManager::Load(
        AssetUtility::GetEffectPrefabAsset("Eff_shouji_1"),
        [](engine::Object* asset) {
            PoolManager* pool = PoolManager::Instance.Get();
            if (!asset || !pool) return;
            pool->Pop(
                "Eff_shouji_1", [](engine::GameObject* go) { engine::Object::Destroy(go); },
                ReLoadClassify::TemporaryCache, eResCachePolicy::SceneCache);
        },
        eResCachePolicy::PermanentCache);
}

void WindowManager::LoadEntityList(const std::string& listName, bool combined, const std::string& report) {
    engine::Ref<WindowManager> self(this);
    // The uncombined list has two reports: this one is given at once, without waiting for the
    // file, and the other follows when its entities are done. The combined list has only the
    // latter.
    if (!combined) ReportPreload("uncombined list", true);
    ReadPathList(listName, [self, combined, report](std::vector<std::pair<std::string, std::string>> lines) {
        if (!self) return;
        PoolManager* pool = PoolManager::Instance.Get();
        auto counter = std::make_shared<PreloadCounter>();
        counter->left = static_cast<int>(lines.size());
        // One list is worth 0.1 of the progress: 50 lines give 0.002 each. A line without a name
        // adds nothing, so with one of them the total is 0.098.
        const float share = lines.empty() ? 0.0f : 0.1f / static_cast<float>(lines.size());
        auto done = [self, counter, report](bool withProgress, float amount) {
            if (withProgress) AddProgress(amount, kModelsTip);
            // The decrement stands first, so that it happens even when the manager is gone.
            if (--counter->left == 0 && self) self->ReportPreload(report, true);
        };
        // With no lines the completion would never run, so the report is given here; otherwise the
        // start-up would wait for the timeout.
        if (lines.empty()) {
            self->ReportPreload(report, true);
            return;
        }
        for (const auto& [name, path] : lines) {
            if (name.empty() || !pool) {
                done(false, 0.0f);
                continue;
            }
            auto entry = [done, share] { done(true, share); };
            if (combined)
                pool->ReLoadAnimationCombinObject(path, name, engine::Unowned(entry),
                                                  ReLoadClassify::PermanentCache);
            else
                pool->ReLoadNoCombinObject(path, name, engine::Unowned(entry),
                                           ReLoadClassify::PermanentCache);
        }
    });
}

void WindowManager::LoadAwaitedFromPathList() {
    engine::Ref<WindowManager> self(this);
    ReadPathList(kPathList, [self](std::vector<std::pair<std::string, std::string>> lines) {
        if (!self) return;
        auto counter = std::make_shared<PreloadCounter>();
        counter->left = static_cast<int>(lines.size());
        const float share = lines.empty() ? 0.0f : 0.2f / static_cast<float>(lines.size());
        auto done = [self, counter](bool withProgress, float amount) {
            if (withProgress) AddProgress(amount, kWindowsTip);
            if (--counter->left == 0 && self) self->ReportPreload("windows and models", true);
        };
        if (lines.empty()) {
            self->ReportPreload("windows and models", true);
            return;
        }
        for (const auto& [name, path] : lines) {
            if (name.empty()) {
                done(false, 0.0f);
                continue;
            }
            // Both directions are filled for each named line, awaited or not; a name that occurs
            // twice keeps its last path.
            m_UIPathValueDicInfo[name] = path;
            m_UIPathKeyDicInfo[path] = name;
            const bool model = IsModelName(name);
            // A named line goes one of three ways: an awaited model such as PikemanModel into the
            // pool, an awaited window such as MainWindow into the window cache, anything else into
            // a map for the later waits. Each way leads to one completion.
            if (model && self->PreLoadNeedWaitModel.contains(name)) {
                PoolManager* pool = PoolManager::Instance.Get();
                if (!pool) {
                    done(true, share);
                    continue;
                }
                pool->ReLoadGameObject(path, name, engine::Unowned([done, share] { done(true, share); }),
                                       ReLoadClassify::PermanentCache);
            } else if (!model && self->PreLoadNeedWaitWindows.contains(name)) {
                // A handle already cached counts as done even when its own load is still running.
                // The key is the path as the list gives it, while UnloadUI searches by
                // WindowTemplatePath, so the two must agree for a window.
                if (WindowResCaches.contains(path)) {
                    done(true, share);
                    continue;
                }
                PrefabResCache* handle = ResCacheManager::PreLoadPrefab(
                    path,
                    [done, share, windowName = name](IResCache* h) {
                        // A failed window is logged but still counted; waiting for it would hold
                        // the start-up until the timeout.
                        if (!h || !h->IsUsable())
                            P::LogError("WindowManager: the window " + windowName + " did not preload");
                        done(true, share);
                    },
                    nullptr, eResCachePolicy::ReferenceCache, kPreloadExpireSeconds);
                if (handle)
                    WindowResCaches[path] = handle;
                else
                    done(true, share);
            } else {
                (model ? self->WaitLoadModelDic : self->WaitLoadWindowsDic)[name] = path;
                // Not needed for the first screens: only the path is noted, and the line is
                // counted without progress.
                done(false, 0.0f);
            }
        }
    });
}

void WindowManager::LoadSharedTemplate(const std::string& path, const std::string& report, int which) {
    engine::Ref<WindowManager> self(this);
    ResourceManager::Load(path, engine::Unowned([self, report, which](engine::Object* asset) {
                              auto* go = dynamic_cast<engine::GameObject*>(asset);
                              // The number picks the pool's field and must match the calls in
                              // StartLoad: 0 for the award item, 1 for its label, 2 for Map_ZS.
                              // Without a pool the object is stored nowhere, yet the report is
                              // still given.
                              if (PoolManager* pool = PoolManager::Instance.Get(); pool && go) {
                                  if (which == 0) pool->awardItemTemplete = go;
                                  if (which == 1) pool->awardItemTempleteLabel = go;
                                  if (which == 2) pool->templeteMap_ZS = go;
                              }
                              if (self) self->ReportPreload(report, go != nullptr);
                          }),
                          eResCachePolicy::PermanentCache);
}

void WindowManager::PreLoadWindow(std::function<void()> callback, const std::vector<std::string>& winNames) {
    RW_PATCH(WindowManager, PreLoadWindow, callback, winNames);
    // No names: nothing to wait for, the caller hears at once.
    if (winNames.empty()) {
        if (callback) callback();
        return;
    }
    auto counter = std::make_shared<PreloadCounter>();
    counter->left = static_cast<int>(winNames.size());
    auto done = [counter, callback] {
        if (--counter->left == 0 && callback) callback();
    };
    for (const std::string& name : winNames) {
        const std::string path = WindowTemplatePath(name);
        // Handles enter the cache when they are requested, so a name given twice counts at once
        // the second time, and the callback may come while a load begun earlier by someone else is
        // still running.
        if (WindowResCaches.contains(path)) {
            done();
            continue;
        }
        PrefabResCache* handle = ResCacheManager::PreLoadPrefab(
            path,
            [done, name](IResCache* h) {
                // The other windows only have their template cached; this one is also instantiated
                // and shown as soon as it arrives, without being entered in the manager's window
                // lists.
                if (name == "UILoadingWindow" && h && h->IsUsable()) {
                    if (engine::GameObject* go = h->Instanc()) {
                        auto layer = parentDic.find(WindowSortType::AlwaysTop);
                        engine::Transform* t = go->GetTransform();
                        // With no such layer the parent is null and the window stands at the top
                        // level of the scene.
                        t->SetParent(layer == parentDic.end() ? nullptr : layer->second.Get(), false);
                        // The first sibling is drawn first, so the loading window lies behind
                        // whatever else is in its layer.
                        t->SetAsFirstSibling();
                        OnCheckDDD(go, true);
                        go->SetActive(true);
                        // Scale, position and size are set after the parent, so that they are
                        // relative to the layer. A zero size delta makes a rect with stretched
                        // anchors exactly as large as its parent.
                        t->SetLocalScale(engine::Vector3::One());
                        t->SetLocalPosition(engine::Vector3{});
                        if (auto* rect = go->GetComponent<engine::RectTransform>())
                            rect->SetSizeDelta(engine::Vector2{});
                    }
                }
                done();
            },
            nullptr, eResCachePolicy::ReferenceCache, kPreloadExpireSeconds);
        if (handle)
            WindowResCaches[path] = handle;
        else
            done();
    }
}

void WindowManager::OnStartWaitResourcePreLoadWindow(std::function<void()> waitResourcePreLoadCallBack,
                                                     std::function<void(float)> processCallBack) {
    RW_PATCH(WindowManager, OnStartWaitResourcePreLoadWindow, waitResourcePreLoadCallBack, processCallBack);
    engine::Ref<WindowManager> self(this);
    ReadPathList(kPathList, [self, waitResourcePreLoadCallBack,
                             processCallBack](std::vector<std::pair<std::string, std::string>> lines) {
        // With the manager gone neither callback is called.
        if (!self) return;
        auto counter = std::make_shared<PreloadCounter>();
        counter->left = static_cast<int>(lines.size());
        // The share of one line, not a running total: with 200 lines each call of processCallBack
        // gets 0.005. Skipped lines report nothing, so with 30 of them the sum ends at 0.85.
        const float share = lines.empty() ? 0.0f : 1.0f / static_cast<float>(lines.size());
        auto done = [counter, waitResourcePreLoadCallBack, processCallBack, share](bool withProgress) {
            if (withProgress && processCallBack) processCallBack(share);
            if (--counter->left != 0) return;
            if (waitResourcePreLoadCallBack) waitResourcePreLoadCallBack();
            // The statistic goes out only if the entry that finished last was a window to load or
            // one already cached, not a skipped line.
            if (withProgress) ReportLinks::Statistics()->CVDotstatistics("510008", "", "", "show");
        };
        // The loop below has no pass for an empty list, as after an unreadable file, so the caller
        // is told here.
        if (lines.empty() && waitResourcePreLoadCallBack) waitResourcePreLoadCallBack();
        for (const auto& [name, path] : lines) {
            // Takes only what the start-up left over: nameless lines, models and the awaited
            // windows are just counted off.
            if (name.empty() || IsModelName(name) || self->PreLoadNeedWaitWindows.contains(name)) {
                done(false);
                continue;
            }
            if (WindowResCaches.contains(path)) {
                done(true);
                continue;
            }
            PrefabResCache* handle = ResCacheManager::PreLoadPrefab(
                path, [done](IResCache*) { done(true); }, nullptr, eResCachePolicy::ReferenceCache,
                kPreloadExpireSeconds);
            if (handle)
                WindowResCaches[path] = handle;
            else
                done(true);
        }
    });
}

void WindowManager::OnStartWaitResourcePreLoadModel(std::function<void()> waitResourcePreLoadCallBack,
                                                    std::function<void(float)> processCallBack) {
    RW_PATCH(WindowManager, OnStartWaitResourcePreLoadModel, waitResourcePreLoadCallBack, processCallBack);
    engine::Ref<WindowManager> self(this);
    ReadPathList(kPathList, [self, waitResourcePreLoadCallBack,
                             processCallBack](std::vector<std::pair<std::string, std::string>> lines) {
        if (!self) return;
        auto counter = std::make_shared<PreloadCounter>();
        counter->left = static_cast<int>(lines.size());
        // Taken over all lines, windows included: with 40 lines and 10 models to load, each model
        // gives 0.025 and the sum is 0.25.
        const float share = lines.empty() ? 0.0f : 1.0f / static_cast<float>(lines.size());
        auto done = [counter, waitResourcePreLoadCallBack, processCallBack, share](bool withProgress) {
            if (withProgress && processCallBack) processCallBack(share);
            if (--counter->left != 0) return;
            if (waitResourcePreLoadCallBack) waitResourcePreLoadCallBack();
            if (withProgress) ReportLinks::Statistics()->CVDotstatistics("510010", "", "", "show");
        };
        if (lines.empty() && waitResourcePreLoadCallBack) waitResourcePreLoadCallBack();
        for (const auto& [name, path] : lines) {
            // The mirror of the window wait: here the windows drop out, along with nameless lines
            // and the models the start-up awaited.
            if (name.empty() || !IsModelName(name) || self->PreLoadNeedWaitModel.contains(name)) {
                done(false);
                continue;
            }
            PoolManager* pool = PoolManager::Instance.Get();
            // Without a pool nothing is loaded, but the caller still gets the progress and the
            // final callback.
            if (!pool) {
                done(true);
                continue;
            }
            pool->ReLoadGameObject(path, name, engine::Unowned([done] { done(true); }),
                                   ReLoadClassify::PermanentCache);
        }
    });
}
