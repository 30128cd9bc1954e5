/*
 * Draws map areas of two kinds: alliance areas merged at run time from slot outlines, and resource
 * areas loaded as ready-made meshes. AreaUpdate sends the merge to a worker, which leaves its
 * rings in a locked result box; the continuation collects them and lays them out, one pooled
 * object per ring, pausing whenever the pool needs time. Each token's group carries the
 * cancellation source of its latest update, and a step that resumes later checks it before
 * touching the group. The resource side loads once, on the first OpenAreaColor that finds a colour
 * table.
 */
#include "worldmap/core/map/area_manager.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include <polyclipping/clipper.hpp>

#include "assets/resource_manager.h"
#include "config/area_data.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/thread_pool.h"
#include "platform/core/game_object.h"
#include "platform/io/text_asset.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "util/p.h"
#include "worldmap/core/db/map_tables.h"
#include "worldmap/core/map/area.h"
#include "worldmap/core/map/area_mesh_file.h"
#include "worldmap/core/map_config_mgr.h"

namespace {

// Returns a reference to the pointer so that Awake and OnDestroy can assign through it.
AreaManager*& AreaManagerInstance() {
    static AreaManager* instance = nullptr;
    return instance;
}

}  // namespace

// One update's layout after its merge: the rings, how far it got and the handle it waits for.
struct AreaManager::Layout {
    std::int32_t token = 0;
    std::shared_ptr<AreaGroup> group;
    // Compared by identity with the group's source to tell whether this layout is still the
    // latest.
    std::shared_ptr<engine::CancellationTokenSource> cts;
    engine::Color color;
    std::vector<Ring> rings;
    // The next ring to place, and the point where ContinueLayout resumes after waiting for a pool
    // object.
    std::size_t index = 0;
};

// Null until Awake has run and again after OnDestroy, so callers have to check it.
AreaManager* AreaManager::Instance() {
    return AreaManagerInstance();
}

int AreaManager::COLORKEY() {
    static const int id = engine::Shader::PropertyToID("_Color");
    return id;
}

void AreaManager::Awake() {
    RW_PATCH(AreaManager, Awake);
    // The same object may pass here twice; a second manager is refused before it creates a pool or
    // changes a root.
    if (AreaManagerInstance() && AreaManagerInstance() != this) throw std::logic_error("重复注册！");
    AreaManagerInstance() = this;
    Pool = std::make_unique<GameObjectPool>();
    SetAreaType(AreaType::Alliance);
}

void AreaManager::OnDestroy() {
    RW_PATCH(AreaManager, OnDestroy);
    // Updates are cancelled before the pool is disposed, so a handle or merge that completes later
    // finds its layout out of date.
    for (auto& [token, group] : dic)
        if (group->cts) group->cts->Cancel();
    if (Pool) Pool->Dispose();
    // A manager that was refused in Awake must not clear the registration of the one in use.
    if (AreaManagerInstance() == this) AreaManagerInstance() = nullptr;
}

std::vector<AreaManager::Ring> AreaManager::Composite(const std::vector<std::int32_t>& slots) const {
    RW_PATCH(AreaManager, Composite, slots);
    std::vector<std::int32_t> unknown;
    std::vector<Ring> rings = Composite(MapConfigMgr::Instance().AreaData.get(), slots, &unknown);
    LogUnknownSlots(unknown);
    return rings;
}

void AreaManager::LogUnknownSlots(const std::vector<std::int32_t>& unknown) {
    RW_PATCH_STATIC(AreaManager, LogUnknownSlots, unknown);
    for (std::int32_t slot : unknown)
        P::LogErrorFormat("区域范围合并的SlotId不存在：{0}", slot);
}

// Runs on the pool's workers: hooks run on the main thread only, so this carries none and logs nothing.
std::vector<AreaManager::Ring> AreaManager::Composite(const AreaData* data,
                                                      const std::vector<std::int32_t>& slots,
                                                      std::vector<std::int32_t>* unknown) {
    ClipperLib::Clipper clipper;
    ClipperLib::Paths clips;
    clips.reserve(slots.size());
    for (std::int32_t slot : slots) {
        // Without loaded area data, each slot is reported as unknown and the result is no rings.
        const AreaData::CityArea* area = data ? data->Find(slot) : nullptr;
        if (!area) {
            if (unknown) unknown->push_back(slot);
            continue;
        }
        ClipperLib::Path path;
        path.reserve(area->points.size());
        for (const engine::Vector2Int& p : area->points)
            path.emplace_back(p.x, p.y);
        clips.push_back(std::move(path));
    }
    // Intersecting with this square keeps the clip outlines and trims them to 0..50000 on both
    // axes. Under the even-odd rule, edges shared by neighbours disappear and the areas join, but
    // ground covered twice counts as outside, so a slot must appear once in the list.
    const ClipperLib::Path subject{{0, 0}, {50000, 0}, {50000, 50000}, {0, 50000}};
    clipper.AddPath(subject, ClipperLib::ptSubject, true);
    clipper.AddPaths(clips, ClipperLib::ptClip, true);
    // A hole comes back as a path of its own and so gets its own ring. With no known slots the
    // solution is empty, and the layout then gives back all the group's objects.
    ClipperLib::Paths solution;
    if (!clipper.Execute(ClipperLib::ctIntersection, solution, ClipperLib::pftEvenOdd,
                         ClipperLib::pftEvenOdd))
        throw std::runtime_error("Area Composite failure !");
    std::vector<Ring> rings;
    rings.reserve(solution.size());
    for (const ClipperLib::Path& path : solution) {
        Ring ring;
        ring.reserve(path.size());
        // Ten data units make one world unit, and the data's y runs along negative z: the point
        // (25, 40) becomes (2.5, 0, -4).
        for (const ClipperLib::IntPoint& p : path)
            ring.push_back({static_cast<float>(p.X) * 0.1f, 0.0f, -static_cast<float>(p.Y) * 0.1f});
        rings.push_back(std::move(ring));
    }
    return rings;
}

// Creates the group on first request, so Show or Hide for a new token leaves an empty object under
// the alliance root. The pointer is shared because a layout in progress may outlive the entry in
// dic.
std::shared_ptr<AreaManager::AreaGroup> AreaManager::Group(std::int32_t token) {
    auto it = dic.find(token);
    if (it != dic.end()) return it->second;
    auto group = std::make_shared<AreaGroup>();
    engine::GameObject* go = engine::GameObject::Create(std::to_string(token));
    go->GetTransform()->SetParent(allianceRoot.Get(), false);
    group->go = go;
    dic.emplace(token, group);
    return group;
}

AreaManager::AreaGroup& AreaManager::GetObj(std::int32_t token) {
    RW_PATCH(AreaManager, GetObj, token);
    return *Group(token);
}

void AreaManager::AreaUpdate(std::int32_t token, std::vector<std::int32_t> slots, engine::Color color) {
    RW_PATCH(AreaManager, AreaUpdate, token, slots, color);
    std::shared_ptr<AreaGroup> group = Group(token);
    // The previous update is cancelled and a new source put in its place; a late continuation then
    // fails on either test, the cancelled flag or the identity of the source.
    if (group->cts) group->cts->Cancel();
    auto cts = std::make_shared<engine::CancellationTokenSource>();
    group->cts = cts;
    // The worker sees only what it is given: the loaded area data and the result box.
    std::shared_ptr<const AreaData> data = MapConfigMgr::Instance().AreaData;
    // Shared ownership lets a worker store its rings even when the manager is already gone.
    std::shared_ptr<Results> results = result;
    engine::CancellationToken cancel = cts->Token();
    engine::Ref<AreaManager> self(this);
    // Read by the continuation only, after the worker is done with it.
    auto unknown = std::make_shared<std::vector<std::int32_t>>();
    engine::ThreadPool::Shared().Run(
        [data, results, cancel, token, unknown, slots = std::move(slots)] {
            if (cancel.IsCancellationRequested()) return;  // dropped before it started
            std::vector<Ring> rings = Composite(data.get(), slots, unknown.get());
            // Taken after the merge, so workers for different tokens hold each other up just for
            // the store.
            std::lock_guard<std::mutex> lock(results->lock);
            results->byToken[token] = std::move(rings);
        },
        engine::Unowned([self, token, group, cts, color, unknown](std::exception_ptr error) {
            // Reported here and not in the worker because LogUnknownSlots carries a hook. The list
            // is empty when the worker was dropped before it started.
            LogUnknownSlots(*unknown);
            if (error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    P::LogErrorFormat("AreaManager.AreaUpdate: the merge of token {0} failed: {1}", token,
                                      std::string(e.what()));
                } catch (...) {
                    P::LogErrorFormat("AreaManager.AreaUpdate: the merge of token {0} failed", token);
                }
                // After a failed merge the group keeps the rings it was showing.
                return;
            }
            AreaManager* manager = self.Get();
            // Covers a destroyed manager, a cancel from Hide or Delete, and a newer AreaUpdate for
            // the same token.
            if (!manager || cts->IsCancellationRequested() || group->cts != cts) return;
            manager->StartLayout(token, group, cts, color);
        }));
}

// Asked each time a pool handle arrives, since any amount of work may have happened in between.
// The group's object is tested too, as it can be destroyed while the layout still holds the group.
bool AreaManager::StillCurrent(const Layout& layout) const {
    return !layout.cts->IsCancellationRequested() && layout.group->cts == layout.cts &&
           layout.group->go.Get();
}

void AreaManager::StartLayout(std::int32_t token, const std::shared_ptr<AreaGroup>& group,
                              const std::shared_ptr<engine::CancellationTokenSource>& cts,
                              engine::Color color) {
    auto layout = std::make_shared<Layout>();
    {
        // The lock covers just the removal of the rings; creating and placing objects happens
        // after it is released.
        std::lock_guard<std::mutex> lock(result->lock);
        auto it = result->byToken.find(token);
        if (it == result->byToken.end()) return;  // taken by an earlier update
        layout->rings = std::move(it->second);
        result->byToken.erase(it);
    }
    layout->token = token;
    layout->group = group;
    layout->cts = cts;
    layout->color = color;
    ContinueLayout(layout);
}

// Places rings in order, using the group's existing objects first. With three rings and one
// object, ring 0 is set at once, then an object is requested; its arrival appends the handle and
// calls back in here, which sets ring 1 and requests the next. Once all rings are placed, the
// surplus goes back.
void AreaManager::ContinueLayout(const std::shared_ptr<Layout>& layout) {
    AreaGroup& group = *layout->group;
    while (layout->index < layout->rings.size()) {
        const std::size_t i = layout->index;
        if (i >= group.asyncs.size()) {
            GameObjectPool::Handle handle = Pool->Create(areaPrefabPath);
            // Captures the layout and the handle by value, so both stay alive until the object
            // arrives, while the manager is held weakly.
            auto arrived = [self = engine::Ref<AreaManager>(this), layout, handle] {
                AreaManager* manager = self.Get();
                if (!manager || !manager->StillCurrent(*layout)) {
                    handle->Dispose();  // a newer layout owns the group now
                    return;
                }
                engine::GameObject* obj = handle->GetResult();
                if (!obj) {
                    handle->Dispose();
                    // Moving the index to the end marks the layout as finished, and
                    // GiveBackSurplus then keeps the objects that did arrive.
                    layout->index = layout->rings.size();  // the pool could not make one: stop here
                    manager->GiveBackSurplus(layout);
                    return;
                }
                // GiveBackSurplus hands objects back inactive, so whatever the pool delivers is
                // switched on here.
                obj->SetActive(true);
                obj->GetTransform()->SetParent(layout->group->go->GetTransform(), false);
                layout->group->asyncs.push_back(handle);
                manager->ContinueLayout(layout);
            };
            if (!handle->IsCompleted()) {
                handle->OnCompleted(std::move(arrived));
                return;
            }
            // The call has already carried the layout on, possibly to its end, so the loop must
            // not continue after it; otherwise the surplus step would run twice.
            arrived();
            return;
        }
        // A missing object or one without an Area is passed over, yet the index still advances, so
        // one bad object does not stall the rest.
        if (engine::GameObject* obj = group.asyncs[i]->GetResult())
            if (Area* area = obj->GetComponent<Area>()) {
                area->SetPositions(layout->rings[i]);
                area->SetColor(layout->color);
            }
        ++layout->index;
    }
    GiveBackSurplus(layout);
}

void AreaManager::GiveBackSurplus(const std::shared_ptr<Layout>& layout) {
    AreaGroup& group = *layout->group;
    // Only the rings laid out stay; with a stopped layout that is its index so far.
    const std::size_t keep = std::min(layout->rings.size(), group.asyncs.size());
    // Removed from the back, so object i still belongs to ring i. Five objects and two rings leave
    // two; four rings with two objects, after the pool failed, also leave two.
    while (group.asyncs.size() > keep) {
        GameObjectPool::Handle handle = group.asyncs.back();
        if (engine::GameObject* obj = handle->GetResult()) {
            // Moved out from under the group's object first, so a later Delete does not destroy it
            // along with the group.
            obj->GetTransform()->SetParent(GetTransform(), false);
            obj->SetActive(false);
        }
        handle->Dispose();
        group.asyncs.pop_back();
    }
    // Counts layouts that reached their end, including those stopped by a failed pool request.
    ++m_layouts;
}

// Switches the object on and nothing more: an update cancelled by Hide does not resume, so the
// rings stay as they were until the next AreaUpdate.
void AreaManager::Show(std::int32_t token) {
    RW_PATCH(AreaManager, Show, token);
    if (engine::GameObject* go = Group(token)->go.Get()) go->SetActive(true);
}

void AreaManager::Hide(std::int32_t token) {
    RW_PATCH(AreaManager, Hide, token);
    std::shared_ptr<AreaGroup> group = Group(token);
    // Stops a merge or layout still under way; the rings already placed stay in the group, ready
    // for Show.
    if (group->cts) group->cts->Cancel();
    if (engine::GameObject* go = group->go.Get()) go->SetActive(false);
}

void AreaManager::HideList(const std::vector<std::int32_t>& tokens) {
    RW_PATCH(AreaManager, HideList, tokens);
    for (std::int32_t token : tokens)
        Hide(token);
}

void AreaManager::Delete(std::int32_t token) {
    RW_PATCH(AreaManager, Delete, token);
    auto it = dic.find(token);
    if (it == dic.end()) return;
    // Keeps the group alive past the erase, as the entry in dic may hold the last other reference.
    std::shared_ptr<AreaGroup> group = it->second;
    dic.erase(it);
    if (group->cts) group->cts->Cancel();
    // Ring objects are children of this one and go with it.
    if (engine::GameObject* go = group->go.Get()) engine::Destroy(go);
    group->asyncs.clear();
}

void AreaManager::DeleteAll() {
    RW_PATCH(AreaManager, DeleteAll);
    // The tokens are copied first because Delete erases from dic, which would invalidate an
    // iterator walking it.
    std::vector<std::int32_t> tokens;
    tokens.reserve(dic.size());
    for (const auto& entry : dic)
        tokens.push_back(entry.first);
    for (std::int32_t token : tokens)
        Delete(token);
    dic.clear();
}

// The top byte becomes the first component: 0xFF800040 gives 1, about 0.502, 0 and about 0.251.
// This is the reverse of the byte order in the area colour rows.
engine::Color AreaManager::UintToColor(std::uint32_t value) {
    RW_PATCH_STATIC(AreaManager, UintToColor, value);
    auto channel = [value](int shift) { return static_cast<float>((value >> shift) & 0xFFu) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

void AreaManager::SetAreaType(AreaType type) {
    RW_PATCH(AreaManager, SetAreaType, type);
    // None hides the current root but leaves areaType as it is, so asking for the same type again
    // simply shows it.
    if (type != areaType) SetAreaActive(areaType, false);
    if (type != AreaType::None) {
        SetAreaActive(type, true);
        areaType = type;
    }
}

void AreaManager::SetAreaActive(AreaType type, bool active) {
    RW_PATCH(AreaManager, SetAreaActive, type, active);
    // None has no root, so for it the call does nothing.
    engine::Transform* root = type == AreaType::Resource   ? resourceRoot.Get()
                              : type == AreaType::Alliance ? allianceRoot.Get()
                                                           : nullptr;
    if (root) root->GetGameObject()->SetActive(active);
}

void AreaManager::OpenAreaColor(bool active) {
    RW_PATCH(AreaManager, OpenAreaColor, active);
    // Without a colour table nothing changes, neither the roots nor the current type.
    if (!MapConfigMgr::Instance().areaColors()) return;
    if (!initColor) {
        // Set before loading starts, so later calls just switch the root, even while meshes are
        // still on their way.
        initColor = true;
        LoadAllAreaColor();
    }
    SetAreaActive(AreaType::Resource, active);
    areaType = AreaType::Resource;
}

void AreaManager::LoadAllAreaColor() {
    RW_PATCH(AreaManager, LoadAllAreaColor);
    const Game::DB::AreaColor_tb* table = MapConfigMgr::Instance().areaColors();
    if (!table) return;
    for (const auto& [id, row] : *table) {
        // The stored colour is red first: the lowest byte, then green, blue and alpha.
        const engine::Color color = row.Color.ToColor();
        std::string path = meshPathFormat;
        // The format must contain "{0}": if it is absent, find returns npos and replace throws
        // std::out_of_range. The 3 is the length of that marker.
        path.replace(path.find("{0}"), 3, std::to_string(static_cast<int>(id)));
        LoadResourceArea(path, color);
    }
}

// Two loads in sequence: the prefab, which is copied under the resource root, then the mesh file
// for that copy. The prefab is cached permanently because each area reuses it, while each mesh
// file is read for one area and not cached.
void AreaManager::LoadResourceArea(const std::string& meshPath, engine::Color color) {
    RW_PATCH(AreaManager, LoadResourceArea, meshPath, color);
    engine::Ref<AreaManager> self(this);
    ResourceManager::Load(
        resourcePrefabPath, engine::Unowned([self, meshPath, color](engine::Object* asset) {
            AreaManager* manager = self.Get();
            auto* prefab = dynamic_cast<engine::GameObject*>(asset);
            if (!manager || !prefab) return;
            engine::GameObject* copy = engine::Object::Instantiate(prefab, manager->resourceRoot.Get());
            // The manager and the copy are both held weakly across the second load, since either
            // may be destroyed before the file arrives.
            engine::Ref<engine::GameObject> made(copy);
            ResourceManager::Load(
                meshPath, engine::Unowned([self, made, meshPath, color](engine::Object* text) {
                    AreaManager* owner = self.Get();
                    engine::GameObject* go = made.Get();
                    if (!owner || !go) return;
                    auto* textAsset = dynamic_cast<engine::TextAsset*>(text);
                    if (!textAsset) {
                        P::LogErrorFormat("AreaManager.LoadResourceArea: no mesh file {0}", meshPath);
                        return;
                    }
                    std::shared_ptr<engine::Mesh> mesh = AreaMeshFile::Read(textAsset->Bytes(), meshPath);
                    // When the bytes give no mesh, the copy stays as the prefab made it, without
                    // the area's colour.
                    if (!mesh) return;
                    if (auto* filter = go->GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(mesh);
                    if (auto* renderer = go->GetComponent<engine::Renderer>()) {
                        // One block is reused from area to area; reading the renderer's own values
                        // into it first replaces what the previous area left there.
                        engine::MaterialPropertyBlock& block = owner->mpblock();
                        renderer->GetPropertyBlock(block);
                        block.SetColor(COLORKEY(), color);
                        renderer->SetPropertyBlock(block);
                    }
                }),
                eResCachePolicy::NoCache);
        }),
        eResCachePolicy::PermanentCache);
}

engine::MaterialPropertyBlock& AreaManager::mpblock() {
    RW_PATCH(AreaManager, mpblock);
    if (!m_mpblock) m_mpblock = std::make_unique<engine::MaterialPropertyBlock>();
    return *m_mpblock;
}

void AreaManager::OnActive() {
    RW_PATCH(AreaManager, OnActive);
}
