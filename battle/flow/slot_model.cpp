/*
 * Builds and swaps the figures that stand in a slot and keeps the unit's data, the saved team and
 * the window's level label in step. Init stores the slot's own data and calls InitModels, which
 * clears the old figures and requests one figure per position; each answer passes through
 * OnCreateSoldier to OnCreateSoldierCallback, where the figure is parented, initialised and
 * animated. patch_id ties the answers to the InitModels call that asked for them, so late ones are
 * thrown away. Switch exchanges two units by moving the existing figures without loading anything.
 */
#include "battle/flow/slot_model.h"

#include <algorithm>

#include "assets/pool_manager.h"
#include "assets/resource_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/flow_shared_detail.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/slot_effects.h"
#include "battle/flow/slot_tips.h"
#include "battle/units/character_hp_type.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "battle/units/recorded_model.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/skin.h"
#include "foundation/mono/timer_manager.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"
#include "script/lua/script_binder.h"

namespace {

using flow_detail::kHeroType;
using flow_detail::kSoldierType;
constexpr std::int32_t kGodType = static_cast<std::int32_t>(GlobalData::SoldierType::God);
constexpr std::int32_t kFlyKind = static_cast<std::int32_t>(GlobalData::SoldierKind::Fly);

// The modes whose slot units are saved as the player's team.
bool SavesUnits(GameCtrl::GameType type) {
    using T = GameCtrl::GameType;
    return type == T::PVE || type == T::Boss || type == T::AtkCity || type == T::GridCity ||
           type == T::SecretArea;
}

// Turns ground offsets into points at height 1: the pair (-0.8, 0.7) becomes (-0.8, 1, 0.7).
std::vector<engine::Vector3> Row(std::initializer_list<std::pair<float, float>> xz) {
    std::vector<engine::Vector3> out;
    for (const auto& [x, z] : xz)
        out.push_back({x, 1.0f, z});
    return out;
}

// Moves a figure under another model root, keeping its offset from its slot centre.
void MoveFigure(engine::Transform* figure, engine::Transform* from, engine::Transform* to) {
    // The offset must be taken before the figure is reparented. It is measured in world space and
    // then used as a local position, so it relies on model roots that are neither rotated nor
    // scaled: a figure at x 5.8 under a root at x 5 lands at local x 0.8.
    const engine::Vector3 offset = figure->Position() - from->Position();
    figure->SetParent(to, false);
    figure->SetLocalPosition(offset);
}

}  // namespace

// Local positions for a group of figures, indexed by the group's size. The table is built on the
// first call and lives on, so the returned reference stays valid.
const std::vector<engine::Vector3>& SlotModel::FigurePositions(std::int32_t count) {
    static const std::vector<std::vector<engine::Vector3>> table{
        {},
        Row({{0.0f, 0.0f}}),
        Row({{-0.8f, 0.0f}, {0.8f, 0.0f}}),
        Row({{0.0f, 0.7f}, {-0.8f, -0.8f}, {0.8f, -0.8f}}),
        Row({{-0.8f, 0.7f}, {0.8f, 0.7f}, {-0.8f, -0.8f}, {0.8f, -0.8f}}),
        Row({{0.0f, 0.0f}, {-1.34f, 0.0f}, {1.34f, 0.0f}, {0.0f, 1.2f}, {0.0f, -1.2f}}),
        Row({{-1.34f, 0.7f}, {0.0f, 0.7f}, {1.34f, 0.7f}, {-1.34f, -0.7f}, {0.0f, -0.7f}, {1.34f, -0.7f}}),
        Row({{-1.34f, 1.2f},
             {0.0f, 1.2f},
             {1.34f, 1.2f},
             {-1.34f, 0.0f},
             {0.0f, 0.0f},
             {1.34f, 0.0f},
             {0.0f, -1.2f}}),
        Row({{-1.34f, 1.2f},
             {0.0f, 1.2f},
             {1.34f, 1.2f},
             {-1.34f, 0.0f},
             {0.0f, 0.0f},
             {1.34f, 0.0f},
             {-0.8f, -1.2f},
             {0.8f, -1.2f}}),
        Row({{-1.34f, 1.2f},
             {0.0f, 1.2f},
             {1.34f, 1.2f},
             {-1.34f, 0.0f},
             {0.0f, 0.0f},
             {1.34f, 0.0f},
             {-1.34f, -1.2f},
             {0.0f, -1.2f},
             {1.34f, -1.2f}}),
    };
    // A count outside 1 to 9 gives the empty entry 0, which InitModels reads as no figures to
    // create.
    return count >= 1 && count <= 9 ? table[static_cast<std::size_t>(count)] : table[0];
}

// Everything InitModels reads from the object has to be stored before it is called: slotId is the
// key the unit is saved under, and a set retainAttrs keeps the unit from being saved. Calling
// InitModels directly reuses the values of the last Init.
void SlotModel::Init(std::int32_t tId, std::int32_t showid, bool isemeny, std::int32_t lv,
                     std::int32_t degree, std::int32_t quality, std::int32_t starLv, std::int32_t slotId_,
                     std::int32_t breachLv, bool bBornAni, std::shared_ptr<AttrTable> retainAttrs_,
                     std::shared_ptr<std::vector<SkillLevel>> strAddSkill_, InitCallback callback,
                     float hp_percent_) {
    RW_PATCH(SlotModel, Init, tId, showid, isemeny, lv, degree, quality, starLv, slotId_, breachLv, bBornAni,
             retainAttrs_, strAddSkill_, callback, hp_percent_);
    slotId = slotId_;
    retainAttrs = std::move(retainAttrs_);
    strAddSkill = std::move(strAddSkill_);
    hp_percent = hp_percent_;
    InitModels(tId, showid, isemeny, lv, degree, quality, starLv, breachLv, std::move(callback), bBornAni);
}

// Replaces the slot's unit. The callback receives a null figure when there is nothing to show: a
// tid of zero or less, no config row, or a figure count outside the table. Otherwise it is tied to
// the request for the last position.
void SlotModel::InitModels(std::int32_t tid, std::int32_t showid, bool isemeny, std::int32_t lv,
                           std::int32_t degree, std::int32_t quality, std::int32_t starLv,
                           std::int32_t breachLv, InitCallback callback, bool bBornAni) {
    RW_PATCH(SlotModel, InitModels, tid, showid, isemeny, lv, degree, quality, starLv, breachLv, callback,
             bBornAni);
    // Raised before anything else so that answers to earlier requests no longer match. If a
    // request went out under 4 and this call makes it 5, the figure arriving for 4 is destroyed in
    // OnCreateSoldier's answer.
    ++patch_id;
    modelTid = tid;
    modelLv = lv;
    modelDegree = degree;
    modelQualityLv = quality;
    modelBreachLv = breachLv;
    modelStarLv = starLv;
    bPlayBornAni = bBornAni;

    GameCtrl* ctrl = GameCtrl::Instance();
    // Units carrying retained attributes are not saved, nor are units in modes outside SavesUnits.
    // An emptied slot is saved too, since this runs before the check on tid.
    if (!retainAttrs && ctrl && SavesUnits(ctrl->gameType())) {
        if (FightTeam* team = FightTeam::Instance())
            team->SaveSlotModelData(slotId, modelTid, modelLv, modelDegree, modelQualityLv, modelStarLv,
                                    breachLv);
        if (SlotTips::Get().HasWindow()) SlotTips::Get().SetModelLv(slotId - 1, modelTid, modelLv);
    }

    // The old figures go, last child first: units back to their pool, anything else at once.
    engine::Transform* root = GetTransform();
    for (int i = root->ChildCount() - 1; i >= 0; --i) {
        engine::GameObject* child = root->GetChild(i)->GetGameObject();
        // Children with a Hero go back through Recycle; running from the last index down keeps the
        // remaining indices valid as children leave.
        if (Hero* figure = FastCasterCacheExtend::FastGetCache<Hero>(child))
            figure->Recycle();
        else
            engine::DestroyImmediate(child);
    }

    // Zero or less empties the slot: the old figures are already gone and the cleared unit is
    // already saved where saving applies.
    if (tid <= 0) {
        if (callback) callback(tid, nullptr, this);
        return;
    }
    isEnemy = isemeny;
    const ::hero* row = DataManager::Instance().GetHeroById(tid, showid, isemeny);
    if (!row) {
        // A unit without a row cannot be shown; the caller still hears, with none.
        if (callback) callback(tid, nullptr, this);
        return;
    }
    modelType = row->type;
    modelKind = row->kind;
    // For heroes the quality in the config row replaces the one passed in, and the figure is then
    // initialised with it.
    if (row->type == kHeroType) modelQualityLv = row->heroQuality;

    // Without a controller the limit falls back to 9, the largest group FigurePositions knows.
    const std::int32_t slotMax = ctrl ? ctrl->SlotMaxUnitNum() : 9;
    // The level doubles as the number of figures, capped by the row and by the slot. Level 5 with
    // numMax 3 and a slot limit of 9 gives 3 figures; level 2 under the same limits gives 2.
    const std::int32_t count = std::min({modelLv, row->numMax, slotMax});
    const std::vector<engine::Vector3>& positions = FigurePositions(count);
    if (positions.empty()) {
        // No figure to wait for (a count outside 1..9): the caller hears at once, with none.
        if (callback) callback(tid, nullptr, this);
        return;
    }
    engine::Ref<SlotModel> self(this);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        SoldierCallback done;
        // Only the last request carries the callback, so the caller is told once for the group and
        // not once per figure. If another InitModels call supersedes this one before that answer
        // comes, the callback is dropped.
        if (i + 1 == positions.size() && callback)
            done = [self, callback](std::int32_t id, Hero* figure) {
                if (SlotModel* model = self.Get()) callback(id, figure, model);
            };
        OnCreateSoldier(patch_id, positions[i], row, tid, std::move(done));
    }
}

// Works out the model name and the caching rules for one figure, then requests it from the pool.
// pid is the patch_id at the time of the request and decides later whether the answer still
// counts. A missing row or pool is reported through the callback with a null figure.
void SlotModel::OnCreateSoldier(std::int32_t pid, engine::Vector3 pos, const ::hero* tbHero,
                                std::int32_t modelTid_, SoldierCallback callback) {
    RW_PATCH(SlotModel, OnCreateSoldier, pid, pos, tbHero, modelTid_, callback);
    if (!tbHero) {
        if (callback) callback(modelTid_, nullptr);
        return;
    }
    std::string name = tbHero->model;
    // Soldiers have a model per degree: a base name "abc" stays "abc" at degree 1 and becomes
    // "abc3" at degree 3. The variant lookup comes after that, so it sees the name with its
    // degree.
    if (modelType == kSoldierType) {
        if (modelDegree > 1) name += std::to_string(modelDegree);
        name = GameCtrl::ModelVariantName(name);
    } else if (modelType == kHeroType) {
        // For heroes a skin row wins, then a non-empty camp model, then the name from the config
        // row. Other types keep the row's name as it is.
        if (const ::skin* skinRow = DataManager::Instance().GetGodModelNameById(modelTid_)) {
            name = skinRow->model;
        } else if (FightTeam* team = FightTeam::Instance()) {
            const std::string camp = team->GetHeroCampModel(name, tbHero->Id, isEnemy);
            if (!camp.empty()) name = camp;
        }
    }
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) {
        if (callback) callback(modelTid_, nullptr);
        return;
    }
    const bool heroLike = modelType == kHeroType || modelType == kGodType;
    // True when both sides agree, so exactly one group is cached per scene. With the flag set,
    // heroes and gods are per scene and the other types permanent; with it clear, it is the other
    // way round.
    const bool perScene = heroLike == ResourceManager::IsHeroMemoryUnload;
    const ReLoadClassify classify =
        perScene ? ReLoadClassify::TemporaryCache : ReLoadClassify::PermanentCache;
    const eResCachePolicy policy = perScene ? eResCachePolicy::SceneCache : eResCachePolicy::PermanentCache;
    engine::Ref<SlotModel> self(this);
    // Despite the call's name the answer is treated as one that may come late, which is why it
    // checks self and pid. tbHero is captured as a bare pointer, so the config row has to stay
    // loaded until the answer comes.
    pool->GetModelFromPoolSync(
        name, "Hero",
        engine::Unowned([self, pid, name, pos, tbHero, modelTid_, callback](engine::GameObject* go) {
            SlotModel* model = self.Get();
            if (!model || pid != model->patch_id) {
                // A newer InitModels replaced the unit meanwhile (or the slot went).
                if (go) engine::Destroy(go);
                return;
            }
            if (!go) {
                // The pool could not supply the figure: a waiting caller hears, with none.
                if (callback) callback(modelTid_, nullptr);
                return;
            }
            model->OnCreateSoldierCallback(go, name, pos, tbHero, nullptr, modelTid_, callback);
        }),
        classify, policy);
}

// Puts a delivered figure into the slot and sets it up from the unit's current fields. The order
// matters: parent and position first, then the Hero component and its data, and last the delayed
// animation and shadow.
void SlotModel::OnCreateSoldierCallback(engine::GameObject* soldier, const std::string& modelName,
                                        engine::Vector3 pos, const ::hero* tbHero,
                                        std::shared_ptr<HeroSkinCollection> skinId, std::int32_t modelTid_,
                                        SoldierCallback callback) {
    RW_PATCH(SlotModel, OnCreateSoldierCallback, soldier, modelName, pos, tbHero, skinId, modelTid_,
             callback);
    if (!soldier || !tbHero) return;
    engine::Transform* root = GetTransform();
    // Done before the new figure is parented, otherwise the loop would destroy it along with the
    // old ones.
    if (tbHero->type == kHeroType) {
        // A hero slot shows exactly one figure.
        for (int i = root->ChildCount() - 1; i >= 0; --i)
            engine::DestroyImmediate(root->GetChild(i)->GetGameObject());
    }
    engine::Transform* t = soldier->GetTransform();
    t->SetParent(root, false);
    t->SetLocalPosition(pos);
    t->SetLocalRotation(engine::Quaternion::Identity());
    Hero* figure = FastCasterCacheExtend::FastGetOrAddCaster<Hero>(soldier);
    if (!figure) return;
    // The shadow is switched off here and comes back with the second timer below. It is kept as a
    // Ref because the figure may be gone by then.
    engine::Ref<engine::MeshRenderer> shadow(figure->YinyingRender());
    if (shadow) shadow->SetEnabled(false);
    soldier->SetActive(true);
    RecordedModel::RecordPooled(soldier, modelName);
    RecordedModel::RecordHolders(root);
    // A figure from the pool may have served another unit, so its state is cleared before the new
    // data goes in.
    figure->Clear();
    // The pool key is built from the same model name and "Hero" kind the figure was requested
    // with. The attribute table and skill list are passed as bare pointers; this SlotModel keeps
    // its share in their ownership.
    figure->InitData(tbHero, modelName,
                     PoolManager::KeyHash(PoolManager::GetModelCacheKey(modelName, "Hero")), modelLv,
                     modelDegree, modelQualityLv, modelStarLv, slotId, modelBreachLv, pos, std::move(skinId),
                     retainAttrs.get(), strAddSkill.get(), 1.0f, static_cast<CharacterHpType>(0));

    float delay = 0.2f;
    std::string ani = bPlayBornAni ? "born" : "";
    // Flying units start after a random delay of up to 0.5 instead of the fixed 0.2, so several of
    // them in one slot do not move in step. Without a born animation they play "stay", where other
    // units are given an empty name.
    if (figure->GetCharacterKind() == kFlyKind) {
        delay = engine::Random::Range(0.0f, 0.5f);
        if (!bPlayBornAni) ani = "stay";
    }
    engine::Ref<engine::GameObject> figureObject(soldier);
    const LiveRef<Hero> heroRef(figure);
    // The figure can be recycled or destroyed before the timer fires, so both the Hero and its
    // object are checked again.
    TimerManager::StartTimer(TimerCallBack::FromCallable([heroRef, figureObject, ani] {
                                 Hero* h = heroRef.Get();
                                 if (h && figureObject) h->PlayAni(ani, nullptr, true);
                             }),
                             delay);
    // Uses the same delay as the animation, so the shadow appears when the figure starts to move.
    TimerManager::StartTimer(TimerCallBack::FromCallable([shadow] {
                                 if (engine::MeshRenderer* r = shadow.Get()) r->SetEnabled(true);
                             }),
                             delay);
    // The caller hears right away and does not wait for the delay, so the shadow may still be off
    // at this point.
    if (callback) callback(modelTid_, figure);
}

// Exchanges the units of two slots. slotId is not swapped, because it names the place and not the
// unit. A null partner or the slot itself is ignored.
void SlotModel::Switch(SlotModel* sm, bool bBornAni) {
    RW_PATCH(SlotModel, Switch, sm, bBornAni);
    if (!sm || sm == this) return;
    std::swap(modelTid, sm->modelTid);
    std::swap(modelLv, sm->modelLv);
    std::swap(modelDegree, sm->modelDegree);
    std::swap(modelQualityLv, sm->modelQualityLv);
    std::swap(modelBreachLv, sm->modelBreachLv);
    std::swap(modelStarLv, sm->modelStarLv);
    std::swap(modelType, sm->modelType);
    std::swap(modelKind, sm->modelKind);
    // Saving comes after all the fields are swapped, so each slot id is written with the unit that
    // now stands there.
    SaveAndLabel();
    sm->SaveAndLabel();

    engine::Transform* mine = GetTransform();
    engine::Transform* theirs = sm->GetTransform();
    // The count is taken before any figure moves, since it later marks the border between both
    // groups under the other root.
    const int n = mine->ChildCount();
    // Each figure moved becomes the first child, and going backwards keeps their order. With A and
    // B here and X and Y there, the other root reads B X Y and then A B X Y.
    for (int i = n - 1; i >= 0; --i) {
        engine::Transform* figure = mine->GetChild(i);
        MoveFigure(figure, mine, theirs);
        figure->SetAsFirstSibling();
        // The figure holds a slot id of its own, so it has to be told about the new one; children
        // without a Hero are just moved.
        if (Hero* h = FastCasterCacheExtend::FastGetCache<Hero>(figure->GetGameObject()))
            h->ChangeSolt(sm->slotId);
    }
    // Indices from n upwards are the partner's original figures. In the example n is 2, so Y at
    // index 3 and X at index 2 move over while A and B stay.
    for (int i = theirs->ChildCount() - 1; i >= n; --i) {
        engine::Transform* figure = theirs->GetChild(i);
        MoveFigure(figure, theirs, mine);
        if (Hero* h = FastCasterCacheExtend::FastGetCache<Hero>(figure->GetGameObject()))
            h->ChangeSolt(slotId);
    }
    // Recorded once both roots hold their final children; doing it between the loops would catch
    // the figures of both units under one root.
    RecordedModel::RecordHolders(mine);
    RecordedModel::RecordHolders(theirs);
}

// Writes the unit to the saved team and to the window's label, which counts slots from zero: slot
// 3 labels entry 2. Unlike InitModels it checks neither the game mode nor retainAttrs.
void SlotModel::SaveAndLabel() {
    if (FightTeam* team = FightTeam::Instance())
        team->SaveSlotModelData(slotId, modelTid, modelLv, modelDegree, modelQualityLv, modelStarLv,
                                modelBreachLv);
    SlotTips::Get().SetModelLv(slotId - 1, modelTid, modelLv);
}

// The test on tid keeps two empty slots, both with tid 0, from counting as a pair. The level cap
// is not checked here; Slot::PlaySlotEffect tests it separately. A model compared with itself
// passes, so callers have to rule that out.
bool SlotModel::CanCompound(const SlotModel& other) const {
    RW_PATCH(SlotModel, CanCompound, other);
    return other.modelTid > 0 && other.modelTid == modelTid && other.modelLv == modelLv;
}

bool SlotModel::IsBelongSlot(std::int32_t id) const {
    RW_PATCH(SlotModel, IsBelongSlot, id);
    return id == slotId;
}

void SlotModel::PlayAttrsAddEffect(AttrEnum attrName) {
    RW_PATCH(SlotModel, PlayAttrsAddEffect, attrName);
    switch (attrName) {
        case AttrEnum::attBase:
            PlayEffect("Eff_buff_gongji", true);
            break;
        case AttrEnum::hpBase:
            PlayEffect("Eff_buff_sm", true);
            break;
        case AttrEnum::criProp:
            PlayEffect("Eff_buff_cri", true);
            break;
        case AttrEnum::evaBaseProp:
            PlayEffect("Eff_buff_eva", true);
            break;
        case AttrEnum::harmReduceProp:
            PlayEffect("Eff_buff_def", true);
            break;
        // Attributes without an effect of their own show nothing.
        default:
            break;
    }
}

// The effect is chosen by exact skill id, so a skill with a new id stays without one until it gets
// a case here.
void SlotModel::PlayGetSkillEffect(std::int32_t skillId) {
    RW_PATCH(SlotModel, PlayGetSkillEffect, skillId);
    switch (skillId) {
        case 11121:
            PlayEffect("Eff_buff_wdhd", true);
            break;
        case 11131:
            PlayEffect("Eff_buff_swbp", true);
            break;
        case 12121:
            PlayEffect("Eff_buff_hsqj", true);
            break;
        case 12131:
            PlayEffect("Eff_buff_cqtc", true);
            break;
        case 13121:
            PlayEffect("Eff_buff_rsjs", true);
            break;
        case 14131:
            PlayEffect("Eff_buff_cf", true);
            break;
        default:
            break;
    }
}

void SlotModel::PlayCompoundEffect() {
    RW_PATCH(SlotModel, PlayCompoundEffect);
    PlayEffect("Eff_Battle_Upgrade", true);
}

// Effects hang beside the model root, not under it: InitModels clears everything under the root
// and Switch moves its children to the other slot, which would take the effects along.
void SlotModel::PlayEffect(const std::string& aname, bool autoRecycle) {
    RW_PATCH(SlotModel, PlayEffect, aname, autoRecycle);
    SlotEffects::Play(GetTransform()->Parent(), aname, autoRecycle);
}

// Hides the effects left beside the unit when it is switched off. They are deactivated, not
// returned to the pool, and nothing is touched when the parent is missing or already marked for
// destruction.
void SlotModel::OnDisable() {
    RW_PATCH(SlotModel, OnDisable);
    engine::Transform* root = GetTransform()->Parent();
    if (!root || root->GetGameObject()->IsMarkedForDestroy()) return;
    // The unit's effects hang beside the plate and the model root.
    for (int i = 0; i < root->ChildCount(); ++i) {
        engine::GameObject* child = root->GetChild(i)->GetGameObject();
        // The two names are the only exceptions, so any other object placed at this level is
        // hidden as well, whether it is an effect or not.
        if (child->Name() != "model" && child->Name() != "showMesh") child->SetActive(false);
    }
}

// Scripts get the unit's plain values as fields; retainAttrs and strAddSkill are not among them
// and are set through Init. The steps that create single figures stay unbound too.
void SlotModel::BindScript(ScriptBinder& b) {
    b.Class<SlotModel>()
        .Method("Init", &SlotModel::Init)
        .Method("InitModels", &SlotModel::InitModels)
        .Method("Switch", &SlotModel::Switch)
        .Method("CanCompound", &SlotModel::CanCompound)
        .Method("IsBelongSlot", &SlotModel::IsBelongSlot)
        .Method("PlayAttrsAddEffect", &SlotModel::PlayAttrsAddEffect)
        .Method("PlayGetSkillEffect", &SlotModel::PlayGetSkillEffect)
        .Method("PlayCompoundEffect", &SlotModel::PlayCompoundEffect)
        .Method("PlayEffect", &SlotModel::PlayEffect)
        .Field("slotId", &SlotModel::slotId)
        .Field("modelTid", &SlotModel::modelTid)
        .Field("modelType", &SlotModel::modelType)
        .Field("modelKind", &SlotModel::modelKind)
        .Field("modelStarLv", &SlotModel::modelStarLv)
        .Field("modelLv", &SlotModel::modelLv)
        .Field("modelQualityLv", &SlotModel::modelQualityLv)
        .Field("modelBreachLv", &SlotModel::modelBreachLv)
        .Field("modelDegree", &SlotModel::modelDegree)
        .Field("hp_percent", &SlotModel::hp_percent)
        .Field("bPlayBornAni", &SlotModel::bPlayBornAni)
        .Field("isEnemy", &SlotModel::isEnemy)
        .Field("patch_id", &SlotModel::patch_id);
}
