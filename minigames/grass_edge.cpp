/*
 * Places pooled grass models along polygon outlines and gives back the ones a new layout no longer
 * needs. SetEdgePositions walks the outlines and calls SetEdgePosition per tuft, which reuses the
 * tuft at index in GrassQueue or takes one from the pool. SetEdgePositionAfter must close the
 * pass, as it trims the queue and rewinds index. A tuft's model may arrive late, so position and
 * visibility are kept in the tuft and applied in OnLoadComplete.
 */
#include "minigames/grass_edge.h"

#include <cmath>

#include "assets/class_obj_pool.h"
#include "assets/res_cache_manager.h"
#include "foundation/patch/patch_hook.h"
#include "minigames/cutvx_level_links.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"

namespace {

engine::MaterialPropertyBlock& GrassEdgeBlock() {
    static engine::MaterialPropertyBlock block;
    return block;
}

int GrassEdgeColorKey() {
    static const int key = engine::Shader::PropertyToID("_Color");
    return key;
}

}  // namespace

GrassEdge::~GrassEdge() = default;

void GrassEdge::OnInit() {
    RW_PATCH(GrassEdge, OnInit);
    // Set before OnLoadComplete, which passes it to SetActive; a reused model would otherwise stay
    // hidden from its last OnRelease.
    IsShowing = true;
    if (resCache) {
        OnLoadComplete(resCache);
        return;
    }
    // The tuft keeps its model across uses, so a late one is still taken; after Dispose it goes back.
    resCache = ResCacheManager::LoadPrefab(
        ResUrl,
        [self = engine::Watched<GrassEdge>(this, m_life)](IResCache* cache) {
            if (GrassEdge* tuft = self.Get())
                tuft->OnLoadComplete(cache);
            else
                cache->Recycle(true);
        },
        nullptr, eResCachePolicy::ReferenceCache, 60.0f);
}

void GrassEdge::OnLoadComplete(IResCache* cache) {
    RW_PATCH(GrassEdge, OnLoadComplete, cache);
    // A failed load leaves the tuft without a model; SetPosition then just records the position
    // and SetColor returns early.
    if (!cache || !cache->IsUsable() || !cache->Instanc()) return;
    engine::GameObject* go = cache->Instanc();
    mGrass = go;
    go->GetTransform()->SetParent(CutVx::CutVxLevelLinks::Get().GrassEdgeContainer(), false);
    // A tuft released while its load was pending comes in hidden.
    go->SetActive(IsShowing);
    // The argument true includes inactive children, needed because the line above may have just
    // hidden the model.
    if (!meshRenderer) meshRenderer = go->GetComponentInChildren<engine::MeshRenderer>(true);
    SetPosition(Position);
    SetColor();
}

void GrassEdge::SetPosition(engine::Vector3 pos) {
    RW_PATCH(GrassEdge, SetPosition, pos);
    Position = pos;
    if (engine::GameObject* go = mGrass.Get()) go->GetTransform()->SetLocalPosition(pos);
}

void GrassEdge::SetColor() {
    RW_PATCH(GrassEdge, SetColor);
    engine::MeshRenderer* r = meshRenderer.Get();
    if (!r) return;
    engine::MaterialPropertyBlock& block = GrassEdgeBlock();
    // The block is shared by the tufts, so it is refilled from this renderer first; that keeps the
    // renderer's other overrides and drops the previous tuft's.
    r->GetPropertyBlock(block);
    block.SetColor(GrassEdgeColorKey(), CutVx::CutVxLevelLinks::Get().GrassColor());
    r->SetPropertyBlock(block);
}

void GrassEdge::OnRelease() {
    RW_PATCH(GrassEdge, OnRelease);
    IsShowing = false;
    // Hides the model but keeps it and resCache, so the next OnInit can show it without a load.
    if (engine::GameObject* go = mGrass.Get()) go->SetActive(false);
}

void GrassEdge::Dispose() {
    RW_PATCH(GrassEdge, Dispose);
    // Revoked first, so a load still pending finds no tuft and recycles its cache itself.
    m_life.Revoke();
    if (resCache) ResCacheManager::Recycle(resCache, true);
    mGrass = nullptr;
    meshRenderer = nullptr;
}

GrassEdgeService::~GrassEdgeService() {
    Release();
}

void GrassEdgeService::SetEdgePositions(const Erase::ClipPaths& subjects) {
    RW_PATCH(GrassEdgeService, SetEdgePositions, subjects);
    // With grass off the present tufts stay where they are.
    if (!CutVx::CutVxLevelLinks::Get().IsShowGrass()) return;
    for (const Erase::ClipPath& polygon : subjects) {
        for (std::size_t i = 0; i + 1 < polygon.size(); ++i) {  // no tufts on the closing edge
            const engine::Vector3 p0{static_cast<float>(polygon[i].X) / 100.0f, 0.0f,
                                     static_cast<float>(polygon[i].Y) / 100.0f};
            const engine::Vector3 p1{static_cast<float>(polygon[i + 1].X) / 100.0f, 0.0f,
                                     static_cast<float>(polygon[i + 1].Y) / 100.0f};
            const engine::Vector3 d = (p1 - p0).Normalized();
            // A 1.0 edge gives ceil(3.33) = 4 tufts, at 0, 0.3, 0.6 and 0.9; its end corner is
            // left to the next edge, and a zero-length edge gives none.
            const int k = static_cast<int>(std::ceil(engine::Vector3::Distance(p0, p1) / kSpacing));
            for (int j = 0; j < k; ++j)
                SetEdgePosition(p0 - engine::Vector3{0.0f, kDepth, 0.0f} +
                                d * (kSpacing * static_cast<float>(j)));
        }
    }
    SetEdgePositionAfter();
}

void GrassEdgeService::SetEdgePosition(engine::Vector3 grassPos) {
    RW_PATCH(GrassEdgeService, SetEdgePosition, grassPos);
    if (index >= GrassCount()) GrassQueue.push_back(Pool::ClassObjPool<GrassEdge>::Get());
    GrassQueue[static_cast<std::size_t>(index)]->SetPosition(grassPos);
    ++index;
}

void GrassEdgeService::SetEdgePositionAfter() {
    RW_PATCH(GrassEdgeService, SetEdgePositionAfter);
    // With 10 tufts queued and 7 placed, numbers 7 to 9 go back and the queue shrinks to 7.
    for (std::size_t i = static_cast<std::size_t>(index); i < GrassQueue.size(); ++i)
        GrassQueue[i]->Release();
    GrassQueue.resize(static_cast<std::size_t>(index));
    index = 0;
}

void GrassEdgeService::Release() {
    RW_PATCH(GrassEdgeService, Release);
    for (GrassEdge* tuft : GrassQueue)
        tuft->Release();
    GrassQueue.clear();
    index = 0;
}
