#pragma once
// The god-hero scene's camera and hero nodes: each hero has a camera position, a field of view, its
// root node in the scene and an animation controller; switching shows that hero's node only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/render/camera.h"

class ScriptBinder;

struct GodHeroCfg {
    std::int32_t heroId = 0;
    engine::Vector3 cameraPos{};
    float Fov = 0.0f;
    engine::Ref<engine::GameObject> mapNode;
    std::shared_ptr<engine::RuntimeAnimatorController> animatorController;
};

class GodHeroCfgControl : public engine::MonoBehaviour {
public:
    static constexpr const char* kMissingParts = "未找到主相机或动画控制器组件！！！";
    static constexpr const char* kUnknownHero = "没有找到heroId：{0}的神将配置";
    static constexpr const char* kNoHeroNode = "神将场景未添加该神将的根节点，请检查相机节点上的配置";

    GodHeroCfgControl() = default;
    GodHeroCfgControl(const GodHeroCfgControl& other) = default;
    static void BindScript(ScriptBinder& b);

    void Awake() override;
    void SwitchGodHero(std::int32_t heroId);
    engine::Transform* GetCurrHeroNodeChildByName(const std::string& name);
    void SetCurrHeroRootNodeActive(bool isShow);
    void RsetCameraPos();

    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Animator> animator;
    std::vector<GodHeroCfg> arr;
    GodHeroCfg currCfg;
};
