#pragma once
// Reward items the server drops in the arena: each flies in an arc from the drop point to a
// scattered landing point, shows its icon and its name and count in the quality's colour, and
// waits; in the pick-up phase every move of the own role requests each item within reach from
// the server once and (in PickUp) flies it into the role. Main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"

class IResCache;
class ScriptBinder;
class MapEffect;
class UIWidget;
class item;
namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class TextMesh;
class Tween;
}  // namespace engine

class ActDroppedItem : public AbsComMono {
public:
    static constexpr const char* itemResUrl = "Assets/Art/Atlas/Item/{0}.png";
    static constexpr const char* kNoItem = "掉落道具不存在，请检查道具表{0}";
    static inline float DropPosFar = 14.0f;
    static inline float DropCircleFar = 12.0f;
    static inline engine::Vector3 MapCenterPosition{60.0f, 0.0f, -60.0f};
    static const std::map<std::int32_t, std::string>& NameColors();
    static inline std::int32_t renderQueue = 3005;
    // Loads the icon texture of the path and calls back with it (none when it did not load); the
    // resource cache by default.
    static inline std::function<void(const std::string& path, std::function<void(engine::Object*)> done)>
        LoadIcon;

    // The vector of length d from p towards the arena centre.
    static engine::Vector3 CentreVector(engine::Vector3 p, float d);
    // An icon name that stays inside the item atlas folder (no "..", no leading separator, not
    // absolute).
    static bool IsSafeIconName(const std::string& name);
    // The template's fields: "itemRenderer", "itemDiRenderer" and "nameText", each the path of
    // the object below the item that carries the component.
    static void RegisterType();

    void SetItem(std::int32_t index, std::int32_t itemId, std::int32_t itemCount,
                 engine::Vector3 dropPosition);
    void PickUpAnim(std::function<void()> action);

    engine::Ref<UIWidget> widget;
    engine::Ref<engine::MeshRenderer> itemRenderer;
    engine::Ref<engine::MeshRenderer> itemDiRenderer;
    std::shared_ptr<engine::Material> itemMaterial;
    std::shared_ptr<engine::Material> itemDiMaterial;
    std::int32_t itemId = 0;
    std::int32_t itemCount = 0;
    bool isCanPick = true;
    engine::Vector3 TargetPosition;
    std::shared_ptr<MapEffect> mapEffect;
    const ::item* droppedItem = nullptr;
    engine::Ref<engine::TextMesh> nameText;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Tween> m_tween;
    IResCache* m_icon = nullptr;  // the icon texture's handle, held while the item lives
};

class ActDroppedMgr {
public:
    static inline float PickUpFar = 5.0f;
    static constexpr const char* DroppedResUrl = "Assets/Art/Prefab/ActFight/ActDroppedItem.prefab";
    static constexpr std::int32_t kPickUpSound = 4100067;
    static constexpr std::int32_t kPickUpText = 3500910;
    using TemplateLoader =
        std::function<void(const std::string& url, std::function<void(engine::GameObject*)> done)>;
    // Replaceable template load (the resource cache by default: an instance of the template).
    static inline TemplateLoader LoadTemplate;

    // The scene's manager (made by the scene's start-up hook, gone with the scene).
    static ActDroppedMgr& Inst();

    void CreateDropped(std::int32_t index, std::int32_t itemId, std::int32_t itemCount,
                       engine::Vector3 dropPosition);
    engine::Vector3 GetDropPosition() const;
    engine::Vector3 GetPromptDropPosition() const;
    engine::Vector3 GetLatelyPosition(float far) const;
    void OnPickUp();
    void Clear();

    static void BindScript(ScriptBinder& b);

    std::vector<engine::Ref<ActDroppedItem>> droppedItems;

    // Items made and picked since the process started (figures of the demo run).
    static inline std::int64_t MadeCount = 0;
    static inline std::int64_t PickedCount = 0;
};
