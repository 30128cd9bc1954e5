// An enemy's look: soldier models change their material with the degree, hero models used on the
// enemy side swap a material or a main texture, merged materials are made once per model, models
// drawn by GPU instancing take their look by type, and the scripts' "EnemySkinMgr" dresses the
// models this code does not know.
#include <exception>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "assets/pool_manager.h"
#include "battle/units/enemy.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "config/data_manager_links.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/monster.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animation_instancing_mgr.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "script/script_call.h"
#include "util/p.h"

// The renderers found for one enemy in one call. Any of them may be null when the model has no
// such part. The pointers are only borrowed: FindSkinParts fills a fresh set on each skin change
// and nothing keeps it afterwards.
struct Enemy::SkinParts {
    engine::SkinnedMeshRenderer* body = nullptr;
    engine::SkinnedMeshRenderer* weapon = nullptr;
    engine::SkinnedMeshRenderer* weapon2 = nullptr;
    engine::SkinnedMeshRenderer* head = nullptr;
};

namespace {

// A null model and a missing child both give null, so callers can pass the result of a failed
// lookup straight in and test only the answer.
engine::SkinnedMeshRenderer* PartRenderer(engine::Transform* model, const std::string& name) {
    if (!model) return nullptr;
    engine::Transform* part = model->Find(name);
    if (!part) return nullptr;
    return part->GetGameObject()->GetComponent<engine::SkinnedMeshRenderer>();
}

// The looks of Part one: a whole material swapped by the first key of a list.
struct ListLook {
    std::string_view model;
    std::string_view list;
};

// Model names are matched whole and with case, so SunWuKong_01 and SunWuKong_01_fs are different
// rows. The names in kTextureMaterialSwaps must also stand here, because OnChangeTexture takes its
// list from this table without testing that a row was found.
constexpr ListLook kSkinMaterialSwaps[] = {
    {"HuangYueYingModel_01", "key_textureshuangyueying_01"},
    {"SunWuKong_fs", "key_texturesSunWuKong_Clone"},
    {"ZhuBaJieModel", "key_texturesZhuBaJie_01"},
    {"SunWuKong_01_fs", "key_texturesSunWuKong_02_Clone"},
    {"SunWuKong_01", "key_texturesSunwukong_01"},
    {"MaChaoModel_01", "key_texturesMaChaoModel_01"},
    {"XiangYu_01Model", "key_texturesXiangYuModel_01"},
    {"NiuMoWang_fs", "key_texturesNiuMoWang_Clone"},
    {"XiangYu_big01Model", "key_texturesXiangYuModel_big01"},
    {"ZhouWangModel_h", "key_texturesZhouWang_h_Clone"},
    {"XiongMaoJiuXianModel", "key_texturesXiongMao_01"},
    {"NiuMoWangModel", "key_texturesNiuMoWang_Self"},
    {"LiuErMiHou_fs1", "key_texturesLiuErMiHou_Clone"},
};

// These models keep their material and get only a new main texture, from the first key of the
// list. Two models may share a list, as NvWaModel and ModManModel do.
constexpr ListLook kSkinMainTextures[] = {
    {"LvBuModel_01", "key_texturesLvBu01"},
    {"ZhuRongFuRenModel", "key_texturesZhuRongFuRen"},
    {"QingShiHuangModel_01", "key_texturesQingShiHuang_01"},
    {"JiGuanNiaoModel", "key_texturesJiGuanNiao"},
    {"SunWuKongModel", "key_texturesSunWuKong_Self"},
    {"PhoenixModel", "key_texturesPhoenix"},
    {"GuiGuZiModel", "key_texturesGuiGuZi"},
    {"XuanZangModel", "key_texturesXuanZang"},
    {"DaJiModel", "key_texturesDaJi"},
    {"NvWaModel", "key_texturesNvWa"},
    {"ModManModel", "key_texturesNvWa"},
    {"CaiWenJiModel", "key_texturesCaiWenJi"},
    {"XiangYuModel", "key_texturesXiangYu"},
    {"AgateDragonModel", "key_texturesAgateDragon"},
    {"HuaMuLanModel", "key_texturesHuaMuLan"},
    {"JingKeModel", "key_texturesJingKe"},
    {"WuSongModel", "key_texturesWuSong"},
    {"JingWeiModel", "key_texturesJingWei"},
    {"CaoCaoModel_01", "key_texturesCaoCao_01"},
    {"ChengYaoJinModel", "key_texturesChengYaoJin"},
    {"ZhangFeiModel", "key_texturesZhangFei"},
    {"ZhouYuModel", "key_texturesZhouYu"},
    {"HongFuNvModel", "key_texturesHongFuNv"},
    {"HuangYueYingModel", "key_texturesHuangYueYing"},
    {"LiYuanBaModel", "key_texturesLiYuanBa"},
    {"MaChaoModel", "key_texturesMaChao"},
    {"LiBaiModel", "key_texturesLiBai"},
    {"ChiYouModel", "key_texturesChiYou"},
    {"CaoCaoModel", "key_texturesCaoCao"},
    {"LianPoModel", "key_texturesLianPo"},
};

// The instanced looks: the same lists, fewer models.
constexpr std::string_view kTextureMaterialSwaps[] = {
    "HuangYueYingModel_01", "ZhuBaJieModel",  "SunWuKong_01",  "NiuMoWang_fs",
    "XiongMaoJiuXianModel", "NiuMoWangModel", "LiuErMiHou_fs1"};
// Each name here must get a list from MainTextureList: ElephantModel by the special case there,
// the others by their row in kSkinMainTextures. XuanZangModel is left out because OnChangeTexture
// has a branch of its own for it, which dresses the weapon too.
constexpr std::string_view kTextureMainTextures[] = {
    "ZhuRongFuRenModel", "JiGuanNiaoModel", "PhoenixModel",  "GuiGuZiModel",      "DaJiModel",
    "NvWaModel",         "ModManModel",     "CaiWenJiModel", "XiangYuModel",      "AgateDragonModel",
    "HuaMuLanModel",     "JingKeModel",     "WuSongModel",   "JingWeiModel",      "ChengYaoJinModel",
    "ZhangFeiModel",     "ZhouYuModel",     "HongFuNvModel", "HuangYueYingModel", "LiYuanBaModel",
    "LiBaiModel",        "ChiYouModel",     "CaoCaoModel",   "LianPoModel",       "ElephantModel"};

// The result points into a constant table, so it stays valid for the whole run; null means the
// model has no row.
template <std::size_t N>
const ListLook* FindLook(const ListLook (&looks)[N], std::string_view model) {
    for (const ListLook& l : looks)
        if (l.model == model) return &l;
    return nullptr;
}

template <std::size_t N>
bool Listed(const std::string_view (&names)[N], std::string_view model) {
    for (std::string_view n : names)
        if (n == model) return true;
    return false;
}

// ElephantModel is answered apart from the table. An empty view means the model has no main
// texture list; both callers ask only for models that have one.
std::string_view MainTextureList(std::string_view model) {
    if (model == "ElephantModel") return "key_texturesElephant";
    const ListLook* l = FindLook(kSkinMainTextures, model);
    return l ? l->list : std::string_view();
}

// Models the skin table answers itself; any other goes to the scripts.
bool SkinTableHas(std::string_view m) {
    // Besides ElephantModel, these are the models with a named branch in OnChangeSkin, and the two
    // lists must be changed together. A branch whose model is missing here is not reached, since
    // the model goes to the scripts first; a name added here without a branch falls through to the
    // last one and looks for a list with an empty name.
    static const std::set<std::string_view> kOwn = {
        "InfantryModel",  "PikemanModel", "ArcherModel",       "CavalryModel",         "BirdModel",
        "GuanYuModel_01", "HanWuDiModel", "ChengJiSiHanModel", "ChengJiSiHanModel_01", "ElephantModel"};
    return kOwn.count(m) > 0 || FindLook(kSkinMaterialSwaps, m) || FindLook(kSkinMainTextures, m);
}

}  // namespace

// --- reading the sources, checked

std::set<std::pair<std::string, std::int32_t>> Enemy::reportedLooks;

void Enemy::ReportLook(const std::string& model, std::int32_t degree_, std::string_view what) {
    // Keyed by model and degree: the same misfit of another enemy is not reported again.
    if (!reportedLooks.emplace(model, degree_).second) return;
    // One line per pair, whatever the misfit: if an InfantryModel of degree 3 lacks both its body
    // and its weapon material, only the body index, which is looked up first, reaches the log.
    P::LogError("enemy look of model " + model + " degree " + std::to_string(degree_) +
                " does not fit: " + std::string(what));
}

// Builds the child names and looks up the four parts. With type 2, ArcherModel, degree 2 and low
// set, the body is ArcherModel_02_low and the weapon ArcherModel_02_w_low. True means only that
// the type is known; each part may still be null, so callers have to test the body themselves.
bool Enemy::FindSkinParts(std::int32_t type, const std::string& model, std::int32_t degree_, bool low,
                          SkinParts& parts) {
    std::string base;
    std::string suffix;
    // These types name their parts after the model alone; the degree and the low flag play no
    // role.
    if (type == 1 || type == 20) {
        base = model;
    } else if (type == 2) {
        // The zero is put before any degree, so 3 gives _03 and 10 gives _010.
        base = model + "_0" + std::to_string(degree_);
        if (low) suffix = "_low";
    } else {
        // The parts keep their null defaults.
        return false;
    }
    engine::Transform* self = Transform();
    // The model is expected as the first child of the enemy. Without a child the root is null and
    // PartRenderer leaves all four parts null.
    engine::Transform* root = self && self->ChildCount() > 0 ? self->GetChild(0) : nullptr;
    parts.body = PartRenderer(root, base + suffix);
    parts.weapon = PartRenderer(root, base + "_w" + suffix);
    parts.weapon2 = PartRenderer(root, base + "_w2" + suffix);
    parts.head = PartRenderer(root, base + "_h" + suffix);
    return true;
}

// Hands a model to the scripts with all that is known about it. Parts may be null, so the script
// function has to cope with missing ones.
void Enemy::CallSkinScript(const char* function, const std::string& model, const SkinParts& parts) {
    const std::int32_t wearId = heroskins ? heroskins->GetWearID() : 0;
    // The hero row goes before the monster row; 0 stands for neither.
    const std::int32_t id = tbHero ? tbHero->Id : (tbMonster ? tbMonster->Id : 0);
    try {
        ScriptCall::Call<void>("EnemySkinMgr", function, wearId, model, id, Transform(), parts.body,
                               parts.weapon, parts.weapon2, parts.head);
    } catch (const std::exception& e) {
        // A failing script is logged and goes no further, so the enemy keeps the look it had and
        // its setup continues.
        P::LogException(e);
    }
}

// --- the entry point

void Enemy::InitSkin(std::int32_t type, const std::string& model, std::int32_t degree_,
                     const std::string& modelName) {
    // Chooses one of three ways: an instanced avatar is dressed by OnChangeTexture, a pool that
    // wants merging gets one combined material per model, and otherwise OnChangeSkin dresses the
    // separate parts. The avatar is asked first, so an instanced enemy is not merged even when the
    // pool asks for it.
    RW_PATCH(Enemy, InitSkin, type, model, degree_, modelName);
    if (m_IsTeamSkill) return;
    IBattleFlowLinks& flow = BattleLinks::Flow();
    if (engine::IAnimationInstancing* avatar = AnAvator()) {
        OnChangeTexture(type, model, degree_);
        avatar->SetInstance(modelName, true, false);
    } else if (PoolManager* pool = PoolManager::Instance.Get(); pool && pool->IsNeedMerger) {
        // On a hit the parts are not dressed at all: OnChangeSkin and the combining are skipped
        // and the stored material is put straight on the combined renderer.
        std::shared_ptr<engine::Material> merged = flow.TryGetMaterial(model);
        bool cacheMaterials = true;
        if (!merged) {
            // Has to come before OnInitCombineSkin, which collects the materials the renderers
            // carry at that moment; the other way round the undressed look would be merged and
            // stored for the model.
            OnChangeSkin(type, model, degree_);
            engine::GameObject* go = GameObject();
            // With neither a combined renderer nor one on the enemy's own object, there is nothing
            // to wear a merged material. The parts then keep what OnChangeSkin gave them, nothing
            // is stored, and the method ends before the buff step.
            if (!combinSkinned && !(go && go->GetComponent<engine::SkinnedMeshRenderer>())) {
                cacheMaterials = false;
            } else {
                merged = OnInitCombineSkin(type, model, degree_);
                flow.SaveMaterial(model, merged);
            }
        }
        if (cacheMaterials) {
            // Needed on a cache hit as well, when the block above has not run and the renderer may
            // not have been looked up yet.
            if (!combinSkinned) {
                if (engine::GameObject* go = GameObject())
                    combinSkinned = go->GetComponent<engine::SkinnedMeshRenderer>();
            }
            // Without a merged material the renderer keeps the one it has.
            if (engine::SkinnedMeshRenderer* own = combinSkinned.Get(); own && merged)
                own->SetSharedMaterial(merged);
        } else {
            return;
        }
    } else {
        OnChangeSkin(type, model, degree_);
    }
    // Stands last so that the look is already on when the buffs take note of the main material.
    if (mBuffManager) BattleLinks::Buffs().TryCacheMainMaterial(*this);
}

// Gathers the shared materials of the skinned renderers under the first child, in the order they
// are found and with duplicates kept, and lets the presentation combine them. InitSkin calls it
// only when no material is stored for the model. Without a child the list is empty, and the
// combine call is still made.
std::shared_ptr<engine::Material> Enemy::OnInitCombineSkin(std::int32_t type, const std::string& model,
                                                           std::int32_t degree_) {
    RW_PATCH(Enemy, OnInitCombineSkin, type, model, degree_);
    std::vector<std::shared_ptr<engine::Material>> materials;
    engine::Transform* self = Transform();
    if (self && self->ChildCount() > 0) {
        engine::GameObject* root = self->GetChild(0)->GetGameObject();
        // The argument takes in inactive children too, so a hidden part still counts in the merge.
        for (engine::SkinnedMeshRenderer* r :
             root->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true))
            for (const auto& m : r->SharedMaterials())
                materials.push_back(m);
    }
    return BattleLinks::Presentation().CombineMaterial(materials);
}

// --- the skinned look

void Enemy::OnChangeSkin(std::int32_t type, const std::string& model, std::int32_t degree_) {
    // Dresses the separate parts of a model. The type and the object's name decide which parts are
    // looked for, the model picks the branch, and the degree picks the materials of the soldier
    // models. Most failed lookups are reported and leave the look as it was.
    RW_PATCH(Enemy, OnChangeSkin, type, model, degree_);
    engine::Transform* self = Transform();
    // The detail level is read from the enemy's own object name; _low may stand anywhere in it.
    const bool low = self && self->GetGameObject()->Name().find("_low") != std::string::npos;
    SkinParts parts;
    // Without a body nothing happens, not even the script call. Past this line self cannot be
    // null, because the body can only have been found through it.
    if (!FindSkinParts(type, model, degree_, low, parts) || !parts.body) return;
    if (model.empty() || !SkinTableHas(model)) {
        CallSkinScript("OnChangeSkin", model, parts);
        return;
    }
    IBattleFlowLinks& flow = BattleLinks::Flow();
    // The material of the array at index, or none (reported once) when it is not there. Indices
    // are worked out in 64 bits: a degree from a row or the scripts may be any int32.
    auto material = [&](std::string_view array, std::int64_t index) -> std::shared_ptr<engine::Material> {
        const auto* list = flow.EnemyMaterials(array);
        // The negative test comes before the cast to an unsigned size: degree 0 gives index -1,
        // which would otherwise turn into a huge number. The index in the report shows which entry
        // was asked for.
        if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size()) {
            ReportLook(model, degree_, std::string(array) + "[" + std::to_string(index) + "]");
            return nullptr;
        }
        // An entry that exists but is null is returned without a report; the branches treat it
        // like a missing one and put nothing on.
        return (*list)[static_cast<std::size_t>(index)];
    };
    // The keys of the list, or none (reported once) when it has fewer than `need`.
    auto keys = [&](std::string_view list, std::size_t need) -> const std::vector<std::string>* {
        const auto* k = flow.EnemyTextureKeys(list);
        if (!k || k->size() < need) {
            ReportLook(model, degree_, std::string(list));
            return nullptr;
        }
        return k;
    };
    // Every material of a look is checked before the first is put on.
    auto put = [](engine::SkinnedMeshRenderer* r, const std::shared_ptr<engine::Material>& m) {
        if (r) r->SetSharedMaterial(m);
    };
    // Widened before any arithmetic, so g - 1 and g + 2 cannot overflow even at the ends of the
    // int32 range.
    const std::int64_t g = degree_;
    if (model == "InfantryModel") {
        // The body takes entry degree - 1. Only degree 3 changes the weapon too: body entry 2 and
        // weapon entry 4.
        auto bodyM = material("materialsInfantry", g - 1);
        auto weaponM = g == 3 ? material("materialsInfantry", 4) : nullptr;
        // A null weapon material is normal below degree 3, so it counts as a failure only at
        // degree 3.
        if (!bodyM || (g == 3 && !weaponM)) return;
        put(parts.body, bodyM);
        if (g == 3) put(parts.weapon, weaponM);
    } else if (model == "PikemanModel") {
        if (auto m = material("materialsPikeman", g - 1)) put(parts.body, m);
    } else if (model == "ArcherModel") {
        // Degree 1 takes body entry 0 and leaves the weapons alone; degree 2 takes entries 1 and
        // 4, degree 3 entries 2 and 5. Both weapons wear the same material.
        auto bodyM = material("materialsArcher", g - 1);
        auto weaponM = g >= 2 ? material("materialsArcher", g + 2) : nullptr;
        if (!bodyM || (g >= 2 && !weaponM)) return;
        put(parts.body, bodyM);
        if (g >= 2) {
            put(parts.weapon, weaponM);
            put(parts.weapon2, weaponM);
        }
    } else if (model == "CavalryModel") {
        if (!parts.body->SharedMaterial()) return;
        // The bodies come first in the array and the heads three places after them: degree 1 takes
        // entries 0 and 3, degree 3 entries 2 and 5. If either is missing, neither is put on.
        auto bodyM = material("materialsCavalry", g - 1);
        auto headM = material("materialsCavalry", g + 2);
        if (!bodyM || !headM) return;
        put(parts.body, bodyM);
        put(parts.head, headM);
    } else if (model == "BirdModel") {
        if (!parts.body->SharedMaterial()) return;
        if (auto m = material("materialsBird", g - 1)) put(parts.body, m);
    } else if (model == "GuanYuModel_01") {
        if (const auto* k = keys("key_texturesGuanYu01", 1)) {
            flow.SetMainTextureR(parts.body, (*k)[0]);
            flow.SetMainTextureR(parts.weapon, (*k)[0]);
        }
    } else if (model == "HanWuDiModel") {
        if (const auto* k = keys("key_texturesHanWuDi", 1)) {
            flow.SetMainTextureR(parts.body, (*k)[0]);
            flow.SetMainTextureR(parts.weapon, (*k)[0]);
            flow.SetMainTextureR(parts.weapon2, (*k)[0]);
        }
    } else if (model == "ChengJiSiHanModel" || model == "ChengJiSiHanModel_01") {
        const char* list =
            model == "ChengJiSiHanModel" ? "key_texturesChengJiSiHan" : "key_texturesChengJiSiHan_01";
        // Two keys are needed here, the first for the body and the second for the head. A shorter
        // list is reported and neither texture is changed.
        if (const auto* k = keys(list, 2)) {
            flow.SetMainTextureR(parts.body, (*k)[0]);
            flow.SetMainTextureR(parts.head, (*k)[1]);
        }
    } else if (const ListLook* swap = FindLook(kSkinMaterialSwaps, model)) {
        if (const auto* k = keys(swap->list, 1)) flow.SetMaterial(parts.body, (*k)[0], false);
    } else {
        // What remains is ElephantModel and the rows of kSkinMainTextures, so MainTextureList has
        // an answer for each model that gets here.
        engine::SkinnedMeshRenderer* body = parts.body;
        if (model == "ElephantModel") {
            engine::Transform* root = self->ChildCount() > 0 ? self->GetChild(0) : nullptr;
            // A child named exactly ElephantModel goes before the part named by degree, such as
            // ElephantModel_01 for type 2. The degree part must exist all the same, or the method
            // has already returned for want of a body.
            if (engine::SkinnedMeshRenderer* exact = PartRenderer(root, "ElephantModel")) body = exact;
        }
        if (const auto* k = keys(MainTextureList(model), 1)) flow.SetMainTextureR(body, (*k)[0]);
    }
}

// --- the instanced look

void Enemy::OnChangeTexture(std::int32_t type, const std::string& model, std::int32_t degree_) {
    // Dresses a model drawn by instancing. It follows the pattern of OnChangeSkin but handles
    // fewer models itself, and the type is checked only after the call has been offered to the
    // replay.
    RW_PATCH(Enemy, OnChangeTexture, type, model, degree_);
    {
        // The same id and wear id that CallSkinScript works out, so the recorded event carries the
        // values the scripts would see.
        const std::int32_t id = tbHero ? tbHero->Id : (tbMonster ? tbMonster->Id : 0);
        const std::int32_t wearId = heroskins ? heroskins->GetWearID() : 0;
        BattleLinks::Replay().RecordValuesEvent([&]() -> std::optional<RecordedEvent> {
            return RecordedEvent{
                GameObject(), RecordedEventKind::OnChangeTexture, {type, model, degree_, id, wearId}};
        });
    }
    SkinParts parts;
    // Narrower than FindSkinParts: type 20 is accepted there but stops here.
    if (type != 1 && type != 2) return;
    // The low flag is fixed, so type 2 looks for the _low parts whatever the object is called; for
    // type 1 it has no effect.
    FindSkinParts(type, model, degree_, true, parts);
    // Logged without returning: the scripts are still called without a body, and ElephantModel may
    // yet find its own. The other branches test the body themselves.
    if (!parts.body) P::LogError("model bodyName null");
    IBattleFlowLinks& flow = BattleLinks::Flow();
    auto keys = [&](std::string_view list, std::size_t need) -> const std::vector<std::string>* {
        const auto* k = flow.EnemyTextureKeys(list);
        if (!k || k->size() < need) {
            ReportLook(model, degree_, std::string(list));
            return nullptr;
        }
        return k;
    };
    engine::Transform* self = Transform();
    if (model.empty()) {
        CallSkinScript("SetMaterial", model, parts);
    } else if (Listed(kTextureMaterialSwaps, model)) {
        if (!parts.body) return;
        // The row is used without a test because each name in kTextureMaterialSwaps has one in
        // kSkinMaterialSwaps.
        if (const auto* k = keys(FindLook(kSkinMaterialSwaps, model)->list, 1))
            flow.SetMaterial(parts.body, (*k)[0], false);
    } else if (Listed(kTextureMainTextures, model)) {
        engine::SkinnedMeshRenderer* body = parts.body;
        if (model == "ElephantModel" && self && self->ChildCount() > 0) {
            if (engine::SkinnedMeshRenderer* exact = PartRenderer(self->GetChild(0), "ElephantModel"))
                body = exact;
        }
        // Tested only now because the exact ElephantModel child can stand in for a missing body.
        if (!body) return;
        if (const auto* k = keys(MainTextureList(model), 1)) flow.SetMainTextureR(body, (*k)[0]);
    } else if (model == "XuanZangModel") {
        if (!parts.body) return;
        if (const auto* k = keys("key_texturesXuanZang", 1)) {
            flow.SetMainTextureR(parts.body, (*k)[0]);
            flow.SetMainTextureR(parts.weapon, (*k)[0]);
        }
    } else if (model == "ChengJiSiHanModel") {
        if (!parts.body) return;
        if (const auto* k = keys("key_texturesChengJiSiHan", 2)) {
            flow.SetMainTextureR(parts.body, (*k)[0]);
            flow.SetMainTextureR(parts.head, (*k)[1]);
        }
    } else if (model == "HanWuDiModel") {
        if (!parts.body) return;
        if (const auto* k = keys("key_texturesHanWuDi", 1)) {
            flow.SetMainTextureR(parts.body, (*k)[0]);
            flow.SetMainTextureR(parts.weapon, (*k)[0]);
            flow.SetMainTextureR(parts.weapon2, (*k)[0]);
        }
    } else if (model == "BirdModel") {
        if (!parts.body) return;
        const auto* list = flow.EnemyMaterials("materialsBird");
        const std::int64_t i = std::int64_t{degree_} - 1;
        // A null entry is refused here as well, since the copy below dereferences it.
        if (!list || i < 0 || static_cast<std::size_t>(i) >= list->size() ||
            !(*list)[static_cast<std::size_t>(i)]) {
            ReportLook(model, degree_, "materialsBird[" + std::to_string(i) + "]");
            return;
        }
        // Copies the values into the renderer's own material instead of putting the array's
        // material on it, as OnChangeSkin does. The renderer keeps its material object and the
        // array entry is only read.
        if (std::shared_ptr<engine::Material> own = parts.body->GetMaterial())
            own->CopyPropertiesFromMaterial(*(*list)[static_cast<std::size_t>(i)]);
    } else {
        // Also the way for models that OnChangeSkin dresses itself but that have no branch here,
        // such as InfantryModel, GuanYuModel_01 and LvBuModel_01.
        CallSkinScript("SetMaterial", model, parts);
    }
}

void Enemy::OnChangeBossTexture(const std::string& name) {
    RW_PATCH(Enemy, OnChangeBossTexture, name);
    engine::Transform* self = Transform();
    // The name is the full name of the child; no degree or _low is added.
    engine::SkinnedMeshRenderer* part =
        PartRenderer(self && self->ChildCount() > 0 ? self->GetChild(0) : nullptr, name);
    // The script is called all the same, with a null part.
    if (!part) P::LogError("model bodyName null");
    try {
        ScriptCall::Call<void>("EnemySkinMgr", "OnChangeBossTexture", name, part);
    } catch (const std::exception& e) {
        P::LogException(e);
    }
}
