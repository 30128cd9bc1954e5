#pragma once
// The cull object of one map entity: it takes the entity's size, position, cull layer and cull
// priority when made, keeps its show state and the show queue's two waiting flags in one byte, and
// forwards a show or a hide to the entity only when the state really changes. SceneObjectData also
// links itself into the entity (CullObject). Main thread only.

#include <cstdint>

#include "worldmap/elements/culling/i_element_render_queue.h"
#include "worldmap/elements/culling/i_scene_object.h"

class IGameEntity;

namespace Game::SceneCull {

enum class BityState : std::uint8_t { Unknown = 0, STATE = 1, ISWAITSHOW = 2, ISWAITHIDE = 4 };

struct CoreData {
    std::int32_t hashCode = 0;
    std::int32_t cullLayer = 0;
    std::uint8_t cullPriority = 0;  // kept in 8 bits: 300 reads 44
    std::uint8_t byState = 0;       // BityState bits

    bool Has(BityState bit) const { return (byState & static_cast<std::uint8_t>(bit)) != 0; }
    void Set(BityState bit, bool on) {
        if (on)
            byState = static_cast<std::uint8_t>(byState | static_cast<std::uint8_t>(bit));
        else
            byState = static_cast<std::uint8_t>(byState & ~static_cast<std::uint8_t>(bit));
    }
};

class SceneObject : public ISceneObject, public IElementRenderQueue {
public:
    explicit SceneObject(IGameEntity* sceneThings);
    // An object freed while its group holds it or a queue waits on it leaves both.
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // The next hash code handed out; wraps to 0 at 2147483647.
    static std::int32_t HashCodeKey();
    // Tests start a fresh count.
    static void ResetHashCodeKey();

    // --- ISceneObject
    void UpdatePos() override;
    CullBound Bounds() const override { return m_Bounds; }
    void Destroy() override;
    int CullIndex() const override { return m_CullIndex; }
    void SetCullIndex(int index) override { m_CullIndex = index; }
    void SetCullGroup(CullGroupControllerBase* group) override { m_cullGroup = group; }
    CullGroupControllerBase* CullGroup() const { return m_cullGroup; }

    // --- IElementRenderQueue
    int CullPriority() const override { return core.cullPriority; }
    void SetCullPriority(int value) { core.cullPriority = static_cast<std::uint8_t>(value); }
    int CullLayer() const override { return core.cullLayer; }
    void SetCullLayer(int value) { core.cullLayer = value; }
    bool IsShowing() const override { return state(); }
    bool IsShowQueue() const override { return core.Has(BityState::ISWAITSHOW); }
    void SetIsShowQueue(bool waiting) override { core.Set(BityState::ISWAITSHOW, waiting); }
    bool IsHideQueue() const override { return core.Has(BityState::ISWAITHIDE); }
    void SetIsHideQueue(bool waiting) override { core.Set(BityState::ISWAITHIDE, waiting); }
    bool OnShow(engine::Transform* parent) override;
    void OnHide() override;
    bool IsReqistryElement() const override;

    bool state() const { return core.Has(BityState::STATE); }
    void Setstate(bool value) { core.Set(BityState::STATE, value); }
    IGameEntity* CurSceneThings() const { return m_CurSceneThings; }
    void SetCurSceneThings(IGameEntity* entity) { m_CurSceneThings = entity; }
    std::int32_t GetHashCode() const { return core.hashCode; }
    void CreateHashCode();

protected:
    CoreData core;

private:
    CullBound m_Bounds;
    IGameEntity* m_CurSceneThings = nullptr;         // not owned; none after Destroy
    CullGroupControllerBase* m_cullGroup = nullptr;  // the group holding it, which clears this when it goes
    int m_CullIndex = -1;
};

// The cull object of an ordinary element: the entity reaches it through its CullObject.
class SceneObjectData : public SceneObject {
public:
    explicit SceneObjectData(IGameEntity* sceneThings);
    ~SceneObjectData() override;
    bool OnShow(engine::Transform* parent) override;
    void OnHide() override;
};

}  // namespace Game::SceneCull
