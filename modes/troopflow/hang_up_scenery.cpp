// The idle battle's scenery and rewards: the chapter picture, the coin flight into the reward box,
// the arrow projectile preload, the stage points over the stage screen and the reward steps.
#include <fmt/format.h>

#include <memory>

#include "assets/pool_manager.h"
#include "assets/resource_manager.h"
#include "audio/audio_center.h"
#include "battle/flow/fight_team.h"
#include "battle/presentation/effect_mgr.h"
#include "config/data_manager.h"
#include "config/generated/records/fb.h"
#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/hang_up_manager.h"
#include "modes/troopflow/hangup_choices.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/player.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "script/zlua_mgr.h"
#include "ui/framework/windows/lua_window_base.h"
#include "util/asset_utility.h"
#include "util/game_utility.h"

namespace {

constexpr float kHangUpBgRefresh = 60.0f;
constexpr std::int32_t kHangUpRewardSound = 28;
constexpr float kHangUpRewardVolume = 0.65f;
// Upper limit on the stage points that SetLevelPoint3D places, whatever the chapter table holds.
constexpr std::size_t kHangUpStagePoints = 30;

}  // namespace

// Checks the picture at once and then after each wait. It has no end of its own; InitHangUp stops
// it through its handle before starting another.
engine::Coroutine HangUpManager::ChangeBgMaterialLoop() {
    for (;;) {
        ChangeBgMaterial();
        co_await engine::WaitForSeconds(kHangUpBgRefresh);
    }
}

// Goes from the formation's stage to a chapter row, from there to a picture name, and loads that
// picture only if it differs from the shown one. The material changes later, in OnPictureLoaded.
// With no first material there is nothing to paint and the call ends.
void HangUpManager::ChangeBgMaterial() {
    RW_PATCH(HangUpManager, ChangeBgMaterial);
    if (newHangUpMaterials.empty() || !newHangUpMaterials[0]) return;
    FightTeam* team = FightTeam::Instance();
    // Without a formation the stage counts as 0; a missing row below passes an empty name on to
    // PictureName, which decides whether that is usable.
    const std::int32_t rowId = HangUpChoices::ChapterRowId(team ? team->curGuan : 0);
    const ::fb* row = DataManager::Instance().GetFbById(rowId);
    const std::optional<std::string> name = HangUpChoices::PictureName(row ? row->chapterPic : std::string());
    if (!name) return;  // refused and reported; the picture stays
    // Makes the minute refresh cheap: while the chapter is unchanged, nothing is loaded. Until a
    // first picture has arrived there is no name to compare, so repeated calls may each request
    // it.
    if (engine::Texture2D* shown = last_hangup_bg.Get(); shown && shown->Name() == *name) return;
    // The load can finish after the manager is gone, so the callback holds a reference it can test
    // instead of a bare this.
    engine::Ref<HangUpManager> self(this);
    ResourceManager::Load<engine::Texture2D>(HangUpChoices::PicturePath(*name),
                                             engine::Unowned([self](engine::Texture2D* texture) {
                                                 if (HangUpManager* mgr = self.Get())
                                                     mgr->OnPictureLoaded(texture);
                                             }),
                                             eResCachePolicy::NoCache);
}

void HangUpManager::OnPictureLoaded(engine::Texture2D* texture) {
    RW_PATCH(HangUpManager, OnPictureLoaded, texture);
    // A failed load keeps the old picture. The same texture arriving twice, as with two
    // overlapping requests, must stop here too: further down it would be unloaded as its own
    // predecessor.
    if (!texture || texture == last_hangup_bg.Get()) return;
    if (newHangUpMaterials.empty() || !newHangUpMaterials[0]) return;
    // The material holds its own copy of the pixels: the loaded asset can be unloaded by name.
    newHangUpMaterials[0]->SetMainTexture(std::make_shared<engine::Texture2D>(*texture));
    if (engine::MeshRenderer* renderer = bgrender.Get()) renderer->SetSharedMaterials(newHangUpMaterials);
    // The predecessor is released only after the material has its new picture, and last_hangup_bg
    // is moved on afterwards, since it still names the old one here.
    if (engine::Texture2D* previous = last_hangup_bg.Get()) ResourceManager::UnLoadAsset(previous);
    last_hangup_bg = engine::Ref<engine::Texture2D>(texture);
}

engine::Coroutine HangUpManager::CoinFlyLoop() {
    for (;;) {
        // The wait comes first, so coins first fly coinFlyCd seconds after the loop starts, 40 by
        // default. The field is read again each round; a change by a script applies from the next
        // wait.
        co_await engine::WaitForSeconds(coinFlyCd);
        CoinFly();
    }
}

// Sends each coin on its own tween and returns at once; pooling, counting and the arrival effects
// happen in the completion callbacks.
void HangUpManager::CoinFly() {
    RW_PATCH(HangUpManager, CoinFly);
    // Reset for each flight, so that the first coin to arrive shows the box effects and the later
    // ones skip them.
    isShowEffect = false;
    // Counts the attempt, even when the nodes are missing or no coin lies on the ground.
    ++mFlights;
    engine::Transform* coins = coinParent.Get();
    engine::Transform* box = newHangupBoxPos.Get();
    if (!coins || !box) return;
    // The goal is taken once, 1.2 above the box: a box at (2, 0, 5) gives (2, 1.2, 5). A box moved
    // during the flight does not redirect the coins.
    const engine::Vector3 goal = box->Position() + engine::Vector3{0.0f, 1.2f, 0.0f};
    const std::int32_t poolKey = PoolManager::KeyHash(AssetUtility::GetModelPrefabAsset("BoxAward"));
    engine::Ref<HangUpManager> self(this);
    for (int i = coins->ChildCount() - 1; i >= 0; --i) {
        engine::Transform* coin = coins->GetChild(i);
        // A coin can be destroyed in mid-flight, for instance by AfterGetHuangUpRewardOneStep, so
        // the callback keeps a testable reference to it.
        engine::Ref<engine::GameObject> coinObject(coin->GetGameObject());
        engine::DOMove(coin, goal, coinFlyTime)
            ->SetEase(engine::Ease::Linear)
            .OnComplete(engine::Unowned([self, coinObject, poolKey] {
                HangUpManager* mgr = self.Get();
                if (!mgr) return;
                if (PoolManager* pool = PoolManager::Instance.Get(); pool && coinObject)
                    pool->PushHash(poolKey, coinObject.Get());
                // Counts the arrival even when there was no pool or coin to give back.
                ++mgr->mFlownCoins;
                if (mgr->isShowEffect) return;
                if (engine::Transform* at = mgr->newHangupBoxPos.Get()) {
                    EffectMgr::ShowEffect(101, at, at);
                    EffectMgr::ShowEffect(102, at, at);
                }
                mgr->isShowEffect = true;
            }));
    }
}

// Puts two arrow instances into the pool under the prefab's path. The callback captures only that
// path, so it does not depend on the manager still being alive; without a prefab or pool it adds
// nothing.
void HangUpManager::PreloadProjectile() {
    RW_PATCH(HangUpManager, PreloadProjectile);
    const std::string path = AssetUtility::GetEffectPrefabAsset("Eff_projectile_arrow1");
    for (int i = 0; i < 2; ++i) {
        ResourceManager::Load<engine::GameObject>(path, engine::Unowned([path](engine::GameObject* prefab) {
                                                      PoolManager* pool = PoolManager::Instance.Get();
                                                      if (!prefab || !pool) return;
                                                      pool->Push(path, engine::Object::Instantiate(prefab));
                                                  }),
                                                  eResCachePolicy::NoCache);
    }
}

void HangUpManager::SetLevelPoint3D() {
    RW_PATCH(HangUpManager, SetLevelPoint3D);
    engine::Transform* points = LevelPoint3D.Get();
    if (!points) return;
    points->GetGameObject()->SetActive(false);
    FightTeam* team = FightTeam::Instance();
    // Chapter levels are looked up by stage plus 1000: stage 5 asks for 1005.
    const auto* rows = DataManager::Instance().GetCurrentChapterLevels((team ? team->curGuan : 0) + 1000);
    if (!rows) return;
    // The smallest count wins, which keeps both indexes in range: 12 rows and 20 children place 12
    // points, and the other 8 children are left as they are.
    const std::size_t n =
        std::min({rows->size(), kHangUpStagePoints, static_cast<std::size_t>(points->ChildCount())});
    for (std::size_t i = 0; i < n; ++i) {
        engine::Transform* child = points->GetChild(static_cast<int>(i));
        // An empty row leaves its point where it was, but the point is still hidden below.
        if ((*rows)[i]) child->SetLocalPosition((*rows)[i]->chapterPos);
        child->GetGameObject()->SetActive(false);
    }
}

void HangUpManager::OnRefresh2DPosition() {
    RW_PATCH(HangUpManager, OnRefresh2DPosition);
    engine::Player* player = engine::Player::Current();
    engine::Transform* points = LevelPoint3D.Get();
    if (!player || !points) return;
    LuaWindowBase* window = nullptr;
    for (engine::GameObject* root : player->GetScene().RootObjects()) {
        for (LuaWindowBase* w : root->GetComponentsInChildren<LuaWindowBase>()) {
            if (w->WindowID == "LevelMainWindow") {
                window = w;
                break;
            }
        }
        // The inner break leaves only the component loop; this one ends the search through the
        // scene roots.
        if (window) break;
    }
    if (!window) return;
    engine::Transform* grid = window->GetTransform()->Find("Centre/GridBg");
    if (!grid) return;
    engine::Ref<engine::Image> image(grid->GetGameObject()->GetComponent<engine::Image>());
    engine::Ref<engine::Camera> camera = hangUpCamera;
    int next = 0;
    // Markers are walked last to first while points are taken first to last, and inactive markers
    // use up no point. With four markers and number 2 inactive, marker 3 gets point 0, marker 1
    // point 1 and marker 0 point 2.
    for (int i = grid->ChildCount() - 1; i >= 0; --i) {
        engine::Transform* marker = grid->GetChild(i);
        if (!marker->GetGameObject()->ActiveSelf()) continue;
        if (next >= points->ChildCount()) break;  // the extra markers have no 3D point
        engine::Transform* point = points->GetChild(next++);
        const engine::Vector3 ui =
            GameUtility::WorldReferToUI(image, engine::Ref<engine::Transform>(point), camera);
        if (auto* rect = marker->GetGameObject()->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(engine::Vector2{ui.x, ui.y});
    }
}

void HangUpManager::OpenHuangUpUI() {
    RW_PATCH(HangUpManager, OpenHuangUpUI);
    ZluaMgr::Instance().FirLuaMsg("ShowGuaJiaAwardView", {});
}

void HangUpManager::AfterCloseGuajiAward(std::function<void()> _callback) {
    RW_PATCH(HangUpManager, AfterCloseGuajiAward, _callback);
    ZluaMgr::Instance().FirLuaMsg("GuaJiaAwardViewAddClick", {});
}

void HangUpManager::AfterGetHuangUpRewardOneStep(std::function<void()> _callback) {
    RW_PATCH(HangUpManager, AfterGetHuangUpRewardOneStep, _callback);
    if (AudioCenter* audio = AudioCenter::instance()) audio->Play(kHangUpRewardSound, kHangUpRewardVolume);
    engine::Transform* coins = coinParent.Get();
    if (!coins) return;
    // Collected first, so that destroying coins cannot shift the child indexes during the walk.
    std::vector<engine::GameObject*> all;
    for (int i = 0; i < coins->ChildCount(); ++i)
        all.push_back(coins->GetChild(i)->GetGameObject());
    for (engine::GameObject* go : all)
        engine::Object::Destroy(go);
}

engine::Coroutine HangUpManager::AfterGetHuangUpRewardTwoStep(std::function<void()> _callback) {
    if (_callback) _callback();
    // Coins are gathered only after this frame, so those the callback adds under coinParent are
    // cleared as well.
    co_await engine::NextFrame();
    AfterGetHuangUpRewardOneStep(nullptr);
}

void HangUpManager::CloseHuangUpUI() {
    RW_PATCH(HangUpManager, CloseHuangUpUI);
}

engine::Texture2D* HangUpManager::ShownPicture() const {
    // Null until the first picture has been loaded.
    return last_hangup_bg.Get();
}
