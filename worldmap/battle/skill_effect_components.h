#pragma once
// Components on the templates the skill handles show: the flying shell of a curve skill, the
// named launch points of a unit model, the fitting of a borrowed 3D effect to the world map, and
// the two images of a portrait banner.

#include <map>
#include <string>
#include <vector>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"
#include "platform/ui/graphic.h"

// A shell thrown on a parabola from StartPosition to EndPosition in finishTime seconds.
class SkillCurveEffect : public engine::MonoBehaviour {
public:
    SkillCurveEffect() = default;
    SkillCurveEffect(const SkillCurveEffect& other) = default;

    void SetPosition(engine::Vector3 StartPosition_, engine::Vector3 EndPosition_, float finishTime_);
    // Launch velocity from the two points and the flight time; placed at the start and one step
    // flown at once.
    void SetThrowData();
    // One flight step of dt seconds (the frame's step uses the frame time).
    void Step(float dt);
    void Update() override;

    engine::Vector3 StartPosition{};
    engine::Vector3 EndPosition{};
    float g = -7.5f;
    engine::Vector3 speed{};
    engine::Vector3 Gravity{};
    engine::Vector3 currentAngle{};
    float dTime = 0.0f;
    float finishTime = 0.3f;
};

// Named points of a unit model (parallel lists); the first of equal names wins, and lists of
// unequal length give no points.
class SkillCurvePoint : public engine::MonoBehaviour {
public:
    SkillCurvePoint() = default;
    SkillCurvePoint(const SkillCurvePoint& other)
        : engine::MonoBehaviour(other), trans(other.trans), posNames(other.posNames) {}

    void Awake() override;
    bool GetPoint(const std::string& name_, engine::Transform*& val) const;

    std::vector<engine::Ref<engine::Transform>> trans;
    std::vector<std::string> posNames;

private:
    std::map<std::string, engine::Ref<engine::Transform>> _points;
};

// Fits a 3D effect made for the battle scene to the world map, once per instance.
class WorldMapBorrowEffect : public engine::MonoBehaviour {
public:
    // The layer on the whole hierarchy; locally scaled particle systems grow by size; the root
    // takes size on every axis.
    void Init(int layer, float size);
};

class UISkillEffcetSubstitute : public engine::MonoBehaviour {
public:
    UISkillEffcetSubstitute() = default;
    UISkillEffcetSubstitute(const UISkillEffcetSubstitute& other) = default;
    engine::Image* Icon() const { return icon.Get(); }
    engine::Image* Text() const { return text.Get(); }

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> text;
};
