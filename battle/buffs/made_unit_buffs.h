#pragma once
// The buffs that make units or change what fights: the model scale, the transformation into
// another hero and its prolongation, the weather switch, copies of the caster and of other
// generals, revives and extra lives, summons, the death states, and the attack machines' buff
// (attack_machine.h). None runs the common apply loop except Relive1. Units they make are
// completed later, on the main thread, from the values captured at the request (made_units.h).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/buffs/buff.h"
#include "battle/buffs/made_units.h"
#include "config/table_data_parse_mgr.h"
#include "platform/math/vector3.h"
#include "util/attr_enum.h"

class ICharacter;

class ModelScale : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        float toScale = 1.0f;
        float toDuration = 0.0f;
        float stayDuration = 0.0f;
        float backDuration = 0.0f;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

class Deformers : public Buff {
public:
    struct AttrFactor {
        AttrEnum attrName{};
        float attrFactor = 1.0f;
    };
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        std::int32_t configId = 0;
        float summonTime = 0.0f;
        std::vector<std::pair<std::int32_t, std::int32_t>> skills;  // skill id, level; in text order
        std::string DeformersEffectIds;
        std::vector<AttrFactor> attr_factors;
    };
    void OnApplyBuff(std::int32_t skillId) override;
    static bool IsPvpType();
};

class DeformersDelay : public Buff {
public:
    void OnApplyBuff(std::int32_t skillId) override;
};

class ChangeWeather : public Buff {
public:
    void OnApplyBuff(std::int32_t skillId) override;
};

// Attributes scaled on a made unit: (attribute, factor) in text order.
using MadeAttrFactors = std::vector<std::pair<AttrEnum, float>>;

class Clone : public Buff {
public:
    enum class enCloneMoveType : std::int32_t { Nomal = 0, Run = 1 };
    enum class enCloneEffectType : std::int32_t { Born = 0, Die = 1 };
    struct ClonePoint {
        explicit ClonePoint(const std::vector<std::string>& positonRule);
        ActionCenterType enVal = ActionCenterType::None;
        float offsetAngle = 0.0f;
        float offsetRange = 0.0f;
        ActionForwardType enAftVal = ActionForwardType::None;
        std::string MoveType;
        enCloneMoveType enMoveType = enCloneMoveType::Nomal;
        float MoveType_Time = 0.0f;
        std::string MoveType_PlayAnimaiton;
    };
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        std::vector<ClonePoint> points;
        MadeAttrFactors attrsData;
        std::vector<std::int32_t> skillStr;
        float clonedTime = 0.0f;
        std::vector<std::vector<std::int32_t>> effect;
        std::string modelName;
        std::int32_t charactype = -1;
        std::int32_t upperLimit = 99999;
    };
    void OnApplyBuff(std::int32_t skillId) override;
    void CloneEntity(ICharacter* mCharacter, std::shared_ptr<const Parse> p, const std::string& modelName,
                     ActionForwardType enAftVal, const std::string& movetype_playanimaiton,
                     float MoveType_Time, enCloneMoveType enMoveType, engine::Vector3 clonePostion,
                     engine::Vector3 centerPostion, std::int32_t level,
                     std::shared_ptr<HeroSkinCollection> heroskins);
    static void StatisticsLive(const std::string& name, bool bHero);
    static std::int32_t GetStatisticsLive(const std::string& name, bool bHero);
};

class CloneCharacter : public Buff {
public:
    enum class ClontTargetType : std::int32_t { Target = 0, Self = 1 };
    struct CloneParameter {
        ActionCenterType CenterType = ActionCenterType::None;
        float OffsetAngle = 0.0f;
        float OffsetRange = 0.0f;
        ActionForwardType ForwardType = ActionForwardType::None;
        float ClonedTime = 0.0f;
        std::int32_t CharacType = 0;
    };
    struct enCloneEffect {
        std::int32_t type = 0;
        std::int32_t effectId = 0;
    };
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        std::vector<CloneParameter> mCloneParameters;  // the last entry of the text first
        ClontTargetType mClontTargetType = ClontTargetType::Self;
        std::int32_t mDisabledType = -1;
        std::vector<std::int32_t> mDisabledCharacterId;
        MadeAttrFactors attrFactors;
        std::vector<enCloneEffect> enCloneEffects;
    };
    void OnApplyBuff(std::int32_t skillId) override;
    void CloneEntity(ICharacter* _character, ICharacter* _curTargetCharacter,
                     const CloneParameter& _cloneParameter, const MadeAttrFactors& attrFactors,
                     const std::vector<enCloneEffect>& effects);
    static void GetPosition(ICharacter* _character, ICharacter* _curTargetCharacter,
                            const CloneParameter& _cloneParameter, engine::Vector3& clonePostion,
                            engine::Vector3& centerPostion);
    static engine::Vector3 GetForward(ICharacter* _character, ActionForwardType forwardType,
                                      engine::Vector3 clonePostion, engine::Vector3 centerPostion);
};

class Relive : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        std::int32_t _count = 1;
        float _ratio = 0.0f;
        std::int32_t _newBuffId = 0;
    };
    void OnApplyBuff(std::int32_t skillId) override;
    void ReliveHero(ICharacter* _character, std::int32_t _skillId, const Parse& p,
                    const std::vector<std::int32_t>& _deadKeys);
    void ReliveEnmey(ICharacter* _character, std::int32_t _skillId, const Parse& p,
                     const std::vector<std::int32_t>& _deadKeys);
    std::int32_t ReviveHero(std::int32_t _soltId, bool _isResetSkill, float _ratioHp);
    void ReviveEnemey(std::int32_t _modelId, bool _isResetSkill, float _ratioHp);
    // The positions of the keys revived: all in order when count covers them, else count
    // distinct positions drawn from the battle's generator, in the order drawn.
    static std::vector<std::size_t> Choose(std::int32_t count, std::size_t keys);
    // The dead keys a caster of that side may revive (slot ids, or enemy model ids).
    static std::vector<std::int32_t> DeadKeys(bool hero);
};

class Relive1 : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        float rebornHpFactor = 0.0f;
        std::string rebornEffectIds;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

class Summon : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        struct ClonePoint {
            explicit ClonePoint(const std::vector<std::string>& positonRule);
            ActionCenterType enActVal = ActionCenterType::None;
            float offsetAngle = 0.0f;
            float offsetRange = 0.0f;
            ActionForwardType enAftVal = ActionForwardType::None;
        };
        void Init(const ::buff& row) override;
        std::vector<ClonePoint> points;
        std::int32_t heroId = 0;
        float summonTime = 0.0f;
        std::int32_t summonsEffectId = 0;
        bool needChangeAtr = false;
        bool needAddOldAttr = false;
        float newMaxHp = 0.0f;
        float newAtk = 0.0f;
        float newDef = 0.0f;
    };
    void OnApplyBuff(std::int32_t skillId) override;
    void OnSetSummon(ICharacter* summonCharacter, engine::Vector3 summonPostion, ActionForwardType enAftVal,
                     ICharacter* mCharacter, engine::Vector3 centerPostion, engine::Vector3 senderPos,
                     bool needChangeAtr, float newAtk, float newDef, float newMaxHp, bool needAddOldAttr,
                     std::int32_t summonsEffectId);
};

class InheritSummon : public Buff {
public:
    enum class InitAttributeType : std::int32_t { Default = 0, Replace = 1, ReplaceByCurrent = 2 };
    struct SummonData {
        std::int32_t ConfigId = 0;
        ActionCenterType BornTranType = ActionCenterType::None;
        float OffsetAngle = 0.0f;
        float OffsetRange = 0.0f;
        ActionForwardType ForwardType = ActionForwardType::None;
        float SummonTime = 0.0f;
        std::int32_t SummonsEffectId = 0;
        float PlayAnimTime = 0.0f;
        std::string PlayAnimName;
    };
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        InitAttributeType mInitAttributeType = InitAttributeType::Default;
        MadeAttrFactors mAttrChangeRatio;
        std::vector<SummonData> mSummonDatas;  // the last entry of the text first
    };
    void OnApplyBuff(std::int32_t skillId) override;
    static engine::Vector3 GetPosition(ICaster* _character, ICharacter* _targetCharacter,
                                       ActionCenterType _type, float _offsetRange, float _offsetAngle);
    static void RefreshAttribute(ICharacter* _character, ICharacter* _summonCharacter,
                                 InitAttributeType _type, const MadeAttrFactors& _attrChangeRatio);
};

class CharacterDieState : public Buff {
public:
    enum class TeamType : std::int32_t { IsFriend = 0, HostileForces = 1, All = 2 };
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        std::int32_t mMaxCount = 0;
        std::vector<std::int32_t> mBuffIdLists;
        TeamType mCurTeamType = TeamType::IsFriend;
    };
    void OnApplyBuff(std::int32_t skillId) override;
    void CreateEffect(ICharacter* _curCharacter, std::int32_t _effectId, engine::Vector3 _vecPos);
    void UserBuff(ICharacter* _curCharacter, std::int32_t _skillId, std::int32_t _buffid,
                  engine::Vector3 _position);
};

class CharacterGotoDie : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        std::int32_t mMaxCount = 0;
        bool IsGotoDie = false;
        bool isSkillRevive = false;
        bool isRemoveGod = false;
        bool isBroadcast = false;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

namespace MadeUnitRules {
// Both attribute-factor forms: `&`-list of "name|factor" pairs (name an AttrEnum name or its
// decimal value). firstWins: a name given twice keeps its first pair.
MadeAttrFactors ParseAttrFactors(const std::string& text, bool firstWins);
AttrEnum ParseAttr(std::string_view name);
// Copies the source's initial attributes to the unit (initial and current), then sets each listed
// attribute to factor x the source's value (initial or current table), then ResetHp.
void CopyAttributes(ICharacter& unit, ICharacter& source, const MadeAttrFactors& factors, bool fromCurrent);
}  // namespace MadeUnitRules

// Registers the classes above and Attacker with BuffClassRegistry under their Type names.
void RegisterMadeUnitBuffs();
// The names RegisterMadeUnitBuffs registers.
const std::vector<const char*>& MadeUnitBuffNames();
