/*
 * Turns a buff id into a bound Buff and keeps recycled buffs for reuse. A spawn reads the config
 * row, takes the oldest buff filed under that id or else asks the class registry for a new object
 * by the row's Type, then binds it with Init. The unit-based operations follow this with Aim,
 * which sets the search centre and directions. Two static tables carry the state: class names to
 * factories, and buff ids to recycled buffs. A class has to be registered before a spawn needs a
 * new object of it, or that spawn yields null.
 */
#include "battle/buffs/buff_factory.h"

#include <functional>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "assets/pool_manager.h"
#include "battle/buffs/buff.h"
#include "battle/units/i_character.h"
#include "battle/units/recorded_model.h"
#include "config/data_manager.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/skill.h"
#include "foundation/patch/patch_hook.h"
#include "platform/math/quaternion.h"

namespace {

// Looked up by the row's Type at every spawn: hashed, and found by a view of the name.
struct NameHash {
    using is_transparent = void;
    // Stored strings and looked-up views both reach this hash as a view, so equal text gives equal
    // hashes and a lookup builds no temporary string.
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

using ClassTable = std::unordered_map<std::string, BuffClassRegistry::Factory, NameHash, std::equal_to<>>;

// Built on first use, because effect classes register at start-up, when a namespace-level table
// here might not be constructed yet.
ClassTable& Classes() {
    static ClassTable classes;
    return classes;
}

}  // namespace

// ---- the registry of effect classes

void BuffClassRegistry::Register(std::string name, Factory factory) {
    // A second registration under the same name replaces the first factory.
    Classes()[std::move(name)] = std::move(factory);
}

void BuffClassRegistry::Unregister(std::string_view name) {
    // Found first and erased by iterator, since erasing by a string_view key only came with C++23.
    if (const auto it = Classes().find(name); it != Classes().end()) Classes().erase(it);
}

bool BuffClassRegistry::IsRegistered(std::string_view name) {
    return Classes().contains(name);
}

std::shared_ptr<Buff> BuffClassRegistry::Create(std::string_view name) {
    const auto it = Classes().find(name);
    // An empty std::function counts as no class; calling it would throw std::bad_function_call.
    if (it == Classes().end() || !it->second) return nullptr;
    return it->second();
}

void BuffClassRegistry::Clear() {
    Classes().clear();
}

// ---- the factory

std::map<std::int32_t, std::deque<std::shared_ptr<Buff>>>& BuffFactory::mBuffCacheMaping() {
    static std::map<std::int32_t, std::deque<std::shared_ptr<Buff>>> table;
    return table;
}

void BuffFactory::Awake() {
    RW_PATCH(BuffFactory, Awake);
    if (BuffFactory* previous = instance()) previous->ClearMemory();
    s_instance = engine::MakeRef(this);
}

void BuffFactory::OnClearMemory() {
    RW_PATCH(BuffFactory, OnClearMemory);
    AbsComMono::OnClearMemory();
    ClearTable();
}

void BuffFactory::ClearTable() {
    RW_PATCH_STATIC(BuffFactory, ClearTable);
    // Swap first: a buff's destructor must not find the table half cleared.
    std::map<std::int32_t, std::deque<std::shared_ptr<Buff>>> old;
    // The old buffs die when the local leaves scope. One that a destructor files meanwhile lands
    // in the live table and stays there.
    old.swap(mBuffCacheMaping());
}

std::shared_ptr<Buff> BuffFactory::SpawnBuff(std::int32_t buffId, ICaster* buffCaster,
                                             const TDSkillForm* Form, const TDSkillCenter* CenterPoint,
                                             bool _isSpyState) {
    RW_PATCH_STATIC(BuffFactory, SpawnBuff, buffId, buffCaster, Form, CenterPoint, _isSpyState);
    return Spawn(buffId, buffCaster, Form, CenterPoint, _isSpyState);
}

std::shared_ptr<Buff> BuffFactory::Spawn(std::int32_t buffId, ICaster* buffCaster, const TDSkillForm* Form,
                                         const TDSkillCenter* CenterPoint, bool _isSpyState) {
    if (buffId <= 0) return nullptr;
    const ::buff* row = DataManager::Instance().GetBuffById(buffId);
    if (!row) return nullptr;
    std::shared_ptr<Buff> buff;
    auto& table = mBuffCacheMaping();
    if (const auto it = table.find(row->Id); it != table.end() && !it->second.empty()) {
        // The front is the buff filed longest ago. Moving it out leaves a null pointer that
        // pop_front then removes; the emptied deque stays in the table, hence the empty() test
        // above.
        buff = std::move(it->second.front());
        it->second.pop_front();
        buff->SetFiled(false);
    } else {
        buff = BuffClassRegistry::Create(row->Type);
    }
    if (!buff) return nullptr;
    // Runs for new and reused buffs alike, so a reused one is bound to the row, caster, form and
    // centre of this spawn.
    buff->Init(row, buffCaster, Form, CenterPoint, _isSpyState);
    return buff;
}

void BuffFactory::Aim(Buff& buff, ICharacter& unit, const engine::Vector3* position) {
    const engine::Vector3 own = unit.Position();
    engine::Vector3 at = own;
    engine::Vector3 forward = unit.Forward();
    engine::Vector3 right = unit.Right();
    ICharacter* aimed = unit.CurTargetCharacter();
    // With a target, forward is the unit vector towards it: unit at (0,0,0) and target at (0,0,10)
    // give (0,0,1). Right is that vector turned 90 degrees about the y axis. Without a target the
    // unit's own position and axes serve.
    if (aimed) {
        at = aimed->Position();
        forward = (at - own).Normalized();
        right = engine::Quaternion::Euler(0.0f, 90.0f, 0.0f) * forward;
    }
    // A given position moves only the centre of the search; forward and right still follow the
    // target or the unit.
    buff.SetRangeTargets(aimed, position ? *position : at, forward, right, unit.IsHangUpMode());
}

std::shared_ptr<Buff> BuffFactory::SpawnBuffByCharacter(const ::skill* _skillData, std::int32_t _buffId,
                                                        ICharacter* _curCharacter) {
    RW_PATCH_STATIC_OVERLOAD(BuffFactory, SpawnBuffByCharacter, 0, _skillData, _buffId, _curCharacter);
    std::shared_ptr<Buff> buff = Spawn(_buffId, _curCharacter, _skillData ? _skillData->Form.get() : nullptr,
                                       _skillData ? _skillData->CenterPoint.get() : nullptr, false);
    // Without a unit there is nothing to aim around, so the buff comes back bound but with no
    // targets chosen here.
    if (!buff || !_curCharacter) return buff;
    Aim(*buff, *_curCharacter, nullptr);
    return buff;
}

std::shared_ptr<Buff> BuffFactory::SpawnBuffByCharacter(std::int32_t _skillId, std::int32_t _buffId,
                                                        ICharacter* _curCharacter) {
    RW_PATCH_STATIC_OVERLOAD(BuffFactory, SpawnBuffByCharacter, 1, _skillId, _buffId, _curCharacter);
    return SpawnBuffByCharacter(DataManager::Instance().GetSkillById(_skillId), _buffId, _curCharacter);
}

std::shared_ptr<Buff> BuffFactory::SpawnBuffBySpecificPosition(const ::skill* _skillData,
                                                               std::int32_t _buffId, float skillHitDamagePer,
                                                               ICharacter* _curCharacter,
                                                               engine::Vector3 _specificPosition) {
    RW_PATCH_STATIC(BuffFactory, SpawnBuffBySpecificPosition, _skillData, _buffId, skillHitDamagePer,
                    _curCharacter, _specificPosition);
    std::shared_ptr<Buff> buff = Spawn(_buffId, _curCharacter, _skillData ? _skillData->Form.get() : nullptr,
                                       _skillData ? _skillData->CenterPoint.get() : nullptr, false);
    if (!buff) return nullptr;
    if (_curCharacter) Aim(*buff, *_curCharacter, &_specificPosition);
    // Set even when there is no unit and Aim was skipped.
    buff->SetSkillHitDamagePer(skillHitDamagePer);
    return buff;
}

void BuffFactory::RecycleBuff(std::shared_ptr<Buff> _buff) {
    RW_PATCH_STATIC(BuffFactory, RecycleBuff, _buff);
    if (!_buff) return;
    // Marked before the push, after which _buff no longer holds the object.
    _buff->SetFiled(true);
    mBuffCacheMaping()[_buff->GetBuffId()].push_back(std::move(_buff));
}

std::size_t BuffFactory::FiledCount(std::int32_t buffId) {
    const auto& table = mBuffCacheMaping();
    // Uses find because operator[] would add an empty entry for an id that was merely asked about.
    const auto it = table.find(buffId);
    return it == table.end() ? 0 : it->second.size();
}

void BuffFactory::InstantiateObj(const std::string& modelName, const std::string& variant,
                                 InstantiateCallback _callback) {
    RW_PATCH_STATIC(BuffFactory, InstantiateObj, modelName, variant, _callback);
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) {
        // No pool in this scene: the wait still ends.
        if (_callback) _callback(nullptr);
        return;
    }
    // The callback keeps its own copy of modelName, since the caller's reference may be gone when
    // the pool answers. The object is recorded under its model before the effect class receives
    // it.
    pool->Pop(modelName, variant,
              engine::Unowned([modelName, callback = std::move(_callback)](engine::GameObject* go) {
                  RecordedModel::RecordPooled(go, modelName);
                  if (callback) callback(go);
              }),
              ReLoadClassify::TemporaryCache, eResCachePolicy::SceneCache);
}
