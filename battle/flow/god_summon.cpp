// FightTeam: a god hero summoned into the running battle by the scripts. The unit is built from
// the script request on a pooled model dropped at a random point near the screen centre, started
// at once, and reported to the scripts and the battle recorder. Between the request and the
// model's arrival the fight may have ended: the model then goes back to its pool.

#include <exception>
#include <memory>
#include <string>

#include "assets/pool_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/flow_helpers.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot_model.h"
#include "battle/targeting/fight_task_log.h"
#include "battle/units/enemy.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/recorded_model.h"
#include "battle/units/replay_event_kinds.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/skin.h"
#include "platform/base/random.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "script/lua/lua_env.h"
#include "script/script_messages.h"
#include "script/zlua_mgr.h"
#include "util/fast_layer_mask.h"
#include "util/p.h"

namespace {

// Summoned units stand in no slot.
constexpr std::int32_t kSummonSlotId = 999;
// Rows of these two types keep their model and resources in the permanent caches; see general in
// GenerateCharacter.
constexpr std::int32_t kRowHero = 1;
constexpr std::int32_t kRowGod = 20;
// Length of the ray GetBronPos casts from the camera; a surface farther away counts as no hit.
constexpr float kBornRayDistance = 3000.0f;
// Added to the z of the enemy side's fallback point, so a slot at z 10 gives -30.
constexpr float kEnemyFallbackZ = -40.0f;

// The summon request of the scripts; a missing key keeps its default.
struct SummonRequest {
    std::int32_t heroId = 0;
    // Level and star start at 1, the other numbers at 0, so a request with only heroId asks for a
    // level 1, one-star unit.
    std::int32_t heroLevel = 1;
    std::int32_t heroQuality = 0;
    std::int32_t degree = 0;
    std::int32_t starLv = 1;
    std::int32_t breachLev = 0;
    // Kept as text here; GenerateCharacter has HeroSkinCollection::Parse read it.
    std::string heroSkinIds;
    std::int32_t showId = 0;
};

// Runs inside GenerateCharacter's try block, so a conversion that throws ends the summon before a
// model is requested.
template <class T>
void ReadKey(const lua::LuaRef& table, const char* key, T& into) {
    const lua::LuaRef value = table.Get(key);
    if (!value.IsNil()) into = value.As<T>();
}

SummonRequest ReadRequest(const lua::LuaRef& table) {
    SummonRequest r;
    ReadKey(table, "heroId", r.heroId);
    ReadKey(table, "heroLevel", r.heroLevel);
    ReadKey(table, "heroQuality", r.heroQuality);
    ReadKey(table, "degree", r.degree);
    ReadKey(table, "starLv", r.starLv);
    ReadKey(table, "breachLev", r.breachLev);
    ReadKey(table, "heroSkinIds", r.heroSkinIds);
    ReadKey(table, "showId", r.showId);
    return r;
}

// The message with its values; nothing while no live environment is there.
template <class... A>
void FireValues(std::string_view message, const A&... values) {
    ScriptMessages::Fire(ZluaMgr::Instance(), message, values...);
}

// The model goes back to the pool of its key (destroyed when the pool has gone).
void GiveBack(const std::string& key, engine::GameObject* go) {
    if (PoolManager* pool = PoolManager::Instance.Get())
        pool->Push(key, go);
    else
        engine::Object::Destroy(go);
}

}  // namespace

// Works in two stages. The first checks the request, finds the hero row and chooses the model and
// the birth point. The second is the pool's callback, which checks the fight again, places the
// model, turns it into a Hero or an Enemy, starts it and reports it. A failure in the first stage
// is logged and leaves nothing to undo; from the second on, each early exit that holds a model
// must give it back.
void FightTeam::GenerateCharacter(const lua::LuaRef& _luaTab, bool _isHero) {
    RW_PATCH(FightTeam, GenerateCharacter, _luaTab, _isHero);
    // Declared outside the try block because the pool callback captures both.
    SummonRequest request;
    std::shared_ptr<HeroSkinCollection> skins;
    try {
        // Thrown only to share the log and return of the catch below.
        if (!_luaTab.IsTable()) throw std::invalid_argument("the request is not a table");
        request = ReadRequest(_luaTab);
        skins = std::make_shared<HeroSkinCollection>(
            HeroSkinCollection::Parse(request.heroId, request.showId, request.heroSkinIds));
    } catch (const std::exception& e) {
        P::LogError(std::string("GenerateCharacter: bad summon request: ") + e.what());
        return;
    }
    DataManager& dm = DataManager::Instance();
    // The callback captures this raw pointer, so the row must stay loaded until the model arrives.
    const ::hero* row = dm.GetHeroById(request.heroId, 0, false);
    PoolManager* pool = PoolManager::Instance.Get();
    if (!row || !pool) {
        P::LogError("GenerateCharacter: " + std::string(row ? "no model pool" : "no hero row") +
                    " for hero " + std::to_string(request.heroId));
        return;
    }
    const ::skin* godSkin = dm.GetGodModelNameById(request.heroId);
    // A god skin found for the hero decides the model; otherwise the row's camp model is used,
    // with the side passed inverted.
    const std::string modelName = godSkin ? godSkin->model : GetHeroCampModel(row->model, row->Id, !_isHero);
    // Rolled once, before the model is requested. The same point then goes to the transform and to
    // the unit's data, so the two agree.
    const engine::Vector3 bornPos = GetBronPos(_isHero);
    // Type 1 or 20 selects the permanent choice for both cache arguments at the end of the pool
    // call; any other type gets the temporary and scene ones.
    const bool general = row->type == kRowHero || row->type == kRowGod;
    // Must stay equal to the "Hero" and "Enemy" literals used for the key hash in the callback.
    // Otherwise the unit would carry the hash of a different pool key than the one GiveBack uses.
    const std::string variant = _isHero ? "Hero" : "Enemy";
    const std::string key = PoolManager::GetModelCacheKey(modelName, variant);
    // Captured in place of this, so a team destroyed during the wait reads as null in the
    // callback.
    const engine::Ref<FightTeam> self(this);
    pool->GetModelFromPoolSync(
        modelName, variant,
        engine::Unowned([self, row, modelName, key, bornPos, request, skins,
                         _isHero](engine::GameObject* go) {
            if (!go) return;  // the model could not be had (reported by the pool)
            FightTeam* team = self.Get();
            GameCtrl* ctrl = GameCtrl::Instance();
            // Checked before the model is touched, so a late arrival goes back to its pool
            // unchanged.
            if (!team || !ctrl || team->bToBattleArray() ||
                ctrl->curGameStatus != GameCtrl::GameStatus::Fighting) {
                GiveBack(key, go);
                return;
            }
            // The two roots have different owners: the hero side's belongs to the team, the enemy
            // side's to the controller.
            engine::Transform* parent = _isHero ? team->playerSpawn.Get() : ctrl->enemySpawn.Get();
            if (!parent) {
                P::LogError("GenerateCharacter: the side has no spawn root");
                GiveBack(key, go);
                return;
            }
            go->SetActive(true);
            engine::Transform* tr = go->GetTransform();
            tr->SetParent(parent, false);
            // Set after the parent, so that changing the parent cannot move the unit off the
            // chosen point.
            tr->SetPosition(bornPos);
            RecordedModel::RecordPooled(go, modelName);
            IReplayLinks& replay = BattleLinks::Replay();
            const std::int32_t gameType = static_cast<std::int32_t>(ctrl->gameType());
            // Looked up by hero and game type. MangageRange may be absent, so both branches test
            // it before they dereference it.
            const HeroConfig_Skill& morale = DataManager::Instance().GetHeroSkillMorale(row->Id, gameType);
            FakeCharacter* unit = nullptr;
            if (_isHero) {
                Hero* hero = FastCasterCacheExtend::FastGetOrAddCaster<Hero>(go);
                if (!hero) return GiveBack(key, go);
                // A pooled model may still carry the component and state of an earlier unit, so it
                // is cleared before the new data goes in.
                hero->Clear();
                hero->InitData(
                    row, modelName, PoolManager::KeyHash(PoolManager::GetModelCacheKey(modelName, "Hero")),
                    request.heroLevel, request.degree, request.heroQuality, request.starLv, kSummonSlotId,
                    request.breachLev, bornPos, nullptr, nullptr, nullptr, 1.0f, CharacterHpType::None);
                hero->UpdateFightAttrs();
                BattleLinks::Presentation().AddCameraTarget(*hero);
                if (morale.MangageRange) team->OnSetStartGameInItMorale(*hero, *morale.MangageRange, true);
                // Comes after the attributes and the morale have been applied, and before the
                // fight starts and the HP is reported.
                hero->ResetHp();
                hero->StartFight(true);
                FightTaskLog::Instance().AddCharacterByCurrentFight(
                    hero->ModelId(), static_cast<std::int32_t>(TaskLogBattleTeam::Friend));
                // The scripts and the recorder get the same three values, so a new value has to be
                // added to both calls.
                FireValues("UpdateHeroHp", hero->ModelId(), hero->Hp(), hero->MaxHp());
                replay.RecordHpEvent(RecordedGlobalEventKind::UpdateHeroHp, hero->ModelId(), hero->Hp(),
                                     hero->MaxHp());
                unit = hero;
            } else {
                Enemy* enemy = FastCasterCacheExtend::FastGetOrAddCaster<Enemy>(go);
                if (!enemy) return GiveBack(key, go);
                enemy->Clear();
                // Only this branch uses the parsed skins; the hero branch ignores them. No script
                // table is passed, hence the empty LuaRef.
                enemy->InitPVPData(
                    row, modelName, PoolManager::KeyHash(PoolManager::GetModelCacheKey(modelName, "Enemy")),
                    1, kSummonSlotId, bornPos, request.heroLevel, request.degree, request.heroQuality,
                    request.starLv, request.breachLev, lua::LuaRef(), skins, 1.0f, CharacterHpType::None);
                enemy->ResetHp();
                if (morale.MangageRange) team->OnSetStartGameInItMorale(*enemy, *morale.MangageRange, false);
                FightTaskLog::Instance().AddCharacterByCurrentFight(
                    enemy->ModelId(), static_cast<std::int32_t>(TaskLogBattleTeam::Enemy));
                enemy->StartFight(true);
                FireValues("UpdateHeroHpByGodEnemy", enemy->ModelId(), enemy->Hp(), enemy->MaxHp());
                replay.RecordHpEvent(RecordedGlobalEventKind::UpdateHeroHpByGodEnemy, enemy->ModelId(),
                                     enemy->Hp(), enemy->MaxHp());
                unit = enemy;
            }
            // Copied into locals so the recorder's lambda holds plain numbers and does not depend
            // on the unit still being there when it runs.
            const float hp = unit->Hp();
            const float maxHp = unit->MaxHp();
            const std::int32_t unitMorale = unit->Morale();
            FireValues("RefreshGodHeroActive", row->Id, _isHero, false);
            const std::int32_t rowId = row->Id;
            // Carries the three values of the script message above plus HP, maximum HP and morale.
            replay.RecordValuesEvent(
                [rowId, _isHero, hp, maxHp, unitMorale]() -> std::optional<RecordedEvent> {
                    return RecordedEvent{nullptr,
                                         RecordedGlobalEventKind::RefreshGodHeroActive,
                                         {rowId, _isHero, false, hp, maxHp, unitMorale}};
                });
            replay.SetRecord(go, true);
        }),
        general ? ReLoadClassify::PermanentCache : ReLoadClassify::TemporaryCache,
        general ? eResCachePolicy::PermanentCache : eResCachePolicy::SceneCache);
}

// Picks a random pixel offset within the side's limits, adds it to the screen centre and casts a
// ray from the main camera onto the world layer. The hit gives x and z. Without a camera, a layer
// or a hit, the fallback point built from the first slot is returned.
engine::Vector3 FightTeam::GetBronPos(bool _isHero) {
    RW_PATCH(FightTeam, GetBronPos, _isHero);
    const float x = _isHero ? engine::Random::Range(mCallHeroGodRandomMinX, mCallHeroGodRandomMaxX)
                            : engine::Random::Range(mCallEnemeyGodRandomMinX, mCallEnemeyGodRandomMaxX);
    const float y = _isHero ? engine::Random::Range(mCallHeroGodRandomMinY, mCallHeroGodRandomMaxY)
                            : engine::Random::Range(mCallEnemeyGodRandomMinY, mCallEnemeyGodRandomMaxY);
    engine::Vector3 fallback{};
    // With a first slot model at (2, 0, 10) the hero side falls back to (2, 0, 10) and the enemy
    // side to (2, 0, -30). If the template has no model, the enemy side gets (0, 0, -40). Without
    // a template both sides get the origin.
    if (!slotTemplate.empty() && slotTemplate[0]) {
        if (SlotModel* model = slotTemplate[0]->slotModel.Get()) fallback = model->GetTransform()->Position();
        if (!_isHero) fallback.z += kEnemyFallbackZ;
    }
    engine::Camera* camera = engine::Camera::Main();
    const int layer = FastLayerMask::WorldObj_LayerValue();
    // A negative layer must not reach the shift below, where it would be undefined behaviour.
    if (!camera || layer < 0) return fallback;
    // The halves are integer divisions: a width of 1920 gives 960, so an x of -200 becomes pixel
    // 760, and an odd width of 1081 gives 540.
    const engine::Vector3 screen{x + static_cast<float>(engine::Screen::Width() / 2),
                                 y + static_cast<float>(engine::Screen::Height() / 2), 0.0f};
    engine::RaycastHit hit;
    // Raycast takes a bit mask, not a layer number: layer 8 becomes 256, so only that layer can be
    // hit.
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(screen), hit, kBornRayDistance, 1 << layer))
        return fallback;
    // The height is fixed at 1 whatever the surface hit; only the fallback keeps the slot's own
    // height.
    return {hit.point.x, 1.0f, hit.point.z};
}
