#pragma once
// The start-up preload of templates: each of a fixed list is loaded (held for good), one live
// instance of it is put into the scene, and the loading bar moves by 0.12 over the whole list.
// A template that fails to load is logged and counted, so the step always becomes ready.

#include <memory>
#include <string>
#include <vector>

#include "config/preload_inter_face.h"
#include "foundation/mono/singleton_cs.h"
#include "util/loading_bar.h"

namespace engine {
class Object;
}

class PreLoadManager : public SingletonCS<PreLoadManager>, public PreloadInterFace {
public:
    PreLoadManager();

    void StartLoad() override;
    bool IsReady() const override;

    // The boot loading view's bar (ResLoading); null moves nothing.
    void SetLoadingBar(std::shared_ptr<ILoadingBar> bar);

    std::vector<std::string> prefabs{
        "PreLoadIcon", "BattleArrayWindow", "BattleArray",       "SceneLoadWindow",
        "eff_wu",      "eff_wu_1",          "Eff_Interlude_Huo", "HangUpManger"};
    bool isReady = false;

private:
    void OnLoaded(const std::string& path, engine::Object* asset, int count);

    int m_needLoad = 0;
    std::shared_ptr<ILoadingBar> m_loadingBar;
};
