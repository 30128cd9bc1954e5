#pragma once
// The base of the casters that are light behaviours (fighters and projectiles): it registers the
// caster in the caster cache by scene object, classifies it for the target quad trees, keeps its
// owners, forced-crit flag and attribute values, plays a skill's crit sound and drives the
// animator, instanced animation and navigation agent of its model. Main thread only.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/units/caster_ref.h"
#include "battle/units/fake_behaviour.h"
#include "battle/units/i_caster.h"
#include "battle/units/i_character.h"
#include "util/observer_dictionary.h"

class soldier_culture;
class ScriptBinder;

class FakeCaster : public FakeBehaviour,
                   public virtual ICaster,
                   public virtual ICameraTarget,
                   public virtual IFastQuadTree {
public:
    FakeCaster();
    ~FakeCaster() override;

    static void BindScript(ScriptBinder& b);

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
    virtual std::int32_t GameObjectId();

    LifeFlag GetLifeFlag() override;

    // The wake steps: once until the next destroy.
    void OnAwakeByCache();
    void OnRunFastCache();
    // OnRunFastCache, then OnClear (a unit just made or taken from the pool).
    void Clear();
    // Into the tree of its class (out of it when dead); one retry when the tree fails.
    void OnInsertFastQuadTree();
    void OnDestroyFastQuadTree();
    // One of the skill's crit sounds, at random (the first name of the column is never played).
    virtual void PlayCritSound(std::int32_t skillId);
    // Fighters only: pauses or resumes the instanced animation, sets the animator speed and
    // records it for replays.
    virtual void SetAnimatorSpeed(float speed);
    virtual void SetAgentSpeed(float speed);
    void SetAgentStop(bool isStop);
    virtual void SetAgentEnabled(bool enabled);
    // The five-element attack and defence values of the soldier culture's highProperty.
    void initSolderFiveElemnetAttr(const soldier_culture* tbSoldierCulture);
    // The skill's exclusive-equipment factor for a hero general that has the skill, else 1.
    float ExclusiveEquipDamage(ICharacter* chareater, std::int32_t skillId);

    // The crit sound names of a CritMusic column: the entries after the first (none for one).
    static std::vector<std::string> CritMusicNames(std::string_view column);

    bool bDead = false;
    bool isForceOneCrit = false;
    LiveRef<ICaster> m_SecondOwner;
    LiveRef<ICharacter> m_Owner;
    bool bCentrePointByChildModel = false;
    ObserverDictionary dictAttrsData;
    bool bHangUpMode = false;
    bool mIsAwake = false;
    std::int32_t gameObjectId = 0;
    enFastQuadTreeClassify treeClassify = enFastQuadTreeClassify::Battle;
    static std::unordered_map<std::int32_t, std::vector<std::string>> mCritMusicMaping;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnToggleIgnoreTimeScale(bool isIgnoreTimeScale) override;

    virtual void OnAwake() {}
    virtual void OnDestroyClearCache();
    virtual void OnAddFastCache() {}
    virtual void OnAfterDestroy() {}
    virtual void OnDestroyFastCaster() {}
    virtual void OnClear() {}

private:
    void OnSetTreeClassify();
    void OnBeginDestroy();
    void QuadTreeStep();
};
