#pragma once
// The formation overlay (BattleArrayWindow::instance, the first that wakes): over every occupied
// slot a tag with the unit's level and name, and while a unit is dragged a tip over the slot
// under the finger telling what a drop there would do. The tags follow the slots' world
// positions through the main camera on each physics step for 2 s after the overlay is shown and
// every 2 s after that. It registers itself as the slots' tip window while it lives. Main thread.
//
// arrayUI child i belongs to grid index i (slot id i + 1): its child 0 is the top tip (image with
// "Text", "Image", "Name"), its child 1 the level tag (image with "ImageName" holding
// "ImageName/ImageIcon" and "ImageName/Text" with its outline, and "Text").

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/patch/patch_hook.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"
#include "util/fight_team_data.h"

class IUIControlsLinks;
class ScriptBinder;
namespace engine {
class Button;
class Camera;
class GameObject;
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

class BattleArrayWindow : public AbsComMono {
public:
    static constexpr std::int32_t kDragSlotIndex = 9998;
    // The tip statuses: move or exchange, merge, own slot, hidden.
    static constexpr std::int32_t kTipMove = 1;
    static constexpr std::int32_t kTipMerge = 2;
    static constexpr std::int32_t kTipOwn = 3;
    static constexpr std::int32_t kTipHide = 4;

    BattleArrayWindow();
    ~BattleArrayWindow() override;

    static void BindScript(ScriptBinder& b);
    static BattleArrayWindow* Instance() { return instance.Get(); }
    // The UI seam whose overlay calls (the battle camera's) reach the live overlay; the other
    // calls keep the seam's base behaviour.
    static std::shared_ptr<IUIControlsLinks> UIControlsLinks();

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void ShowView();
    void IsShowArrayView(bool bShow);
    bool IsShow() const;
    void OnResetPos();
    // Places the tags of one grid index and fills its level tag from the team's entry there.
    void OnShowSingleView(std::int32_t index, const FightTeamSlotData& record);
    void SetModelLv(std::int32_t index, std::int32_t soldierId, std::int32_t lv);
    void ShowModelLv(std::int32_t index, bool bShow);
    void HideModelLv();
    void HideTopTip();
    void HideTipAndLv();
    void showTopTip(std::int32_t index, std::int32_t status, std::int32_t soldierId, std::int32_t soldierLv);
    void refreshModelEffect();
    // The screen point as a local point of the rect, through uiCamera.
    engine::Vector2 GetUIPos(engine::RectTransform* rect, engine::Vector2 screenPoint);

    static inline engine::Ref<BattleArrayWindow> instance;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::GameObject> arrayUI;
    std::vector<std::shared_ptr<engine::Sprite>> spLvDi;
    std::vector<std::shared_ptr<engine::Sprite>> spStaus;
    std::vector<engine::Ref<engine::Image>> imgTip;
    std::vector<engine::Ref<engine::Image>> imgLv;
    std::vector<std::shared_ptr<engine::Sprite>> imgNameBg;
    engine::Vector3 offset{1.6f, 0.0f, -1.5f};
    float opemTime = 0.0f;
    float delayTime = 0.0f;

    RW_PATCH_BASE(BattleArrayWindow, AbsComMono, Awake, void());
    RW_PATCH_BASE(BattleArrayWindow, AbsComMono, FixedUpdate, void());
    RW_PATCH_BASE(BattleArrayWindow, AbsComMono, OnDestroy, void());

private:
    // The tag of an index in the grid, or null.
    engine::Image* Lv(std::int32_t index) const;
    engine::Image* Tip(std::int32_t index) const;
    std::shared_ptr<class ISlotTips> m_tips;
};

// The test component whose button starts the fight (with a unit placed and no merge running).
class GameSimulation : public AbsComMono {
public:
    void Start() override;
    // The button's click.
    void OnClick();

    engine::Ref<engine::Button> button;

    RW_PATCH_BASE(GameSimulation, AbsComMono, Start, void());
};
