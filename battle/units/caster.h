#pragma once
// The casters that are engine components rather than light behaviours (fight items, siege
// machines, team-skill casters, the tornado, the weather spawner, traps): the caster contract with
// the rules of FakeCaster, woken and destroyed by the engine. Position, directions and rotation
// are those of the component's own transform; there is no fighter grid. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "battle/units/caster_ref.h"
#include "battle/units/i_caster.h"
#include "battle/units/i_character.h"
#include "platform/math/quaternion.h"
#include "util/abs_com_mono.h"
#include "util/observer_dictionary.h"

class Caster : public AbsComMono,
               public virtual ICaster,
               public virtual ICameraTarget,
               public virtual IFastQuadTree {
public:
    Caster();
    // A copy (Instantiate) keeps the settings, not the owners, values or wake state.
    Caster(const Caster& other);
    ~Caster() override;

    // --- the caster contract
    bool BDead() override;
    engine::GameObject* GameObject() override;
    engine::Transform* Transform() override;
    engine::Vector3 Position() override;
    void SetPosition(engine::Vector3 value) override;
    engine::Vector3 Forward() override;
    void SetForward(engine::Vector3 value) override;
    engine::Vector3 Up() override;
    void SetUp(engine::Vector3 value) override;
    engine::Vector3 Right() override;
    void SetRight(engine::Vector3 value) override;
    engine::Quaternion Rotation();
    void SetRotation(engine::Quaternion value);
    // The contract's name (the object's); the component's own const form stays visible.
    using AbsComMono::Name;
    std::string Name() override;
    ObserverDictionary& DictAttrsData() override { return dictAttrsData; }
    bool IsHangUpMode() override { return bHangUpMode; }
    // Stores the mode and reclassifies for the quad trees.
    void SetIsHangUpMode(bool value);
    engine::Animator* Animator() override;
    bool IsForceOneCrit() override { return isForceOneCrit; }
    void SetIsForceOneCrit(bool value) override { isForceOneCrit = value; }
    ICaster* SecondOwner() override { return m_SecondOwner.Get(); }
    void SetSecondOwner(ICaster* value) { m_SecondOwner = LiveRef<ICaster>(value); }
    ICharacter* Owner() override { return m_Owner.Get(); }
    void SetOwner(ICharacter* value) { m_Owner = LiveRef<ICharacter>(value); }
    CasterType MCasterType() override;
    bool BCentrePointByChildModel() override { return bCentrePointByChildModel; }
    void SetBCentrePointByChildModel(bool value) override { bCentrePointByChildModel = value; }
    std::int32_t GetCharacterKind() override;
    float GetAtk() override;
    bool IsHuangUpMode() override;
    float GetRealHarm(float harmFactor, ICharacter* enemyCript, bool& bCrit, bool& doubleCrit) override;

    // --- the quad-tree node
    engine::Vector3 GameObjectPosition() override { return Position(); }
    ICaster* OwnerCaster() override { return this; }
    enFastQuadTreeClassify TreeClassify() override { return treeClassify; }
    std::int32_t OwnerUnit() override;

    // The wake steps: once until the next destroy.
    void OnAwakeByCache();
    void OnSetTreeClassify();
    // Into the caster cache again, then OnAddFastCache.
    void OnRunFastCache();
    // OnRunFastCache, then OnClear.
    void Clear();
    // Into the tree of its class (out of it when dead); a single attempt.
    void OnInsertFastQuadTree();
    void OnDestroyFastQuadTree();
    // One of the skill's crit sounds, at random (the first name of the column is never played).
    virtual void PlayCritSound(std::int32_t skillId);
    // For a component caster that is also a fighter: as FakeCaster's, without a replay event.
    virtual void SetAnimatorSpeed(float speed);
    virtual void SetAgentSpeed(float speed);
    void SetAgentStop(bool isStop);
    virtual void SetAgentEnabled(bool enabled);

    bool bCentrePointByChildModel = false;
    LiveRef<ICharacter> m_Owner;
    LiveRef<ICaster> m_SecondOwner;
    ObserverDictionary dictAttrsData;
    bool bDead = false;
    bool isForceOneCrit = false;
    bool bHangUpMode = false;
    bool mIsAwake = false;
    std::int32_t gameObjectId = 0;
    enFastQuadTreeClassify treeClassify = enFastQuadTreeClassify::Battle;
    // Apart from FakeCaster's: the component casters' own crit sounds.
    static std::unordered_map<std::int32_t, std::vector<std::string>> mCritMusicMaping;

    // The engine's wake and destroy.
    void Awake() override;
    void OnDestroy() override;

protected:
    void OnToggleIgnoreTimeScale(bool isIgnoreTimeScale) override;
    // The made-up attributes of a scene hazard that attacks: the attack given, no defence, speed,
    // criticals or evasion, a sure hit, full harm and an HP no blow ends.
    void SetHazardAttrs(float attack);

    virtual void OnAwake() {}
    // Drops the owners and clears the attribute values.
    virtual void OnDestroyClearCache();
    virtual void OnAddFastCache() {}
    virtual void OnAfterDestroy() {}
    virtual void OnDestroyFastCaster() {}
    virtual void OnClear() {}

private:
    void OnBeginDestroy();
};
