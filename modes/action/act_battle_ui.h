#pragma once
// The action battle UI's presentation pieces: the UI root with its containers and canvases
// (ActBattleUI), the HP-bar atlas keys, the hit counter item of the "ActBehit" pool and the
// flicker that hides a mesh for a short time.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "assets/g_object_pool.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"

class UIWidget;
namespace engine {
class Canvas;
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

// Which container of the battle UI a floating text lives in.
enum class eHurtTextType : std::int32_t { Gray = 0, Red = 1, Green = 2, Yellow = 3 };

class ActBattleUI : public AbsComMono {
public:
    static ActBattleUI* Inst() { return _Inst.Get(); }
    void SetActive(bool isActive);

    engine::Ref<engine::Transform> HeadContainer;
    engine::Ref<engine::Transform> HeadMyContainer;
    engine::Ref<engine::Transform> HurtGrayTextContainer;
    engine::Ref<engine::Transform> HurtRedTextContainer;
    engine::Ref<engine::Transform> HurtGreenTextContainer;
    engine::Ref<engine::Transform> ActEntityUI;
    engine::Ref<engine::Transform> ActBehitItem;
    std::vector<engine::Ref<engine::Canvas>> UiCanvasList;
    static inline bool IsActive = false;
    static inline engine::Ref<ActBattleUI> _Inst;
    std::map<eHurtTextType, engine::Ref<engine::Transform>> HurtContainers;

protected:
    void Awake() override;
    void OnDestroy() override;
};

struct ActBattlingAtlasKey {
    static constexpr const char* AtlasName = "Assets/Art/SpriteAtlas/ActFight.spriteatlas";
    static constexpr const char* img_gcxt03 = "gcxt03";
    static constexpr const char* img_gcxt04 = "gcxt04";
    static constexpr const char* img_jindu_shang01 = "img_jindu_shang01";
    static constexpr const char* img_jindu_shang02 = "img_jindu_shang02";
};

// The hit counter over the own role: an item of the named object pool "ActBehit".
class ActBehitItem : public Pool::IGObject {
public:
    static constexpr const char* kPoolName = "ActBehit";
    explicit ActBehitItem(engine::GameObject* obj);

    void Create() override;
    void Init() override;
    void Release() override;
    void Dispose() override;
    void SetBehitNum(float num);
    void SetParent(engine::Transform* parent);
    void SetPosition(engine::Vector3 pos);

    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<UIWidget> widget;
};

// Hides its object's mesh for flickerTime seconds of physics steps, then shows it and calls back.
class AOTweenFlicker : public AbsComMono {
public:
    void PlayFlicker(float flickerTime, std::function<void()> finishCallback);

    engine::Ref<engine::MeshRenderer> meshRender;
    bool isFlicker = false;
    float flickerTime = 0.3f;
    float runTime = 0.0f;
    std::function<void()> finishCallback;

protected:
    void Awake() override;
    void FixedUpdate() override;
};
