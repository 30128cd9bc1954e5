#pragma once
// The aiming and warning marks of the action mode on the ground: the own role's aim indicator
// (range disk, impact marker, skill icon), a line stretched from a followed object to a point,
// the sized path indicator of a sprint warning, and the countdown number on a warning effect.
// Lengths in scene units; positions and scales local unless said otherwise. Main thread.

#include <memory>
#include <string>

#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"

class ScriptBinder;
namespace engine {
class GameObject;
class Material;
class Sprite;
class TextMesh;
class Transform;
}  // namespace engine

class SkillInstructMgr : public AbsComMono {
public:
    static constexpr float kAreaScale = 1.2195122f;  // 1 / 0.82: the disk's art is 82% of its size

    void ShowSkillArea(float distance, float hurtArea, engine::Vector3 dircect, const engine::Sprite* icon);
    void SetSkillArea(engine::Vector3 dircect);
    void HideSkillArea();

    engine::Ref<engine::GameObject> SkillArea;
    engine::Ref<engine::GameObject> SkillPos;
    engine::Ref<engine::GameObject> SkillIcon;
    std::shared_ptr<engine::Material> IconMaterial;
    bool IsShowing = false;
    bool isOldSkillCancel = false;
    engine::Vector3 dircect{};
    float Far = 0.0f;

    void Awake() override;
    void Update() override;
};

class SkillLine : public AbsComMono {
public:
    void SetFollow(engine::Transform* follow, engine::Vector3 targetPos);
    void SetSize(float length);

    float originalSize = 2.25f;
    engine::Vector3 originalScale{};
    engine::Vector3 originalOffest{};
    engine::Ref<engine::Transform> follow;
    engine::Vector3 targetPos{};

    void Awake() override;
    void Update() override;
};

// The parts are set on the effect's template; one left unset is taken, when the component wakes,
// from the children named "Body" and "Head" and the first text mesh below the object.
class InstructForwardSize : public AbsComMono {
public:
    void Awake() override;
    void SetSize(float length, float width);

    engine::Ref<engine::Transform> body;
    engine::Ref<engine::Transform> head;
    engine::Ref<engine::TextMesh> Txt_Warnning;
};

// The text mesh is set on the effect's template; left unset, it is the first one below the object.
class WarnCooldown : public AbsComMono {
public:
    void Awake() override;
    void SetText(const std::string& time);

    engine::Ref<engine::TextMesh> Txt_Warnning;
};
