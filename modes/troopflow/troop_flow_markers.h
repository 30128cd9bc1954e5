#pragma once
// Small components of the troop-flow scenes that the battle flow does not drive: the entrance
// effect switch the scripts call, the born-point markers of the attacking and the defending side,
// and a map of slot cells with a two-state look. They hold the scene's references and values for
// the scenes and the scripts. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "modes/troopflow/troop_flow_records.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"

class ScriptBinder;

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
}  // namespace engine

// The three entrance effect stages; ShowAnim(1..3) turns one on and the other two off.
class TroopFlowEnterAnim : public engine::MonoBehaviour {
public:
    static void BindScript(ScriptBinder& b);

    // 1, 2 or 3 shows that stage alone; any other number changes nothing. Unset effects are
    // skipped.
    void ShowAnim(std::int32_t idx);

    engine::Ref<engine::GameObject> effect1;
    engine::Ref<engine::GameObject> effect2;
    engine::Ref<engine::GameObject> effect3;
};

// The born point of one side.
// Not a scene component: the base of the two sides' born points.
class AbsTroopFlowBorn : public AbsComMono {
public:
    ~AbsTroopFlowBorn() override = 0;

    engine::Vector3 bornCenterPoint() const { return m_bornCenterPoint; }
    void bornCenterPoint(engine::Vector3 value) { m_bornCenterPoint = value; }
    void SetBornCenterPoint(engine::Vector3 _bornCenterPoint);

private:
    engine::Vector3 m_bornCenterPoint{};
};

class TroopFlowAttackerBorn : public AbsTroopFlowBorn {};
class TroopFlowDefenseBorn : public AbsTroopFlowBorn {};

// One cell of the slot map: its state shown as the style Plus (on) or Empty (off).
class TroopFlowSlotMap : public engine::MonoBehaviour {
public:
    virtual void OnAwake() {}
    // The material of that style, when the renderer and such a material exist.
    void SetSlotStyle(enTroopFlowSlotStyle _style);
    void SetStatus(bool _status);
    bool getStatus() const { return status; }
    std::int32_t index() const { return m_index; }
    void index(std::int32_t value) { m_index = value; }

    engine::Ref<engine::MeshRenderer> mMeshRenderer;
    bool status = false;
    engine::Vector2 size{10.0f, 10.0f};
    // One material per enTroopFlowSlotStyle value, the scene's.
    std::vector<std::shared_ptr<engine::Material>> mSlotStyles;

protected:
    void Awake() override;

private:
    std::int32_t m_index = 0;
};

// The cell map, row by row; started, it gains 15 rows of 10 cells of its own (on no object).
class TroopFlowMap : public engine::MonoBehaviour {
public:
    static constexpr std::size_t kRows = 15;
    static constexpr std::size_t kCells = 10;

    std::vector<std::vector<std::shared_ptr<TroopFlowSlotMap>>> mSlotMap;

protected:
    void Start() override;
};
