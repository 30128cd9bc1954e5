// The handlers of the material and texture kinds of a replayed object: enemy skins, effect
// materials, the cached main textures, freeze and petrify, and the look of a model by its name.

#include "replay/replay_material_handlers.h"

#include <exception>
#include <string>
#include <vector>

#include "assets/pool_manager.h"
#include "assets/resource_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_presentation_links.h"
#include "foundation/base/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "replay/replay_object.h"
#include "script/script_call.h"
#include "util/asset_utility.h"
#include "util/p.h"

using K = ReplayObjectEventKind;

namespace {

// Leaves one log line for a bad event. The handlers here then return without touching the object,
// so one unusable record does not stop the playback.
void DropMaterialEvent(const ReplayObjectEventBase& evt, const std::string& why) {
    Rw::Tool::Debug::Log("ReplayObject BadEvent=" + ReplayObjectEventKindName(evt.GetEvent()) + "," + why, 0);
}

// Parameter i of an event as a T, or null after logging why. Callers chain their reads (the next
// is tried only if the last one succeeded), so an event with several bad parameters gives a single
// log line. The pointer leads into the event's own list and must not outlive the event; a callback
// that may run later has to capture values instead.
template <class T>
const T* MaterialParam(const ReplayObjectEventBase& evt, std::size_t i) {
    const auto* e = dynamic_cast<const ReplayObjectEvent*>(&evt);
    if (!e) {
        DropMaterialEvent(evt, "wrong record");
        return nullptr;
    }
    // The size test comes before the indexing, so a record written with fewer parameters ends in
    // the log line below rather than in a read past the end.
    const T* v = i < e->ps.size() ? e->ps[i].TryGet<T>() : nullptr;
    if (!v) DropMaterialEvent(evt, "parameter " + std::to_string(i) + " missing or of another type");
    return v;
}

// The model is taken to be child 0 of the replayed object. An object without children gives null,
// which ModelRenderers and Part both accept.
engine::Transform* FirstChild(ReplayObject& o) {
    engine::Transform* t = o.transform();
    return t && t->ChildCount() > 0 ? t->GetChild(0) : nullptr;
}

// Every skinned renderer below the model, the base of both caching and resetting textures. Both
// must walk the same set, or a cached renderer would not be found again at the reset.
std::vector<engine::SkinnedMeshRenderer*> ModelRenderers(ReplayObject& o) {
    engine::Transform* model = FirstChild(o);
    if (!model) return {};
    return model->GetGameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true);
}

// Looks through the direct children only, by exact name. The first match decides: if that child
// has no skinned renderer the result is null, even if a later child of the same name has one.
engine::SkinnedMeshRenderer* Part(engine::Transform* model, const std::string& name) {
    if (!model) return nullptr;
    for (int i = 0; i < model->ChildCount(); ++i) {
        engine::GameObject* child = model->GetChild(i)->GetGameObject();
        if (child->Name() == name) return child->GetComponent<engine::SkinnedMeshRenderer>();
    }
    return nullptr;
}

// The merged mesh of the unit: the parent's renderer, when the pool merges meshes.
engine::SkinnedMeshRenderer* MergedMesh(ReplayObject& o, const ReplayObjectEventBase& evt) {
    // Parameter 2 is read before the pool is asked, so a freeze or petrify event without it is
    // logged whether or not the pool merges meshes. It then counts as not merged.
    const bool* merged = MaterialParam<bool>(evt, 2);
    if (!merged || !*merged) return nullptr;
    PoolManager* pool = PoolManager::Instance.Get();
    engine::Transform* t = o.transform();
    if (!pool || !pool->IsNeedMerger || !t || !t->Parent()) return nullptr;
    return t->Parent()->GetGameObject()->GetComponent<engine::SkinnedMeshRenderer>();
}

// Sets the texture on the renderer of the object itself, not on one of its model's children as
// OnChangeTexture does.
void SetEnemyTexture(ReplayObject& o, const ReplayObjectEventBase& evt) {
    const auto* key = MaterialParam<std::string>(evt, 0);
    if (!key || !o.gameObject()) return;
    BattleLinks::Flow().SetMainTextureR(o.gameObject()->GetComponent<engine::Renderer>(), *key);
}

// The copy flag is read only when the key was good, so testing copy alone covers both parameters.
void SetEnemyMaterial(ReplayObject& o, const ReplayObjectEventBase& evt) {
    const auto* key = MaterialParam<std::string>(evt, 0);
    const auto* copy = key ? MaterialParam<bool>(evt, 1) : nullptr;
    if (!copy || !o.gameObject()) return;
    BattleLinks::Flow().SetMaterial(o.gameObject()->GetComponent<engine::SkinnedMeshRenderer>(), *key, *copy);
}

// Puts one effect material on every slot of the object's skinned renderers once the asset is
// there. The callback captures the object through a Ref and tests it when it runs, since neither
// the handler's reference nor the event can be counted on by then.
void EffectMaterial(ReplayObject& o, const ReplayObjectEventBase& evt) {
    const auto* name = MaterialParam<std::string>(evt, 0);
    if (!name) return;
    engine::Ref<engine::GameObject> go = o.gameObject();
    ResourceManager::Load(AssetUtility::GetEffectMat(*name), engine::Unowned([go](engine::Object* asset) {
                              auto* loaded = dynamic_cast<engine::Material*>(asset);
                              if (!loaded) {
                                  Rw::Tool::Debug::LogError("-------------------obj  null ", 0);
                                  return;
                              }
                              engine::GameObject* object = go.Get();
                              if (!object) return;
                              // A copy of its own: the loaded asset stays as the cache holds it.
                              const auto material = std::make_shared<engine::Material>(*loaded);
                              // Each renderer keeps its number of slots: one with three materials
                              // gets the same copy three times. The copy is shared by all
                              // renderers of this object, so a later change to it shows on all of
                              // them.
                              for (engine::SkinnedMeshRenderer* r :
                                   object->GetComponentsInChildren<engine::SkinnedMeshRenderer>(false))
                                  r->SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>(
                                      r->SharedMaterials().size(), material));
                          }),
                          eResCachePolicy::PermanentCache);
}

// Remembers the main textures per renderer, keyed by instance id, so that ResetMainMaterial can
// put them back after PaintStatus has replaced them.
void CacheMainMaterial(ReplayObject& o, const ReplayObjectEventBase&) {
    for (engine::SkinnedMeshRenderer* r : ModelRenderers(o)) {
        // The first snapshot wins. A second event arriving while the unit is frozen would
        // otherwise store the status texture as the normal one, and the reset would bring the ice
        // back.
        if (o.mNomalTextureDict.contains(r->InstanceId())) continue;
        std::vector<std::shared_ptr<engine::Texture2D>> textures;
        // An empty slot is stored as null and not skipped, so that texture j still belongs to
        // material j at the reset.
        for (const auto& m : r->SharedMaterials())
            textures.push_back(m ? m->MainTexture() : nullptr);
        o.mNomalTextureDict.emplace(r->InstanceId(), std::move(textures));
    }
}

// Puts the remembered textures back into the materials the renderers hold now. The entries stay in
// the dictionary, so a later freeze can be reset from them as well; a renderer that was not cached
// is left as it is.
void ResetMainMaterial(ReplayObject& o, const ReplayObjectEventBase&) {
    for (engine::SkinnedMeshRenderer* r : ModelRenderers(o)) {
        const auto it = o.mNomalTextureDict.find(r->InstanceId());
        if (it == o.mNomalTextureDict.end()) continue;
        const auto& materials = r->SharedMaterials();
        // The renderer may have been given another number of materials since the snapshot, so the
        // loop stops at the shorter of the two lists.
        for (std::size_t j = 0; j < materials.size() && j < it->second.size(); ++j)
            if (materials[j]) materials[j]->SetMainTexture(it->second[j]);
    }
}

// Shared body of Frozen and Landification. It paints the status texture into the materials of the
// object's direct children and, for a merged unit, builds the parent's material anew from those
// painted ones. Without a team or its texture, status stays null and the materials' main texture
// is set to null.
void PaintStatus(ReplayObject& o, const ReplayObjectEventBase& evt, bool frozen) {
    FightTeam* team = FightTeam::Instance();
    engine::Transform* t = o.transform();
    if (!t) return;
    // The status textures stay in the resource cache for good: the materials hold them unowned.
    std::shared_ptr<engine::Texture2D> status;
    if (team) {
        engine::Texture2D* texture = frozen ? team->FrozenTexture.Get() : team->LandificationTexture.Get();
        if (texture) status = std::shared_ptr<engine::Texture2D>(texture, [](engine::Texture2D*) {});
    }
    std::vector<std::shared_ptr<engine::Material>> painted;
    // The children are walked from last to first, and painted is filled in that order, which is
    // also the order in which CombineMaterial receives the materials.
    for (int i = t->ChildCount() - 1; i >= 0; --i) {
        auto* r = t->GetChild(i)->GetGameObject()->GetComponent<engine::SkinnedMeshRenderer>();
        const std::shared_ptr<engine::Material> m = r ? r->SharedMaterial() : nullptr;
        if (!m) continue;
        m->SetMainTexture(status);
        painted.push_back(m);
    }
    // This must follow the loop: the combined material is made from materials that already carry
    // the status texture.
    if (engine::SkinnedMeshRenderer* merged = MergedMesh(o, evt))
        merged->SetSharedMaterial(BattleLinks::Presentation().CombineMaterial(painted));
}

void Frozen(ReplayObject& o, const ReplayObjectEventBase& evt) {
    PaintStatus(o, evt, true);
}

void Landification(ReplayObject& o, const ReplayObjectEventBase& evt) {
    PaintStatus(o, evt, false);
}

// The end of a freeze or petrify touches only a merged mesh.
void StatusOver(ReplayObject& o, const ReplayObjectEventBase& evt) {
    // The textures are not put back here; that is the work of ResetMainMaterial, from its cache.
    // This step combines the parts into the merged mesh again.
    engine::SkinnedMeshRenderer* merged = MergedMesh(o, evt);
    if (!merged || !o.gameObject()) return;
    std::vector<engine::SkinnedMeshRenderer*> parts =
        o.gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true);
    // The separate parts are switched off only when the combine succeeded, since the merged mesh
    // then shows them. After a failure they stay as they were, so the unit does not vanish.
    if (BattleLinks::Presentation().TryCombineObject(*merged->GetGameObject(), parts, true))
        for (engine::SkinnedMeshRenderer* r : parts)
            r->SetEnabled(false);
}

// How ApplyRow treats a row: Material replaces the body's material, Texture sets main textures on
// the body and the flagged parts, Bird copies the properties of a material chosen by degree, and
// Elephant prefers a child of a fixed name over the body.
enum class Action { Material, Texture, Bird, Elephant };
// One model with a fixed look. The three flags matter for Texture rows only and name the parts
// painted besides the body.
struct ModelRow {
    const char* model;
    const char* list;  // null: the fixed material
    Action action;
    bool weapon = false, weapon2 = false, head = false;
};

// The table is searched from the top by exact name, so "HuangYueYingModel_01" and
// "HuangYueYingModel" are separate rows. A model without a row goes to the script in
// OnChangeTexture. The trailing values of a row are weapon, weapon2 and head in that order.
const std::vector<ModelRow>& ModelRows() {
    static const std::vector<ModelRow> rows = {
        {"HuangYueYingModel_01", "key_textureshuangyueying_01", Action::Material},
        {"ZhuBaJieModel", "key_texturesZhuBaJie_01", Action::Material},
        {"SunWuKong_01", "key_texturesSunwukong_01", Action::Material},
        {"NiuMoWang_fs", "key_texturesNiuMoWang_Clone", Action::Material},
        {"XiongMaoJiuXianModel", "key_texturesXiongMao_01", Action::Material},
        {"NiuMoWangModel", nullptr, Action::Material},
        {"BirdModel", "materialsBird", Action::Bird},
        {"XuanZangModel", "key_texturesXuanZang", Action::Texture, true},
        {"ChengJiSiHanModel", "key_texturesChengJiSiHan", Action::Texture, false, false, true},
        {"HanWuDiModel", "key_texturesHanWuDi", Action::Texture, true, true},
        {"ElephantModel", "key_texturesElephant", Action::Elephant},
        {"ModManModel", "key_texturesNvWa", Action::Texture},
        {"NvWaModel", "key_texturesNvWa", Action::Texture},
        {"ZhuRongFuRenModel", "key_texturesZhuRongFuRen", Action::Texture},
        {"JiGuanNiaoModel", "key_texturesJiGuanNiao", Action::Texture},
        {"PhoenixModel", "key_texturesPhoenix", Action::Texture},
        {"GuiGuZiModel", "key_texturesGuiGuZi", Action::Texture},
        {"DaJiModel", "key_texturesDaJi", Action::Texture},
        {"CaiWenJiModel", "key_texturesCaiWenJi", Action::Texture},
        {"XiangYuModel", "key_texturesXiangYu", Action::Texture},
        {"AgateDragonModel", "key_texturesAgateDragon", Action::Texture},
        {"HuaMuLanModel", "key_texturesHuaMuLan", Action::Texture},
        {"JingKeModel", "key_texturesJingKe", Action::Texture},
        {"WuSongModel", "key_texturesWuSong", Action::Texture},
        {"JingWeiModel", "key_texturesJingWei", Action::Texture},
        {"ChengYaoJinModel", "key_texturesChengYaoJin", Action::Texture},
        {"ZhangFeiModel", "key_texturesZhangFei", Action::Texture},
        {"ZhouYuModel", "key_texturesZhouYu", Action::Texture},
        {"HongFuNvModel", "key_texturesHongFuNv", Action::Texture},
        {"HuangYueYingModel", "key_texturesHuangYueYing", Action::Texture},
        {"LiYuanBaModel", "key_texturesLiYuanBa", Action::Texture},
        {"LiBaiModel", "key_texturesLiBai", Action::Texture},
        {"ChiYouModel", "key_texturesChiYou", Action::Texture},
        {"CaoCaoModel", "key_texturesCaoCao", Action::Texture},
        {"LianPoModel", "key_texturesLianPo", Action::Texture},
    };
    return rows;
}

// The renderers found for one look change, null where the model has no such child. The order of
// the fields matters, as OnChangeTexture fills them by position.
struct Parts {
    engine::SkinnedMeshRenderer* body = nullptr;
    engine::SkinnedMeshRenderer* weapon = nullptr;
    engine::SkinnedMeshRenderer* weapon2 = nullptr;
    engine::SkinnedMeshRenderer* head = nullptr;
};

void ApplyRow(const ModelRow& row, const Parts& parts, engine::Transform* model, std::int32_t degree) {
    IBattleFlowLinks& enemy = BattleLinks::Flow();
    // This test has to come first: the lookups below take row.list as their key.
    if (!row.list) {
        enemy.SetMaterial(parts.body, ReplayMaterialHandlers::kNiuMoWangMaterial, false);
        return;
    }
    if (row.action == Action::Bird) {
        const auto* birds = enemy.EnemyMaterials(row.list);
        // Degrees count from 1, so degree 3 takes entry 2. The lower bound is needed by itself:
        // degree 0 would pass the comparison with the size and then index with -1.
        if (!birds || degree < 1 || static_cast<std::size_t>(degree) > birds->size() || !parts.body) return;
        const auto& bird = (*birds)[static_cast<std::size_t>(degree - 1)];
        const std::shared_ptr<engine::Material> body = parts.body->SharedMaterial();
        // The properties are copied into the material the body already has, so the renderer keeps
        // its material object and the listed one is not changed.
        if (bird && body) body->CopyPropertiesFromMaterial(*bird);
        return;
    }
    const std::vector<std::string>* keys = enemy.EnemyTextureKeys(row.list);
    if (!keys || keys->empty()) return;
    const std::string& key = (*keys)[0];
    switch (row.action) {
        case Action::Material:
            enemy.SetMaterial(parts.body, key, false);
            return;
        case Action::Elephant: {
            // In mode 2 the body is a name such as "ElephantModel_01_low", so a child called
            // plainly "ElephantModel" is a different part and is painted in its place when
            // present.
            engine::SkinnedMeshRenderer* own = Part(model, "ElephantModel");
            enemy.SetMainTextureR(own ? own : parts.body, key);
            return;
        }
        default:
            break;
    }
    enemy.SetMainTextureR(parts.body, key);
    if (row.weapon) enemy.SetMainTextureR(parts.weapon, key);
    if (row.weapon2) enemy.SetMainTextureR(parts.weapon2, key);
    // The head has a texture of its own, the second key. With a single key in the list it keeps
    // what it has.
    if (row.head && keys->size() > 1) enemy.SetMainTextureR(parts.head, (*keys)[1]);
}

// Reads mode, model name, degree, hero id and skin id, finds the parts by the names NamesOf
// builds, then applies the first row for the model or hands the work to the script. All five
// parameters must be good even for a table row that uses none of the ids.
void OnChangeTexture(ReplayObject& o, const ReplayObjectEventBase& evt) {
    const auto* mode = MaterialParam<std::int32_t>(evt, 0);
    const auto* name = mode ? MaterialParam<std::string>(evt, 1) : nullptr;
    const auto* degree = name ? MaterialParam<std::int32_t>(evt, 2) : nullptr;
    const auto* heroId = degree ? MaterialParam<std::int32_t>(evt, 3) : nullptr;
    const auto* skinId = heroId ? MaterialParam<std::int32_t>(evt, 4) : nullptr;
    if (!skinId) return;
    const ReplayMaterialHandlers::PartNames names = ReplayMaterialHandlers::NamesOf(*mode, *name, *degree);
    // An empty body name means a mode other than 1 or 2, and the event is left without effect.
    if (names.body.empty()) return;
    engine::Transform* model = FirstChild(o);
    Parts parts{Part(model, names.body), Part(model, names.weapon), Part(model, names.weapon2),
                Part(model, names.head)};
    // A missing body is logged but does not end the handler: the script may still work with the
    // transform and the other parts.
    if (!parts.body) P::LogError("model bodyName null");
    for (const ModelRow& row : ModelRows()) {
        if (*name != row.model) continue;
        ApplyRow(row, parts, model, *degree);
        return;
    }
    // Models without a row are dressed by the script, which gets null for each part not found. A
    // standard exception from it is logged here and does not reach the event loop.
    try {
        ScriptCall::Call("EnemySkinMgr", "SetMaterial", *skinId, *name, *heroId, o.transform(), parts.body,
                         parts.weapon, parts.weapon2, parts.head);
    } catch (const std::exception& e) {
        P::LogException(e);
    }
}

}  // namespace

namespace ReplayMaterialHandlers {

// Builds child names from the model name. For "DaJiModel" mode 1 gives "DaJiModel" and
// "DaJiModel_w"; mode 2 with degree 2 gives "DaJiModel_02_low" and "DaJiModel_02_w_low". The zero
// is fixed text, so degree 10 would give "_010".
PartNames NamesOf(std::int32_t mode, const std::string& model, std::int32_t degree) {
    if (mode == 1) return {model, model + "_w", model + "_w2", model + "_h"};
    if (mode == 2) {
        const std::string stem = model + "_0" + std::to_string(degree);
        return {stem + "_low", stem + "_w_low", stem + "_w2_low", stem + "_h_low"};
    }
    return {};
}

// Assigns by kind, so an entry already in the table is replaced; ReplayObject::strategy calls this
// after the general handlers, and on a shared kind these win. Both status ends use the same
// handler.
void Regist(std::unordered_map<ReplayObjectEventKind, ReplayObject::Handler>& table) {
    table[K::SetEnemyTexture] = &SetEnemyTexture;
    table[K::SetEnemyMaterial] = &SetEnemyMaterial;
    table[K::EffectMaterial] = &EffectMaterial;
    table[K::Frozen] = &Frozen;
    table[K::FrozenOver] = &StatusOver;
    table[K::OnChangeTexture] = &OnChangeTexture;
    table[K::Landification] = &Landification;
    table[K::LandificationOver] = &StatusOver;
    table[K::CacheMainMaterial] = &CacheMainMaterial;
    table[K::ResetMainMaterial] = &ResetMainMaterial;
}

}  // namespace ReplayMaterialHandlers
