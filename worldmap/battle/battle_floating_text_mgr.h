#pragma once
// The damage numbers of the world map's battles. The texts of one unit (keyed by its head
// panel's instance id) wait in a queue of at most four and show one after the other for half a
// second each, rising and popping; at most MaxCount parents start a text per physics step. Text
// objects are pooled per attack type and moved off-screen when done; the three templates load on
// first need. Zooming out beyond MBattleData::BattleFloatingTextZoom drops the waiting texts.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/mono/singleton_cs.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/vector2.h"
#include "worldmap/battle/map_battle_records.h"
#include "worldmap/battle/world_map_battle_ui.h"

class UIWidget;

class BattleFloatTextRes {
public:
    eHurtTextTypeMB textType = eHurtTextTypeMB::Gray;
    std::string resUrl;
};

class BattleFloatingTextMgr : public SingletonCS<BattleFloatingTextMgr> {
public:
    struct FloatingTextObj {
        engine::Ref<engine::GameObject> entity;
        AttackType type = AttackType::DEFAULT_AttackType;
        engine::Ref<UIWidget> widget;
        std::int64_t txt = 0;
        std::int32_t hashCode = 0;
        engine::Vector2 startPos{};
        engine::Vector2 endPos{};
        float startTime = 0.0f;
    };
    struct FlyTextObj {
        engine::Ref<engine::Transform> parent;
        std::int64_t hp = 0;
        AttackType type = AttackType::DEFAULT_AttackType;
        std::function<void(FloatingTextObj&)> callBack;
        std::int32_t hashCode = 0;
    };

    static inline std::int32_t MaxCount = 50;
    static const std::map<AttackType, BattleFloatTextRes>& TextResUrls();

    BattleFloatingTextMgr();

    void Create(engine::Transform* parent, std::int64_t hp, AttackType type,
                std::function<void(FloatingTextObj&)> callBack = nullptr);
    void Clear(engine::Transform* parent);
    void Clear();
    void SetZoomType(std::int32_t zoomType);
    // The per-frame step with the frame's scaled time, and the physics-step start.
    void Update(float dt);
    void FixedUpdate();

    bool IsEnable = true;
    const std::vector<FloatingTextObj>& PlayingTextList() const { return m_PlayingTextList; }
    std::size_t Waiting(engine::Transform* parent) const;
    // Texts that started showing since the last ResetCounts (the mapbattle report).
    std::int64_t ShownCount = 0;
    void ResetCounts() { ShownCount = 0; }

private:
    std::deque<FlyTextObj>& GetQueueByHashCode(std::int32_t hashCode);
    void CheckFlyQueue(std::int32_t hashCode);
    void CheckShowFloatingText(FlyTextObj fo, std::int32_t hashCode);
    static void ResetFloatingText(engine::GameObject* obj);
    void ShowFloatingText(FloatingTextObj obj);
    void AnimationDefault(FloatingTextObj obj);

    std::map<AttackType, std::deque<FloatingTextObj>> floatingTextObjPooled;
    engine::Ref<engine::GameObject> floatingTextObjInstantiate;
    std::unordered_map<std::int32_t, std::deque<FlyTextObj>> m_floatTxtDic;
    std::unordered_map<std::int32_t, bool> m_IsFlyDic;
    std::vector<FloatingTextObj> m_PlayingTextList;
    // Insertion order: the physics step takes the first key first.
    std::deque<std::int32_t> WaitCheckFlyList;
    std::unordered_set<std::int32_t> m_waitSet;
    std::vector<std::deque<FlyTextObj>> pools;
};
