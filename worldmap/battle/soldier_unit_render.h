#pragma once
// One soldier of an army on the world map: a render that owns one pooled soldier model with
// instanced animation and a follow component that eases it to its place in the formation (the
// army's holder transform, the place rotated with the holder's yaw and scaled with it). Soldiers
// belong to no render registry: the formation module that took them from the soldier pool owns
// them. A model is requested through the pool's physics steps; one that arrives while its soldier
// is hidden stays hidden, and one that arrives after its soldier went back to its class pool is
// destroyed.

#include <cstdint>
#include <string>

#include "platform/math/vector3.h"
#include "worldmap/battle/unit_render.h"

class FollowHeroPosition;
namespace AnimationInstancing {
class AnimationInstancing;
}
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class SoldierUnitRender : public UnitRender {
public:
    // Farther than this (squared, on the ground) from its place a soldier runs at twice its speed.
    static constexpr float kHurrySqr = 0.04f;

    // Models with texture levels: their asset name is the name followed by the level.
    static bool IsLeveledModel(const std::string& model);

    void SetModle(bool isfollow_, const std::string& modelName_, std::int32_t heroId_, bool isEnemy_,
                  std::int32_t level_, float soldierSize_);
    void Show() override;
    void Hide() override;
    void Dispose() override;
    void OnInit() override;
    // Heroes 404 and 405 keep their soldier models inactive.
    bool IsRenderModel() const;
    bool IsPlaying();
    void CreateModle();
    void OnCreateModleCallback(engine::GameObject* model);
    void ShowAfterRender();
    using UnitRender::PlayAnimation;
    void PlayAnimation(const std::string& aniName);
    void SetParent(engine::Transform* parent_, engine::Transform* follow_);
    void SetParent(engine::Transform* parent_) override;
    void SetSpeed(float speed_);
    void OnRefreshPosition(bool isforce);
    void OnRefreshDirection();
    void OnRefreshResize();
    // Enemy textures of the soldier's model.
    void changeMode();
    // Copies the enemy materials onto the model's parts (type 1: plain part names, 2: the low
    // parts of a degree). A material table too short for the degree leaves that part as it is
    // (reported once per model).
    static void OnChangeTexture(engine::Transform* transform, std::int32_t type, const std::string& model,
                                std::int32_t degree);

    // Parts of the model (its components and its shadow child): gone with it.
    engine::Ref<FollowHeroPosition> followPosition;
    engine::Ref<AnimationInstancing::AnimationInstancing> instancing;
    engine::Ref<engine::GameObject> yingyin;
    std::string modelName;
    bool IsInstancing = false;
    std::int32_t heroId = 0;
    bool isEnemy = false;
    bool isEnemyed = false;
    std::string mode;
    std::string layer_key;
    std::string model_key;
    std::string aniName_ = "run";
    std::int32_t level = 3;
    float soldierSize = 1.0f;
    engine::Vector3 formationOffsetPos{};
    engine::Ref<engine::Transform> follow;  // the hero this soldier follows
    bool isfollow = false;
    float speed = 0.0f;

    bool IsModelRequested() const { return m_modelRequested; }
    bool IsHidden() const { return m_hidden; }

private:
    bool m_modelRequested = false;
    bool m_hidden = false;
};
