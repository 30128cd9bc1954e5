/*
 * Keeps the table of revealers by id and passes additions and removals on to FOWSystem, whose
 * worker may be reading those same revealers. For that reason an active revealer is never released
 * straight from RemoveRevealer; it is queued instead. Init has to succeed before the grid
 * containers are created, and Dispose stops the system before anything goes back to the pool.
 */
#include "worldmap/elements/fog/fow_logic.h"

#include <cmath>

#include "assets/class_obj_pool.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"
#include "platform/resource/resources.h"
#include "worldmap/elements/base/element_numbers.h"
#include "worldmap/elements/fog/fow_render.h"
#include "worldmap/elements/fog/fow_system.h"

namespace FogOfWar {

FOWLogic::FOWLogic() {
    RW_PATCH_CTOR(FOWLogic);
    // The newest object becomes the instance, which is why the destructor clears the pointer only
    // if it is still its own.
    m_instance = this;
    // The pool needs this factory before the first FOWCharactorRevealer::Get.
    Pool::ClassObjPool<FOWCharactorRevealer>::CreateInstance = [] {
        return std::make_unique<FOWCharactorRevealer>();
    };
}

FOWLogic::~FOWLogic() {
    if (!m_disposed) Dispose();
    if (m_instance == this) m_instance = nullptr;
}

void FOWLogic::OnDestroy() {
    RW_PATCH(FOWLogic, OnDestroy);
    Dispose();
}

// Prefers the system on the same game object and falls back to the global instance, so the result
// can be null when neither exists.
FOWSystem* FOWLogic::System() const {
    engine::GameObject* go = GetGameObject();
    FOWSystem* system = go ? go->GetComponent<FOWSystem>() : nullptr;
    return system ? system : FOWSystem::instance();
}

bool FOWLogic::Init(std::int32_t worldWidth, std::int32_t worldHeight) {
    RW_PATCH(FOWLogic, Init, worldWidth, worldHeight);
    FOWSystem* system = System();
    if (!system && GetGameObject()) system = GetGameObject()->AddComponent<FOWSystem>();
    if (!system) return false;
    m_disposed = false;
    // On failure the revealer and render tables stay as they were; they are emptied only once the
    // system has its new size.
    if (!system->Init(worldWidth, worldHeight)) return false;
    for (auto& [id, rev] : m_revealers)
        rev->Release();
    m_revealers.clear();
    m_renders.clear();
    system->OnCreateGridContainer();
    return true;
}

FOWCharactorRevealer* FOWLogic::AddCharactor(std::int32_t charaID) {
    RW_PATCH_OVERLOAD(FOWLogic, AddCharactor, 0, charaID);
    // Adding an id whose removal is queued keeps the active revealer.
    if (IFOWRevealer* active = FOWSystem::CancelRemoveRevealer(charaID);
        active && !m_revealers.count(charaID))
        m_revealers.emplace(charaID, active);
    // A known id gives back its existing revealer without queueing it again; the result is null if
    // that revealer is of another class.
    if (auto it = m_revealers.find(charaID); it != m_revealers.end())
        return dynamic_cast<FOWCharactorRevealer*>(it->second);
    FOWCharactorRevealer* rev = FOWCharactorRevealer::Get();
    rev->InitInfo(charaID);
    FOWSystem::AddRevealer(rev);
    m_revealers.emplace(charaID, rev);
    return rev;
}

// Converts map units to fog cells: positions round down and sizes round up, so the rectangle does
// not shrink. With a scale of 2, x -3 becomes cell -2, where plain integer division would give -1,
// and width 5 becomes 3.
FOWCharactorRevealer* FOWLogic::AddCharactor(std::int32_t charaID, eFOWLayer level, float x, float y,
                                             float width, float height) {
    RW_PATCH_OVERLOAD(FOWLogic, AddCharactor, 1, charaID, level, x, y, width, height);
    FOWCharactorRevealer* r = AddCharactor(charaID);
    if (!r) return nullptr;
    r->SetFogLevel(level);
    // On the world map the element position of grid (x, y) is (x, 0, y). The values come from the
    // vision files and the scripts: one beyond int32 is held at its end.
    const std::int32_t px = ElementNumbers::CheckedTrunc(x, "FOWLogic.AddCharactor x");
    const std::int32_t pz = ElementNumbers::CheckedTrunc(y, "FOWLogic.AddCharactor y");
    const std::int32_t scale = FOWSystem::LogicScale;
    const auto floorDiv = [scale](std::int32_t v) {
        return ElementNumbers::FloorInt32(static_cast<double>(v) / scale);
    };
    r->SetPosition({floorDiv(px), 0, floorDiv(pz)});
    r->SetSize(
        ElementNumbers::CheckedCeil(static_cast<double>(width) / scale, "FOWLogic.AddCharactor width"),
        ElementNumbers::CheckedCeil(static_cast<double>(height) / scale, "FOWLogic.AddCharactor height"));
    return r;
}

bool FOWLogic::GetCharactor(std::int32_t charaID, IFOWRevealer*& revealer) const {
    RW_PATCH(FOWLogic, GetCharactor, charaID, revealer);
    auto it = m_revealers.find(charaID);
    revealer = it == m_revealers.end() ? nullptr : it->second;
    return revealer != nullptr;
}

// Covers an addition still in the queue, a revealer already active, and both under one id. The id
// leaves this table first, so a later AddCharactor starts afresh or revives the active one.
void FOWLogic::RemoveRevealer(std::int32_t charId) {
    RW_PATCH(FOWLogic, RemoveRevealer, charId);
    auto it = m_revealers.find(charId);
    if (it == m_revealers.end()) return;
    IFOWRevealer* mine = it->second;
    m_revealers.erase(it);
    // Never handed over: back to its pool now.
    if (FOWSystem::CancelAddRevealer(charId) && FOWSystem::GetActiveRevealer(charId) != mine) mine->Release();
    // An active revealer is only queued for removal, because a running pass may still read it.
    if (IFOWRevealer* active = FOWSystem::GetActiveRevealer(charId)) FOWSystem::RemoveRevealer(active);
}

FOWRender* FOWLogic::CreateRender(engine::Transform* parent) {
    RW_PATCH(FOWLogic, CreateRender, parent);
    if (!parent) return nullptr;
    const engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>("Prefabs/FOWRender");
    if (!prefab) return nullptr;
    engine::GameObject* go = engine::Object::Instantiate(prefab, parent, false);
    if (!go) return nullptr;
    FOWRender* render = go->AddComponent<FOWRender>();
    // Remembered so that Dispose can destroy the render's object.
    m_renders.emplace_back(render);
    return render;
}

void FOWLogic::SetRendersActive(bool isActive) {
    RW_PATCH(FOWLogic, SetRendersActive, isActive);
    // Switches this component's own object instead of going through m_renders.
    if (engine::GameObject* go = GetGameObject()) go->SetActive(isActive);
}

void FOWLogic::OnChangedActive() {
    RW_PATCH(FOWLogic, OnChangedActive);
    // Acts as a toggle: the instance's object gets the opposite of this object's current active
    // state.
    if (m_instance && GetGameObject()) m_instance->SetRendersActive(!GetGameObject()->ActiveSelf());
}

void FOWLogic::Dispose() {
    RW_PATCH(FOWLogic, Dispose);
    // Set first, so the destructor does not dispose a second time after OnDestroy.
    m_disposed = true;
    FOWSystem* system = System();
    // Stop the worker before the revealers it reads go back to the pool.
    if (system) system->Dispose();
    // The pointers are gathered before any release, since the system has to forget the whole set
    // while they are still valid.
    std::vector<IFOWRevealer*> mine;
    for (auto& [id, rev] : m_revealers)
        mine.push_back(rev);
    // The system's tables forget them too, so no pass reads a revealer back in its pool.
    FOWSystem::ForgetRevealers(mine);
    for (IFOWRevealer* rev : mine)
        rev->Release();
    m_revealers.clear();
    // A render destroyed elsewhere yields null here and is skipped.
    for (auto& ref : m_renders)
        if (FOWRender* render = ref.Get()) {
            render->SetEnabled(false);
            if (render->GetGameObject()) engine::Object::Destroy(render->GetGameObject());
        }
    m_renders.clear();
}

}  // namespace FogOfWar
