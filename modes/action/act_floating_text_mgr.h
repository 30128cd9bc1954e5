#pragma once
// Short-lived numbers and icons over the action entities (damage, heals, state icons, picked-up
// items): requests are queued per entity (keyed by the entity transform's instance id) and handled
// at once; each text is a UI object made from its type's template on first need, popped up and
// drifted upward by the per-frame step, then parked in its type's idle queue for reuse. The
// world-map battle UI's containers are honoured as an alternative parent through
// WorldMapBattleUILink. Main thread.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <tsl/ordered_set.h>

#include "foundation/mono/singleton_cs.h"
#include "modes/action/act_battle_ui.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"

class UIWidget;
namespace engine {
class GameObject;
class Object;
class Transform;
}  // namespace engine

// What the floating texts ask of the world map's battle UI (WorldMapBattleUI.Inst and its
// containers by text type). The world-map battle library answers it when it is up; unset: no such
// UI.
struct WorldMapBattleUILink {
    std::function<bool()> exists;
    std::function<engine::Transform*(eHurtTextType type)> container;
    static WorldMapBattleUILink& Get() {
        static WorldMapBattleUILink link;
        return link;
    }
};

// One text type: its container and its template (the map battles' BattleFloatTextRes).
struct ActFloatTextRes {
    eHurtTextType textType = eHurtTextType::Gray;
    std::string resUrl;
};

class ActBattleFloatingTextMgr : public SingletonCS<ActBattleFloatingTextMgr> {
public:
    struct KEY {
        static constexpr int Text_Text = 0;
        static constexpr int WorldMapFloatingText_RectTransform = 1;
        static constexpr int ActFloatingGreenText_RectTransform = 2;
        static constexpr int Img_State_Image = 3;
    };
    struct FloatingTextObj {
        engine::Ref<engine::GameObject> entity;
        std::int32_t type = 0;
        engine::Ref<UIWidget> widget;
        std::string txt;
        std::int32_t hashCode = 0;
        engine::Vector2 startPos;
        engine::Vector2 endPos;
        float startTime = 0.0f;
    };
    using Callback = std::function<void(const FloatingTextObj&)>;
    struct FlyTextObj {
        engine::Ref<engine::Transform> parent;
        std::string txt;
        std::int32_t type = 0;
        Callback callBack;
        std::int32_t hashCode = 0;
        float size = 1.0f;
    };
    using FlyQueue = std::deque<FlyTextObj>;
    // Loads a template and calls back with it (none when it did not load).
    using TemplateLoader =
        std::function<void(const std::string& url, std::function<void(engine::Object*)> done)>;

    static constexpr std::int32_t Dropped = 22;
    static inline std::int32_t MaxCount = 999;
    static const std::map<std::int32_t, ActFloatTextRes>& TextResUrls();
    // Replaceable template load (ResourceManager.Load with the permanent cache by default).
    static inline TemplateLoader LoadTemplate;
    // Texts shown since the process started (a figure of the demo run).
    static inline std::int64_t ShownCount = 0;

    ActBattleFloatingTextMgr();

    void Create(engine::Transform* parent, const std::string& txt, std::int32_t type, float size,
                Callback callBack = nullptr);
    // The animation step with the frame's delta time.
    void Update(float dt);
    void Update();
    void Clear(engine::Transform* parent);
    void Clear();
    void SetZoomType(std::int32_t zoomType);

    std::shared_ptr<FlyQueue> GetQueueByHashCode(std::int32_t key);
    void CheckFlyQueue(std::int32_t key);
    void CheckShowFloatingText(const FlyTextObj& request, std::int32_t key);
    void ShowFloatingText(FloatingTextObj obj);
    void AnimationDefault(FloatingTextObj obj);
    static void ResetFloatingText(engine::GameObject* obj);
    void OnDestroy(const FloatingTextObj& obj);

    bool IsEnable = true;
    std::map<std::int32_t, std::deque<FloatingTextObj>> floatingTextObjPooled;
    engine::Ref<engine::GameObject> floatingTextObjInstantiate;
    std::unordered_map<std::int32_t, std::shared_ptr<FlyQueue>> m_floatTxtDic;
    std::unordered_map<std::int32_t, bool> m_IsFlyDic;
    std::vector<FloatingTextObj> PlayingTextList;
    tsl::ordered_set<std::int32_t> WaitCheckFlyList;
    std::deque<std::shared_ptr<FlyQueue>> pools;

private:
    // The pass over the waiting queues, at most MaxCount of them (a failing one costs two).
    void CheckWaitQueues();
    void OnTemplateLoaded(engine::Object* asset, const FlyTextObj& request, std::int32_t key);
    // The entity's screen point in the container plus (0, 80).
    static engine::Vector2 ScreenPoint(engine::Transform* container, engine::Transform* parent);
};
