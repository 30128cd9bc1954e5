#pragma once
// One world-map effect of a map_effect row: its object, loaded through the cached loader or the
// entities' shared loader, placed, played for its lifetime and given back to the effect manager's
// pool when it ends. Each hand-out gets a key of its own (never 0). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"

class map_effect;
class IResCache;
namespace engine {
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

class MapEffect : public std::enable_shared_from_this<MapEffect> {
public:
    using Callback = std::function<void(std::int32_t)>;
    using LoadCallback = std::function<void(MapEffect*)>;

    MapEffect() = default;
    MapEffect(const MapEffect&) = delete;
    MapEffect& operator=(const MapEffect&) = delete;

    const map_effect* conf() const { return m_conf; }

    void Init(const map_effect* row);
    void OnLoadComplete(IResCache* cache);
    void OnObjLoaded(engine::GameObject* object);
    void Play(engine::Vector3 position, Callback callback, LoadCallback loadedCallback);
    void SetParent(engine::Transform* parent);
    void SetActive(bool active);
    void SetLayer(std::int32_t layer);
    void SetScale(float scale);
    void SetDirection(engine::Vector3 euler, bool isAll);
    void SetPosition(engine::Vector3 position);
    void SetTime(float seconds) { MaxTime = seconds; }
    void OnChangedSpeed(float speed);
    void AddComplete(Callback cb) { callback = std::move(cb); }
    void AddLoadCallback(LoadCallback loadedCallback);
    // Hides and shows the object again, restarting its particles.
    void Reset();
    void Update();
    void Destroy(bool immediately);
    void OnRelease();
    // Taken from the pool or made: a fresh hand-out with a key of its own.
    void OnInit();
    // The object goes (its cache handle recycled with destruction); an object still on its way is
    // destroyed when it arrives.
    void Dispose();
    // Whether the object came and is gone or dying since (destroyed with a parent it was under).
    bool ObjectLost() const;
    // Lets go of a lost object and its cache handle and asks for the object again.
    void LoadAgain();

    // The key of the current hand-out; never 0.
    std::int32_t Key() const { return m_key; }

    bool IsNewLoader = true;
    Callback callback;
    LoadCallback loadCallback;
    std::int32_t EffectID = 0;
    engine::Ref<engine::GameObject> effectObj;
    float CurTime = 0.0f;
    float MaxTime = 0.0f;
    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<engine::Transform> parent;
    bool isShowing = false;
    engine::Vector3 Position{};
    engine::Vector3 Direction{};
    std::int32_t oldLayer = -1;
    std::int32_t curLayer = -1;
    bool IsPlaying = false;
    float _scale = 1.0f;
    IResCache* resCache = nullptr;  // the cached loader's handle; recycled, never deleted here
    bool isActive = true;
    std::vector<engine::Ref<engine::TrailRenderer>> trails;

private:
    void Load();
    void SetLayerTree(std::int32_t layer);
    void ShowObject(bool show);

    const map_effect* m_conf = nullptr;
    std::int32_t m_key = 0;
    bool m_disposed = false;  // an object arriving now is destroyed
    bool m_loadAsked = false;
    bool m_hadObject = false;  // an object arrived (it may be gone since)
};
