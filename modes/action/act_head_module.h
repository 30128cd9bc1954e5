#pragma once
// The bars over an action entity's head: the player role's bar (name, career icon, HP number,
// HP and morale fills, buff icons) and the monster's HP bar. Each loads its template once, sits
// in the battle UI's head container and follows its entity 70 UI units above its projected
// position each late frame. Main thread.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/mono/map_cs_update_mgr.h"
#include "modes/action/act_base_module.h"
#include "platform/core/ref.h"

class IResCache;
class ImageCache;
class PlayerBuffsContainer;
class UIWidget;
namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

// What both bars share: the template load, the head container and the late-frame placement.
class ActHeadBarModule : public ActBaseModule, public ICsLateUpdate {
public:
    // Loads the bar's template and calls back with its instance (none when it did not load);
    // ResCacheManager.LoadPrefab by default.
    using BarLoader =
        std::function<void(const std::string& url, std::function<void(engine::GameObject*)> done)>;
    static inline BarLoader LoadBar;
    static constexpr float kAbove = 70.0f;

    explicit ActHeadBarModule(std::string url);
    ~ActHeadBarModule() override;

    void Show() override;
    void Hide() override;
    void SetActive(bool active) override;
    void Dispose() override;
    void LateUpdate(float dt) override;
    virtual void OnInitUI() = 0;
    virtual void OnRefresh() = 0;

    std::string resUrl;
    engine::Ref<UIWidget> widget;
    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> uiTransform;
    engine::Ref<engine::Transform> parentTransform;
    bool IsStartLoading = false;
    IResCache* resCache = nullptr;

protected:
    // The loaded bar's slots are taken.
    virtual void OnBarLoaded() = 0;
    virtual void OnPlaced() {}
    // Fill = part / whole, 0 when the whole is 0 or less (server data may send no maximum).
    static float Fill(double part, double whole);

private:
    void OnLoaded(engine::GameObject* obj);
    void Register();
    bool m_registered = false;
    std::shared_ptr<int> m_loadToken;
};

class ActHeadModule : public ActHeadBarModule, public IActHeadModule {
public:
    static constexpr std::string_view kModuleName = IActHeadModule::kModuleName;
    struct KEY {
        static constexpr int HPText_Text = 0;
        static constexpr int HPFill_ImageCache = 1;
        static constexpr int MoraleFill_ImageCache = 2;
        static constexpr int Txt_NikeName_Text = 3;
        static constexpr int CareerIcon_Image = 4;
        static constexpr int Buffs_PlayerBuffsContainer = 5;
    };
    ActHeadModule();
    std::string_view ModuleName() const override { return kModuleName; }

    void Hide() override;
    void OnInitUI() override;
    void OnRefresh() override;
    void RefreshHead() override { OnRefresh(); }
    void OnAddOrDelBuff(const BufferInfo& buffInfo, bool isAdd) override;
    // A career icon name from the table that stays inside the "ActFight" folder.
    static bool IsSafeIconName(const std::string& name);

    engine::Ref<engine::Text> HPText;
    engine::Ref<ImageCache> HPFill;
    engine::Ref<ImageCache> MoraleFill;
    engine::Ref<PlayerBuffsContainer> Buffs_PlayerBuffsContainer;

protected:
    void OnBarLoaded() override;
    void OnPlaced() override;
};

class ActMonsterHeadModule : public ActHeadBarModule, public IActMonsterHeadModule {
public:
    static constexpr std::string_view kModuleName = IActMonsterHeadModule::kModuleName;
    struct KEY {
        static constexpr int HPFill_ImageCache = 0;
    };
    ActMonsterHeadModule();
    std::string_view ModuleName() const override { return kModuleName; }

    void TryShow() override;
    void TryHide() override;
    void OnInitUI() override;
    void OnRefresh() override;
    void RefreshHead() override { OnRefresh(); }

    engine::Ref<ImageCache> HPFill;

protected:
    void OnBarLoaded() override;
};
