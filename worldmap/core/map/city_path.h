#pragma once
// The line object of one march line: a textured quad along its local z, stretched from its start
// to its end, its texture tiled by length and size and scrolled at its speed ("_MainTex_ST"), and
// tinted by the line's colour class ("_TintColor"), both through one property block shared by
// every line. While active it follows its moving ends every frame. Main thread only.

#include <cstdint>
#include <vector>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"

namespace engine {
class MaterialPropertyBlock;
class Renderer;
}  // namespace engine

enum class CityPathColorType : std::int32_t { Oneself = 0, Ally = 1, Enemy = 2 };

// A line end that moves (a marching army). A line keeps its ends through their tokens
// (engine::Watched): an end that is freed or handed out again is no end any more.
class ICityPathPosTarget {
public:
    virtual ~ICityPathPosTarget() = default;
    virtual const engine::LifeToken& Life() const = 0;
    virtual engine::Vector3 PathPosition() const = 0;
    virtual std::int64_t TragetLegionIndex() const = 0;
    virtual std::int64_t TragetRoleId() const = 0;
};

class CityPath : public engine::MonoBehaviour {
public:
    // Fields in declaration order. The two ends are held by their owners (the map battles); the
    // line reads an end only while it lives.
    engine::Ref<engine::Renderer> meshRenderer;
    float mSpeed = 2.0f;
    float mSize = 1.0f;
    float mZoomType = 0.0f;
    engine::Vector3 localScale{};
    engine::Watched<ICityPathPosTarget> startEntity;
    engine::Watched<ICityPathPosTarget> endEntity;
    engine::Vector3 mEntPos{};
    engine::Vector3 startPos{};
    std::vector<engine::Color> color;  // one tint per colour class (the template's)
    CityPathColorType cityPathColorType = CityPathColorType::Oneself;
    static int _TintColor();
    static int _MainTex_ST();
    static engine::MaterialPropertyBlock& materialPropertyBlock();
    float addtime = 0.0f;

    void Awake() override;
    void Update() override;

    void SetPointPath(engine::Vector3 startPos, engine::Vector3 entPos, float Speed);
    void SetEndPath(ICityPathPosTarget* entity, engine::Vector3 entPos, float Speed,
                    CityPathColorType colorType);
    void SetTargetPath(ICityPathPosTarget* startEntity, ICityPathPosTarget* endEntity, float Speed,
                       CityPathColorType colorType);
    void SetPostion(engine::Vector3 startPos, engine::Vector3 entPos);
    static engine::Vector3 GetDirectAngle(engine::Vector3 direct);
    void Resize(float delta);
    void Reset();
    void OnChangeCameraZoom(bool state);

    // The component type and its template field "color" (an array of [r, g, b, a]).
    static void RegisterType();
};
