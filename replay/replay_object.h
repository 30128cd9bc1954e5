#pragma once
// The component on every played-back object: its replay index and asset, its timed transform
// keys stepped on the replay clock, and the per-object events the player routes to it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/base/delegate.h"
#include "foundation/mono/update_event.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "replay/i_replay_object.h"
#include "replay/replay_object_event.h"
#include "replay/replay_timed_keys.h"

namespace engine {
class Camera;
class Texture2D;
}  // namespace engine

class ReplayObject : public engine::MonoBehaviour, public IReplayObject {
public:
    using Handler = std::function<void(ReplayObject&, const ReplayObjectEventBase&)>;
    template <class K>
    using KeyList = std::shared_ptr<const std::vector<K>>;

    std::uint16_t index_replay = 0;
    std::string asset_name;
    float life_time_start = 0;
    engine::Ref<engine::GameObject> go;
    engine::Ref<engine::Transform> trans;
    bool lerp = true;
    MulticastDelegate<void(float)> update_events;
    MulticastDelegate<void()> destroy_events;
    std::unordered_map<std::int32_t, std::vector<std::shared_ptr<engine::Texture2D>>> mNomalTextureDict;
    KeyList<ReplayPostion> list_postion;
    std::int32_t index_postion = 0;
    KeyList<ReplayRotation> list_rotation;
    std::int32_t index_rotation = 0;
    KeyList<ReplayScale> list_scale;
    std::int32_t index_scale = 0;
    engine::Ref<engine::Transform> hp_target;  // what the HP panel follows
    engine::Ref<engine::Camera> hp_camera;
    bool hp_wall = false;
    float hp_offset = 0;

    ReplayObject() = default;
    // A copy (Instantiate) keeps the index and asset but none of the original's steps or keys.
    ReplayObject(const ReplayObject& other);
    ReplayObject& operator=(const ReplayObject&) = delete;

    // The handler of each per-object kind, shared by every instance.
    static std::unordered_map<ReplayObjectEventKind, Handler>& strategy();

    // The object's component; a new one is bound and its life starts now.
    static ReplayObject* Alloc(engine::GameObject* object);
    void SetGameObject(engine::GameObject* object);
    void SetIndex(std::uint16_t index, const std::string& asset);
    std::uint16_t GetIndex() const { return index_replay; }
    const std::string& GetAsset() const { return asset_name; }
    float GetLifeTime() const;
    bool is_destroy() const { return m_destroy; }

    // The rotation an object holds for a packed one read back: as a unit rotation, the form an
    // engine transform keeps and the blend between two keys gives, so that an object shows the
    // same rotation at a key whether it holds there or turns on to the next.
    static engine::Quaternion HeldRotation(const engine::Quaternion& unpacked);

    // Each places the object at its part's first key at once and steps through the keys as the
    // clock reaches them, a single key included (an event may have moved the object meanwhile).
    void SetPostions(KeyList<ReplayPostion> list);
    void SetRotations(KeyList<ReplayRotation> list);
    void SetScales(KeyList<ReplayScale> list);
    // Runs the key steps the object still has at the replay clock. The player runs them after it
    // played the frame's events for the objects that run no steps of their own this frame: hidden
    // ones (which so keep to their keys) and ones it showed meanwhile (which so are at their keys
    // as they show, after what the events placed).
    void CatchUp();
    bool ShownThisFrame() const;
    void UpdatePostions(float deltaTime);
    void UpdateRotations(float deltaTime);
    void UpdateScales(float deltaTime);
    // The team-skill wait: once every animator of the object and its children has played its
    // current state to the end, the game runs at normal speed again and the step goes.
    void UpdateTeamSkill(float deltaTime);
    // The HP panel's follow step: the followed object's first child on screen, through the main
    // camera and the HUD camera, lifted by the height offset (moved aside for walls).
    void UpdateUIPostion(float deltaTime);

    engine::Transform* transform() override;
    engine::GameObject* gameObject() override;
    std::int32_t GetAssetHash() override;
    void Excute(const ReplayObjectEventBase& evt) override;
    void SetLerp(bool value) override;

    void CallDestroy(bool destory, bool recyle);
    void CallDestroyEnd();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool m_destroy = false;
    int m_shown_frame = -1;
};
