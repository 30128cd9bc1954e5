#pragma once
// The visual of a mini-game fighter: a pooled plain object holding one animated soldier or hero
// model (GPU animation instancing with the camp's side flags), eased after the fighter's body,
// turned to its facing and played with "stay" or "run". Renders whose model has loaded wait,
// hidden, in free queues by render key (model variant + camp name), so that the next fighter of
// the same look takes the model over without loading it again. The level picks the model variant
// that is loaded but is not part of the key.
//
// A render hidden before its model arrives gets the model hidden and joins its key's queue then;
// it never shows on a field it has already left.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assets/pooled_class_object.h"
#include "minigames/cutvx_enums.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine
namespace AnimationInstancing {
class AnimationInstancing;
}
class CutVxSmoothPosition;

class CutVxSoldierRender : public Pool::PooledClassObject {
public:
    static constexpr engine::Vector3 kHiddenPosition{-999.0f, 0.0f, -999.0f};
    static constexpr std::size_t kQueueCapacity = 256;

    CutVxSoldierRender() = default;
    ~CutVxSoldierRender() override;

    // --- free queues
    // The first free render of the key (model variant + camp name), else a new one from the class
    // pool with that key.
    static CutVxSoldierRender* GetSoldier(const std::string& modelName, std::string_view layer_key);
    // Back into the queue of its key (when that queue exists).
    static void ReleaseSoldier(CutVxSoldierRender* render);
    // Every queued render back to the class pool, then no queues (the scene, when it goes).
    static void OnAllRelease();
    // The render key of a model and a camp name.
    static std::string RenderKey(const std::string& modelName, std::string_view campName);
    // "MySelf", "Neutral", "Enemy".
    static std::string_view CampName(CutVx::ColorCampType camp);
    // The free renders of a key (0 for a key never seen).
    static std::size_t QueuedCount(const std::string& key);

    void OnRelease() override;
    void OnInit() override;
    // Destroys the model (scale back to 1 first).
    void Dispose() override;

    virtual void SetModel(engine::Transform* rootTrans, const std::string& modelName,
                          CutVx::ColorCampType campType, std::int32_t level, float soldierSize);
    virtual void OnCreateModelCallback(engine::GameObject* go);
    virtual void DoUpdate();
    virtual void DoFixedUpdate();
    virtual void SetParent(engine::Transform* parent);
    // Shows the model with a short pop of its scale and plays the current animation.
    virtual void ShowAfterRender();
    // Hides and detaches the model and queues a set-up render.
    virtual void Hide();

    void SetPosition(engine::Vector3 p);
    void SetAngle(float angle);
    void SetSpeed(float speed);
    void OnSmoothAnimCallback(bool isRun);
    engine::Transform* GetTransform() const;
    void PlayAnimation(const std::string& aniName, bool isForce, float speed);
    void SetAnimSpeed(const std::string& aniName, float speed);
    bool IsPlaying();

    // The model variant to load: the four soldier models get their level above 1 appended.
    static std::string LeveledModelName(const std::string& modelName, std::int32_t level);

    const std::string& model_key() const { return m_modelKey; }
    const std::string& modelName() const { return m_modelName; }
    engine::GameObject* Obj() const { return m_obj.Get(); }

    std::string mode;
    engine::Ref<AnimationInstancing::AnimationInstancing> instancing;
    bool IsInstancing = false;
    std::string aniName = "stay";
    std::int32_t level = 3;
    float soldierSize = 1.0f;
    engine::Vector3 localPosition{};
    float angle = 0.0f;
    engine::Ref<engine::Transform> rootTrans;
    CutVx::ColorCampType _CampType = CutVx::ColorCampType::MySelf;
    engine::Ref<CutVxSmoothPosition> smoothPosition;

private:
    static std::unordered_map<std::string, std::deque<CutVxSoldierRender*>>& SoldierObjPool();

    std::string m_modelKey;
    std::string m_modelName;
    engine::Ref<engine::GameObject> m_obj;
    bool m_hidden = false;     // hidden since its last SetModel
    engine::LifeToken m_life;  // outlived by late model arrivals
};

// Copies camp and level materials onto the parts of a soldier model. Stateless.
class ModelChangedSkinUtil {
public:
    using Materials = std::vector<std::shared_ptr<engine::Material>>;
    // The material arrays of one look source (the battle's enemy manager, or the mini-game scene).
    struct MaterialSet {
        Materials infantry, pikeman, archer, cavalry;
    };

    ModelChangedSkinUtil() = delete;

    // Called for every neutral and enemy model when it arrives; no effect.
    static void OnChangeModel(engine::Transform* transform, const std::string& model, std::int32_t degree,
                              bool isSkin);
    // Copies the material properties of `model` at `degree` onto the body, weapon, second weapon
    // and head parts (type 1: plain part names, type 2: the low-detail names of the degree).
    // Arrays come from the enemy manager when isSkin, else from the scene's set. An index outside
    // its array, or a missing part, copies nothing for that part.
    static void OnChangeTexture(engine::Transform* transform, std::int32_t type, const std::string& model,
                                std::int32_t degree, bool isSkin);
    // The same with the arrays given.
    static void CopyTextures(engine::Transform* transform, std::int32_t type, const std::string& model,
                             std::int32_t degree, const MaterialSet& set);
    // The part names of a type in body, weapon, second weapon, head order (empty for another type).
    static std::vector<std::string> PartNames(std::int32_t type, const std::string& model,
                                              std::int32_t degree);

    // The mini-game scene's four material arrays (installed by the live scene when it wakes, taken
    // away when it goes; none until then).
    static inline std::function<MaterialSet()> sceneMaterials;
};
