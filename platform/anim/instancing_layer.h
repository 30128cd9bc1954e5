#pragma once
// The GPU animation-instancing layer as a registry: soldiers drawn as instanced meshes with baked
// animation clips. It keeps what the game reads and writes of it (instances with their bounding
// spheres, attachments, LOD records and playing state; vertex caches with their drawing layer;
// baked clips per template with name, name hash, frames, fps and events) and advances every
// instance's frame. There is no GPU here: baking, texture reading, bone matrices, skinning and
// instanced drawing do not run; a draw pass only counts what it would draw. Main thread.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/anim/wrap_mode.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"

namespace engine::instancing {

// One event of a baked clip.
struct AnimationEvent {
    std::string function;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
    std::string objectParameter;
    float time = 0.0f;
};

// One baked clip.
struct AnimationInfo {
    std::string animationName;
    int animationNameHash = 0;
    int totalFrame = 0;
    int fps = 30;
    int animationIndex = 0;
    int textureIndex = 0;
    bool rootMotion = false;
    WrapMode wrapMode = WrapMode::Loop;
    std::vector<Vector3> velocity;
    std::vector<Vector3> angularVelocity;
    std::vector<AnimationEvent> eventList;  // in the order added
};

// What was baked for one template: its clips.
struct BakedAnimation {
    std::vector<AnimationInfo> clips;
    // The clip of that name, or null.
    AnimationInfo* Find(std::string_view name);
};

struct BoundingSphere {
    Vector3 position{};
    float radius = 0.0f;
};

// The renderers of one level of detail and their slots in the layer's vertex caches and
// material blocks (one each per renderer).
struct LodInfo {
    int lodLevel = 0;
    std::vector<Ref<SkinnedMeshRenderer>> skinnedMeshRenderer;
    std::vector<Ref<MeshRenderer>> meshRenderer;
    std::vector<Ref<MeshFilter>> meshFilter;
    std::vector<int> vertexCacheList;
    std::vector<int> materialBlockList;
};

// One instanced mesh group.
struct VertexCache {
    std::string name;
    int layer = 0;
};

// The layer's state of one instanced model. The model's component derives from it.
class Instance {
public:
    virtual ~Instance() = default;

    // Starts the clip of that name from its first frame; false when it is not baked.
    bool PlayClip(std::string_view name);
    void StopClip() { isPlaying = false; }
    // Baked data is there.
    bool IsReady() const { return baked != nullptr; }
    // The frame advance of one update: playSpeed x speedParameter x speedParmaeterEx x dt x the
    // clip's fps; a looping clip wraps, another holds its last frame and stops.
    void Advance(float dt);
    const AnimationInfo* CurrentClip() const;

    Ref<Transform> worldTransform;
    BoundingSphere boundingSpere;
    std::vector<Instance*> listAttachment;
    int layer = 0;
    int bonePerVertex = 4;
    std::vector<LodInfo> lodInfo;
    bool visible = false;
    Instance* parentInstance = nullptr;
    // The template's baked data (shared by every copy of it).
    std::shared_ptr<BakedAnimation> baked;
    std::vector<AnimationInfo>* aniInfo = nullptr;
    float playSpeed = 1.0f;
    float speedParameter = 1.0f;
    float speedParmaeterEx = 1.0f;
    float curFrame = 0.0f;
    int aniIndex = -1;
    bool isPlaying = false;
    bool isPaused = false;
};

class Registry {
public:
    // Baked data by template (by the template object's identity).
    void SetBaked(const Object& prototype, std::shared_ptr<BakedAnimation> baked);
    std::shared_ptr<BakedAnimation> FindBaked(const Object* prototype) const;

    void AddBoundingSphere(Instance& instance);
    void AddInstance(Instance& instance);
    // Takes the instance and its sphere out; its attachments lose their parent.
    void RemoveInstance(Instance& instance);
    // The child follows the parent (it leaves any parent it had).
    static void Attach(Instance& parent, Instance& child);
    static void Detach(Instance& parent, Instance& child);

    const std::vector<Instance*>& Instances() const { return m_instances; }
    const std::vector<BoundingSphere*>& BoundingSpheres() const { return m_spheres; }
    std::unordered_map<std::string, VertexCache>& VertexCachePool() { return m_vertexCaches; }

    // Advances every playing instance that is not paused.
    void Update(float dt);
    // Counts the visible instances it would draw; answers the count.
    int Draw();
    int DrawnLastPass() const { return m_drawn; }
    long long DrawPasses() const { return m_passes; }

private:
    std::vector<Instance*> m_instances;
    std::vector<BoundingSphere*> m_spheres;
    std::unordered_map<std::string, VertexCache> m_vertexCaches;
    std::unordered_map<int, std::shared_ptr<BakedAnimation>> m_baked;  // by prototype instance id
    int m_drawn = 0;
    long long m_passes = 0;
};

}  // namespace engine::instancing
