#pragma once
// Where buffs are made: a buff row's Type names its effect class, which must be one of the known
// classes of BuffClassRegistry (each effect class registers its name at start-up). The factory
// binds the new buff to its row, chooses targets around a unit for the two spawn operations that
// do so, files recycled buffs, and hands out pooled scene objects to the effect classes that make
// units.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"

class Buff;
class ICaster;
class ICharacter;
class TDSkillCenter;
class TDSkillForm;
class skill;

namespace engine {
class GameObject;
}

// The effect classes by the names the buff table's Type column uses.
class BuffClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Buff>()>;

    BuffClassRegistry() = delete;

    static void Register(std::string name, Factory factory);
    static void Unregister(std::string_view name);
    static bool IsRegistered(std::string_view name);
    // A new object of the named class; null for a name no class has.
    static std::shared_ptr<Buff> Create(std::string_view name);
    // Forgets every class (tests).
    static void Clear();

    template <class T>
    static void Register(std::string name) {
        Register(std::move(name), [] { return std::make_shared<T>(); });
    }
};

class BuffFactory : public AbsComMono {
public:
    using InstantiateCallback = std::function<void(engine::GameObject*)>;

    // The component that woke last (null when none, or once it is destroyed).
    static BuffFactory* instance() { return s_instance.Get(); }

    void Awake() override;

    // A bound buff of the row's effect class, or null (id 0 or less, no row, unknown Type).
    static std::shared_ptr<Buff> SpawnBuff(std::int32_t buffId, ICaster* buffCaster, const TDSkillForm* Form,
                                           const TDSkillCenter* CenterPoint, bool _isSpyState);
    // Spawns the buff for the unit with the skill row's form and centre and chooses its targets:
    // around the unit's current target (aimed along the line from the unit to it) or around the
    // unit itself. A null row spawns the buff without form and centre.
    static std::shared_ptr<Buff> SpawnBuffByCharacter(const ::skill* _skillData, std::int32_t _buffId,
                                                      ICharacter* _curCharacter);
    // The same with the row looked up by id (no row: no form and centre).
    static std::shared_ptr<Buff> SpawnBuffByCharacter(std::int32_t _skillId, std::int32_t _buffId,
                                                      ICharacter* _curCharacter);
    // As SpawnBuffByCharacter, the search placed at _specificPosition; then the hit damage share.
    static std::shared_ptr<Buff> SpawnBuffBySpecificPosition(const ::skill* _skillData, std::int32_t _buffId,
                                                             float skillHitDamagePer,
                                                             ICharacter* _curCharacter,
                                                             engine::Vector3 _specificPosition);
    // Files the buff under its current id (Buff::Recycle has already set it to -1).
    static void RecycleBuff(std::shared_ptr<Buff> _buff);
    // A pooled scene object of the model from the object pool, handed to the callback (null when
    // the pool cannot make one, or when there is no pool).
    static void InstantiateObj(const std::string& modelName, const std::string& variant,
                               InstantiateCallback _callback);

    // The recycled buffs filed under an id (0 when none).
    static std::size_t FiledCount(std::int32_t buffId);

    // Empties the table without a component (tests; the seam's clear without an instance).
    static void ClearTable();

protected:
    void OnClearMemory() override;

private:
    static std::shared_ptr<Buff> Spawn(std::int32_t buffId, ICaster* buffCaster, const TDSkillForm* Form,
                                       const TDSkillCenter* CenterPoint, bool _isSpyState);
    static void Aim(Buff& buff, ICharacter& unit, const engine::Vector3* position);

    static inline engine::Ref<BuffFactory> s_instance;
    // Buff id to the recycled buffs filed under it, oldest first.
    static std::map<std::int32_t, std::deque<std::shared_ptr<Buff>>>& mBuffCacheMaping();
};
