#pragma once
// The front of the fog system for the rest of the game: the map start-up sizes the fog through
// it, and the vision controller adds, updates and removes revealers by integer id. It keeps its
// own table of the revealers it handed to the system and queues additions and removals, which the
// system takes over at its next pass. Main thread; the system's tables are asked under their locks.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/ref.h"
#include "util/abs_com_mono.h"
#include "worldmap/elements/fog/fow_revealer.h"

class ScriptBinder;

namespace engine {
class Transform;
}
class FOWSystem;

namespace FogOfWar {

class FOWRender;

class FOWLogic : public AbsComMono {
public:
    // CS.FogOfWar.FOWLogic: the instance (nil before the fog is set up) and Init.
    static void BindScript(ScriptBinder& b);
    FOWLogic();
    ~FOWLogic() override;

    static FOWLogic* instance() { return m_instance; }

    // The system (a component beside this one, made when missing) sized and started.
    bool Init(std::int32_t worldWidth, std::int32_t worldHeight);
    FOWCharactorRevealer* AddCharactor(std::int32_t charaID);
    // A revealer for a rectangle in map grid units (centre x, y).
    FOWCharactorRevealer* AddCharactor(std::int32_t charaID, eFOWLayer level, float x, float y, float width,
                                       float height);
    bool GetCharactor(std::int32_t charaID, IFOWRevealer*& revealer) const;
    void RemoveRevealer(std::int32_t charId);
    FOWRender* CreateRender(engine::Transform* parent);
    void SetRendersActive(bool isActive);
    void OnChangedActive();
    void Dispose();

    FOWSystem* System() const;
    const std::map<std::int32_t, IFOWRevealer*>& Revealers() const { return m_revealers; }

protected:
    void OnDestroy() override;

private:
    static inline FOWLogic* m_instance = nullptr;
    std::map<std::int32_t, IFOWRevealer*> m_revealers;
    std::vector<engine::Ref<FOWRender>> m_renders;
    bool m_disposed = false;
};

}  // namespace FogOfWar
