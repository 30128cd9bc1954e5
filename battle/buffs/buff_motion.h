#pragma once
// Buffs that move a unit by hand, one step per physics step: the knock-back (Repel), the lift
// (Upspring), the sink (Subsidence), the pull towards the caster (Drag), the thorns ground that
// slows and bleeds (Bramble), the dash beside the target (Flash1) and the blink behind or before
// it (Flash2). Their handlers are operations of the target's BuffManager
// (buff_motion_handlers.cpp, buff_drag_handlers.cpp).

#include <cstdint>
#include <vector>

#include "battle/buffs/buff.h"
#include "config/table_data_parse_mgr.h"

// The knock-back's direction: along the caster's forward, or horizontally away from the caster.
struct RepelDirectionTypeEnum {
    static constexpr std::int32_t CasterForward = 1;
    static constexpr std::int32_t CasterToTarget = 2;
};

class Repel : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        float RepelDistance = 0.0f;
        float speed = 0.0f;
        float acceleration = 0.0f;
        std::int32_t directionControl = 0;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

class Upspring : public Buff {
public:
    void OnApplyBuff(std::int32_t skillId) override;
};

class Subsidence : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        float subsidenceSpeed = 0.0f;
        float maxSubsidenceDistance = 0.0f;  // a world height, not a depth
        float upSpeed = 0.0f;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

// One model displacement of a drag: sideways and upwards per unit of the random factor, the
// factor's bound and the spin in degrees per second.
struct DragParameter {
    float Radius = 0.0f;
    float HigHt = 0.0f;
    float Ratio = 0.0f;
    float Speed = 0.0f;
};

class Drag : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        float speed = 0.0f;
        float minDistance = 0.0f;
        float maxDistance = 0.0f;
        bool isFloorReal = false;  // any Attr4 text: the pull follows the caster
        std::vector<DragParameter> _radiusHight;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

class Bramble : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        float downAnimationFactor = 0.0f;
        float downSpeedFactor = 0.0f;
        float damageHpFactor = 0.0f;
        float damageInterval = 0.0f;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

class Flash1 : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        float speed = 0.0f;
        bool forwarOrBack = false;  // Attr2 exactly "1": behind the target
        std::int32_t duration_effect = 0;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

class Flash2 : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        float buffRecoverTime = 0.0f;
        bool forwarOrBack = false;
        std::int32_t afterEffectId = 0;
    };
    void OnApplyBuff(std::int32_t skillId) override;
};

namespace BuffMotion {
// The planned time of a push over `distance` from `speed` at `acceleration`: distance / speed at
// no acceleration, until the speed is 0 when a deceleration cannot cover the distance; never NaN.
float RepelTime(float distance, float speed, float acceleration);

// How many pushes, lifts and pulls took effect in this process (the result line's counts).
struct Counts {
    std::int64_t pushes = 0;
    std::int64_t lifts = 0;
    std::int64_t drags = 0;
};
Counts& MotionCounts();
}  // namespace BuffMotion

// Registers the classes above with BuffClassRegistry under their Type names.
void RegisterMotionBuffs();
// Their Type names (for the registry's reset).
const std::vector<const char*>& MotionBuffNames();
