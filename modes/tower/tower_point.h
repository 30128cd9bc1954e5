#pragma once
// The places of the map: a point one tower hero stands on (an obstruct or an area node), and a
// home the enemies walk to (an end node) with its HP panel and guide marker. Both are plain
// objects the manager makes from the map's templates and owns for the battle.

#include <cstdint>
#include <memory>

#include "battle/units/caster_ref.h"
#include "modes/tower/tower_hero.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

class UIWidget;
class TDefenseBaseNodeConfig;
class hero_tower;
namespace engine {
class BoxCollider;
class Component;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

// A copy of a map node of its own class: the points outlive the map they were built from.
std::unique_ptr<TDefenseBaseNodeConfig> CopyNodeConfig(const TDefenseBaseNodeConfig* node);

class TowerEndPoint {
public:
    static constexpr const char* kHpTemplate = "HpTower";
    static constexpr const char* kGuideChild = "guide";

    TowerEndPoint(std::int32_t index, UIWidget* widget, const TDefenseBaseNodeConfig* config);
    virtual ~TowerEndPoint();
    TowerEndPoint(const TowerEndPoint&) = delete;
    TowerEndPoint& operator=(const TowerEndPoint&) = delete;

    virtual void InitHpPanel();
    void UpdateHpPanelPos();
    void SetHp(std::int32_t hp);
    void SetGuideStatus(bool isShow);
    // Destroys the HP panel and forgets it (and takes the home's object out of the scene).
    void Clear();

    std::int32_t index = 0;
    std::int32_t hp = 0;
    const TDefenseBaseNodeConfig* config = nullptr;
    engine::Ref<engine::GameObject> hpPanel;
    engine::Ref<engine::RectTransform> hpParentPanelRectTransform;
    engine::Ref<engine::RectTransform> hpPanelRectTransform;
    engine::Ref<engine::Text> text_hp;
    engine::Ref<UIWidget> widget;
    engine::Ref<engine::Transform> transform;
    float hpPanelOffset = -2.0f;
    // The home's object (the manager sets it after building) and its node id.
    engine::Ref<engine::GameObject> gameObject;
    std::int32_t nodeId = 0;

private:
    void OnHpPanel(engine::Object* asset, std::uint16_t loadIndex, std::uint16_t frame);
    std::unique_ptr<TDefenseBaseNodeConfig> m_node;
    // Read by the load callback: it finds the home gone once it is destroyed.
    std::shared_ptr<TowerEndPoint*> m_alive = std::make_shared<TowerEndPoint*>(this);
};

class TowerPoint {
public:
    enum class Placeable : std::int32_t { None = 0, Merge = 1, Swap = 2 };
    static constexpr float kBornDelay = 0.01f;
    static constexpr float kBornFightDelay = 0.5f;

    TowerPoint(UIWidget* widget, const TDefenseBaseNodeConfig* config);
    // A hero still standing here forgets the point.
    ~TowerPoint();
    TowerPoint(const TowerPoint&) = delete;
    TowerPoint& operator=(const TowerPoint&) = delete;

    // A weak handle to a point: reads as null once the point is gone (a board built anew), so
    // code that waits can hold one across frames.
    class Ref {
    public:
        Ref() = default;
        explicit Ref(const TowerPoint* point) {
            if (point) m_cell = point->m_alive;
        }
        TowerPoint* Get() const {
            const std::shared_ptr<TowerPoint*> cell = m_cell.lock();
            return cell ? *cell : nullptr;
        }

    private:
        std::weak_ptr<TowerPoint*> m_cell;
    };

    void SetIndex(std::int32_t index);
    engine::Vector3 postion();
    bool HasHero();
    void PlaceHero(TowerHero* heroScript, bool bPlayBornAni, bool recyle);
    void ResetHero(TowerHero* heroScript);
    void RecyleHero();
    void Release(TowerHero* towerHero);
    void Replace(TowerHero* place_hero, bool udgrade);
    void FocusHero(TowerHero* heroScript, float range);
    void SetPlaceable(Placeable v);
    bool CheckType(std::int32_t type);
    bool CanPlace(const hero_tower* ht, std::int32_t level);
    void ActiveSkill();
    // 0: the enemy at pos reaches no hero here; 1 in normal range, 2 in skill range (squared
    // distances against the thresholds as given).
    std::int32_t CheckTarget(std::int32_t target, float range_normal, float range_skill, engine::Vector3 pos);
    void PlayWarning(bool v);
    void PlayFire(std::int32_t bossId, bool v);

    TowerHero* Hero() const { return tower_hero.Get(); }
    // World position of the point's collider (its object without one).
    engine::Vector3 ColliderPosition() const;
    engine::Transform* ColliderTransform() const;

    std::int32_t index = 0;
    engine::Ref<engine::Component> boxCollider;
    engine::Ref<engine::Transform> range_show;
    engine::Ref<engine::Transform> arrow;
    engine::Ref<engine::GameObject> effect_yujing;
    LiveRef<TowerHero> tower_hero;
    const TDefenseBaseNodeConfig* config = nullptr;
    Placeable placeable = Placeable::None;
    // The point's object (the manager sets it after building) and its node id.
    engine::Ref<engine::GameObject> gameObject;
    std::int32_t nodeId = 0;

private:
    // While a battle is recorded, the point is recorded as loaded from the point template with
    // its place in the scene, once, so that a playback makes it again: the map is built before a
    // recording starts, and every point has the same name.
    void RecordLoaded();
    // Sets the hero under the collider at the stand position, turned about the vertical axis.
    void Stand(TowerHero& hero);
    std::unique_ptr<TDefenseBaseNodeConfig> m_node;
    // Read through Ref: nulled when the point goes.
    std::shared_ptr<TowerPoint*> m_alive = std::make_shared<TowerPoint*>(this);
};
