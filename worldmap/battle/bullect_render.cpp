/*
 * Shows an arrow object whose prefab may arrive some time after Show: the load's callback stores
 * it in Obj and places it, and Hide and OnRelease both end in DestroyObj.
 */
#include "worldmap/battle/bullect_render.h"

#include "assets/worldmap/i_asset_loader.h"
#include "assets/worldmap/scene_entity_base.h"
#include "platform/core/game_object.h"
#include "util/p.h"
#include "worldmap/battle/render_smoothing.h"

void BullectRender::Show() {
    RW_PATCH(BullectRender, Show);
    UnitRender::Show();
    WorldMapSystem::AssetLoad::IAssetLoader* loader = SceneEntityBase::CurAssetLoader();
    if (!loader) return;
    loader->LoadPrefab(
        path,
        [self = Pool::PoolRef<BullectRender>(this)](engine::Object* obj) {
            auto* go = dynamic_cast<engine::GameObject*>(obj);
            if (!go) return;
            // The render's use ended (given back, or dropped with its pool) before the arrow came:
            // it belongs to nobody.
            BullectRender* render = self.Get();
            if (!render) {
                engine::Object::Destroy(go);
                return;
            }
            // Two Shows can each start a load; the later arrival destroys the earlier arrow, so at
            // most one is held.
            render->DestroyObj();
            render->Obj = go;
            go->SetActive(true);
            // Puts the new arrow at the unit's current position at once instead of leaving it
            // where the prefab was created.
            if (PositionRenderModule* pos = render->PosModule()) render->OnRenderPosition(pos->Position());
        },
        eResCachePolicy::SceneCache);
}

void BullectRender::Hide() {
    RW_PATCH(BullectRender, Hide);
    P::Log("BullectRender.Hide");
    UnitRender::Hide();
    DestroyObj();
}

void BullectRender::OnRelease() {
    RW_PATCH(BullectRender, OnRelease);
    UnitRender::OnRelease();
    DestroyObj();
}

void BullectRender::DestroyObj() {
    RW_PATCH(BullectRender, DestroyObj);
    // Hide followed by OnRelease comes here twice; the cleared Obj makes the second call do
    // nothing.
    if (!Obj) return;
    engine::Object::Destroy(Obj.Get());
    Obj = nullptr;
}
