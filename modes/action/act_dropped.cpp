// The dropped items and their manager.

#include "modes/action/act_dropped.h"

#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "assets/i_res_cache.h"
#include "assets/res_cache_manager.h"
#include "audio/audio_center.h"
#include "config/data_manager.h"
#include "config/generated/records/item.h"
#include "foundation/patch/patch_hook.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_floating_text_mgr.h"
#include "modes/action/act_game_config.h"
#include "modes/action/act_scene.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/color_utility.h"
#include "platform/render/renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/render/texture.h"
#include "platform/resource/template_fields.h"
#include "platform/tween/tween_manager.h"
#include "platform/types/component_types.h"
#include "script/lua/script_binder.h"
#include "util/bezier_utils.h"
#include "util/p.h"
#include "worldmap/core/map/map_effect.h"
#include "worldmap/core/map/map_effect_mgr.h"

namespace {

constexpr float kActDropVolume = 0.65f;
// Seconds for both flights: the drop to the ground and the pick-up towards the role.
constexpr float kActDropFlyTime = 0.5f;

// Turns a vector about the vertical axis and leaves y alone. Positive angles lead from +x towards
// -z: (1, 0, 0) turned by 90 degrees gives (0, 0, -1).
engine::Vector3 ActTurnXZ(engine::Vector3 v, float degrees) {
    const float a = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c + v.z * s, v.y, v.z * c - v.x * s};
}

void ActDropPlaySound(std::int32_t id) {
    if (AudioCenter* audio = AudioCenter::instance()) audio->Play(id, kActDropVolume);
}

// The row's text is a format taking the name as argument 0 and the count as argument 1. It is
// known only at run time, so a malformed row throws here rather than failing the build.
std::string ActDropText(std::int32_t row, const std::string& name, std::int32_t count) {
    const std::string format = DataManager::Instance().GetLanguageByID(row);
    try {
        return fmt::format(fmt::runtime(format), name, count);
    } catch (const std::exception&) {
        return format;  // a row that is no format shows as it is
    }
}

}  // namespace

// ---- ActDroppedItem ----

const std::map<std::int32_t, std::string>& ActDroppedItem::NameColors() {
    // Keyed by the item's quality. A quality outside 0 to 7 finds no entry, and SetItem then
    // leaves the text colour as the template set it.
    static const std::map<std::int32_t, std::string> colors = {
        {0, "#FFFFFF"}, {1, "#FFFFFF"}, {2, "#1EA31B"}, {3, "#478BF0"},
        {4, "#FF25E8"}, {5, "#FFD200"}, {6, "#FF3434"}, {7, "#FF3434"},
    };
    return colors;
}

// Gives a flat vector of length d pointing from p towards the map centre. For a p straight along
// +x from the centre, atan2 is 0, toAngle is 90 and the full turn is 180 degrees, which yields
// (-d, 0, 0). At the centre itself atan2(0, 0) is 0 as well, so the result is again (-d, 0, 0) and
// not a zero vector.
engine::Vector3 ActDroppedItem::CentreVector(engine::Vector3 p, float d) {
    RW_PATCH_STATIC(ActDroppedItem, CentreVector, p, d);
    const engine::Vector3 v = p - MapCenterPosition;
    const float toAngle = std::atan2(v.z, v.x) * -57.29578f + 90.0f;
    return ActTurnXZ({d, 0.0f, 0.0f}, toAngle + 90.0f);
}

// Accepts only names relative to the atlas folder. An empty name, a leading slash or backslash, a
// colon as second character and two dots in a row anywhere are refused, so even "a..b" fails,
// while "sub/icon" passes.
bool ActDroppedItem::IsSafeIconName(const std::string& name) {
    RW_PATCH_STATIC(ActDroppedItem, IsSafeIconName, name);
    if (name.empty() || name.find("..") != std::string::npos) return false;
    if (name.front() == '/' || name.front() == '\\') return false;
    if (name.size() > 1 && name[1] == ':') return false;  // a drive letter
    return true;
}

void ActDroppedItem::RegisterType() {
    engine::ComponentTypes::Register<ActDroppedItem>("ActDroppedItem");
    // The strings are the field names used by the template and must stay as they are when a member
    // is renamed.
    engine::resource_detail::TemplateFields<ActDroppedItem>("ActDroppedItem")
        .ComponentOf("itemRenderer", &ActDroppedItem::itemRenderer)
        .ComponentOf("itemDiRenderer", &ActDroppedItem::itemDiRenderer)
        .ComponentOf("nameText", &ActDroppedItem::nameText);
}

// Either renderer may be absent; its material then stays null, which is why later uses test it
// first.
void ActDroppedItem::Awake() {
    RW_PATCH(ActDroppedItem, Awake);
    if (engine::MeshRenderer* r = itemRenderer.Get()) itemMaterial = r->GetMaterial();
    if (engine::MeshRenderer* r = itemDiRenderer.Get()) itemDiMaterial = r->GetMaterial();
}

// Releases what the item holds outside its own object: the running tween, the landing effect and
// the icon's cache handle. Destroying the game object is therefore enough for callers such as
// Clear.
void ActDroppedItem::OnDestroy() {
    RW_PATCH(ActDroppedItem, OnDestroy);
    if (m_tween) m_tween->Kill();
    m_tween = nullptr;
    if (mapEffect) mapEffect->Destroy(false);
    mapEffect = nullptr;
    if (m_icon) m_icon->Recycle(false);
    m_icon = nullptr;
}

// Fills in the label and icon, picks a landing point and starts the flight. The icon arrives
// through a callback, so the item may already be flying before its texture is set.
void ActDroppedItem::SetItem(std::int32_t index, std::int32_t id, std::int32_t count,
                             engine::Vector3 dropPosition) {
    RW_PATCH(ActDroppedItem, SetItem, index, id, count, dropPosition);
    itemId = id;
    itemCount = count;
    droppedItem = DataManager::Instance().GetItemById(id);
    // An unknown id hides the object and stops here, with no icon, landing point or flight.
    if (!droppedItem) {
        P::LogError(fmt::format(kNoItem, id));
        GetGameObject()->SetActive(false);
        return;
    }
    const ::item& row = *droppedItem;
    engine::TextMesh* name = nameText.Get();
    auto colour = NameColors().find(row.quality);
    engine::Color parsed;
    if (name && colour != NameColors().end() &&
        engine::ColorUtility::TryParseHtmlString(colour->second, parsed))
        name->SetColor(parsed);
    if (name) name->SetText(row.name + " x" + ActGameConfig::ConvertText(count, true));
    // The icon name comes from the table: one that would leave the item atlas folder is refused.
    if (!IsSafeIconName(row.icon)) {
        P::LogError(fmt::format("item {0}: icon name '{1}' refused", id, row.icon));
    } else {
        const std::string path = fmt::format(itemResUrl, row.icon);
        // The callback holds a Ref rather than the raw pointer, so a load that ends after the item
        // was destroyed finds null and does nothing.
        engine::Ref<ActDroppedItem> self(this);
        m_icon = ResCacheManager::LoadAsset<engine::Texture2D>(
            path,
            [self](IResCache* cache) {
                ActDroppedItem* item = self.Get();
                auto* texture = cache ? dynamic_cast<engine::Texture2D*>(cache->CacheAsset()) : nullptr;
                // The held handle keeps the texture while the item lives.
                if (item && texture && item->itemMaterial)
                    item->itemMaterial->SetTexture(
                        "_MainTex", std::shared_ptr<engine::Texture2D>(texture, [](engine::Texture2D*) {}));
            },
            nullptr, eResCachePolicy::ReferenceCache, 60.0f);
    }
    // The landing point lies within DropCircleFar of a spot DropPosFar from the drop towards the
    // map centre. The distance is drawn evenly along the radius, not over the area, so items
    // gather more densely near the middle.
    const float r = engine::Random::Range(-DropCircleFar, DropCircleFar);
    const int degrees = engine::Random::Range(0, 360);
    TargetPosition = dropPosition + CentreVector(dropPosition, DropPosFar) +
                     ActTurnXZ({r, 0.0f, 0.0f}, static_cast<float>(degrees));
    const engine::Vector3 start = dropPosition;
    // The control point is midway between start and target, raised by 5, which bends the flight
    // into an arc.
    const engine::Vector3 control = (start + TargetPosition) * 0.5f + engine::Vector3{0.0f, 5.0f, 0.0f};
    engine::Transform* t = GetTransform();
    ActScene* scene = ActScene::Inst.Get();
    // Positions are written as local ones under the entity container, and PickUpAnim reads the
    // local position back in the same way. Without a scene the parent is left unchanged.
    if (scene && scene->EntityContainer) t->SetParent(scene->EntityContainer.Get(), false);
    t->SetLocalPosition(start);
    // The tween's getter and setter share this value. It is on the heap because both lambdas
    // outlive this call.
    auto progress = std::make_shared<float>(0.0f);
    engine::Ref<ActDroppedItem> self(this);
    const engine::Vector3 target = TargetPosition;
    m_tween =
        engine::DOTween::To([progress] { return *progress; },
                            [progress, self, start, control, target](const float& v) {
                                *progress = v;
                                if (ActDroppedItem* item = self.Get())
                                    item->GetTransform()->SetLocalPosition(
                                        BezierUtils::CalculateCubicBezierPoint(v, start, control, target));
                            },
                            1.0f, kActDropFlyTime);
    // The landing effect and sound wait for the end of the flight, and each is optional: an id of
    // 0 or less means none.
    m_tween->OnComplete(engine::Unowned([self] {
        ActDroppedItem* item = self.Get();
        if (!item || !item->droppedItem) return;
        item->m_tween = nullptr;
        if (item->droppedItem->sceneEffects > 0)
            item->mapEffect = MapEffectMgr::Instance().AddParentEffect(
                item->droppedItem->sceneEffects, item->GetTransform(), engine::Vector3{}, nullptr,
                ActEntity::kEffectLayer);
        if (item->droppedItem->SceneMusic > 0) ActDropPlaySound(item->droppedItem->SceneMusic);
    }));
    // Each item takes three neighbouring render queues in the order icon, second renderer, name.
    // Index 2 uses the base plus 6, 7 and 8 and index 3 starts at plus 9, so the layers of two
    // items with different indexes never interleave.
    if (itemMaterial) itemMaterial->SetRenderQueue(index * 3 + renderQueue);
    if (itemDiMaterial) itemDiMaterial->SetRenderQueue(index * 3 + renderQueue + 1);
    if (name) name->GetMaterial()->SetRenderQueue(index * 3 + renderQueue + 2);
}

// Flies the item to the own role and then runs the action. The action is called even if the item
// or role has gone meanwhile, so it has to check both for itself.
void ActDroppedItem::PickUpAnim(std::function<void()> action) {
    RW_PATCH(ActDroppedItem, PickUpAnim, action);
    if (mapEffect) mapEffect->Destroy(false);
    mapEffect = nullptr;
    // The drop flight may still be running and would write the same local position on each step.
    if (m_tween) m_tween->Kill();
    // Taken from where the item is now, which can be a point in mid-air if it is picked before
    // landing.
    const engine::Vector3 start = GetTransform()->LocalPosition();
    auto progress = std::make_shared<float>(0.0f);
    engine::Ref<ActDroppedItem> self(this);
    m_tween = engine::DOTween::To(
        [progress] { return *progress; },
        [progress, self, start](const float& v) {
            *progress = v;
            ActPlayerEntity* role = ActGameModel::Model ? ActGameModel::Model->MyRole.Get() : nullptr;
            ActDroppedItem* item = self.Get();
            if (!role || !item) return;
            // The role's position is read afresh on each step, so the item follows a moving role.
            // At v 0.5 it is halfway between its start and wherever the role stands then, and at 1
            // it is on the role.
            item->GetTransform()->SetLocalPosition(start + (role->Position() - start) * v);
        },
        1.0f, kActDropFlyTime);
    m_tween->OnComplete(engine::Unowned([self, action = std::move(action)] {
        if (ActDroppedItem* item = self.Get()) item->m_tween = nullptr;
        if (action) action();
    }));
}

// ---- ActDroppedMgr ----

ActDroppedMgr& ActDroppedMgr::Inst() {
    static ActDroppedMgr mgr;
    return mgr;
}

// Loads the prefab and sets the item up in a callback. The item joins droppedItems only when that
// callback runs, so callers can't count on finding it there on return, and the list follows the
// order in which loads complete.
void ActDroppedMgr::CreateDropped(std::int32_t index, std::int32_t itemId, std::int32_t itemCount,
                                  engine::Vector3 dropPosition) {
    RW_PATCH(ActDroppedMgr, CreateDropped, index, itemId, itemCount, dropPosition);
    auto done = [index, itemId, itemCount, dropPosition](engine::GameObject* obj) {
        ActDroppedItem* item = obj ? obj->GetComponent<ActDroppedItem>() : nullptr;
        if (!item) return;  // an unusable instance is dropped
        item->SetItem(index, itemId, itemCount, dropPosition);
        ++MadeCount;
        Inst().droppedItems.emplace_back(item);
    };
    // When LoadTemplate is set it replaces the resource cache as the source, with the same
    // completion step.
    if (LoadTemplate) {
        LoadTemplate(DroppedResUrl, done);
        return;
    }
    ResCacheManager::LoadPrefab(
        DroppedResUrl,
        [done](IResCache* cache) { done(cache && cache->IsUsable() ? cache->Instanc() : nullptr); }, nullptr,
        eResCachePolicy::ReferenceCache, 60.0f);
}

// The first boss in the entity service's list marks the drop place. With no service, no boss or a
// null first entry it falls back to the map centre.
engine::Vector3 ActDroppedMgr::GetDropPosition() const {
    RW_PATCH(ActDroppedMgr, GetDropPosition);
    if (ActScene::EntityService) {
        const std::vector<ActEntity*>& bosses =
            ActScene::EntityService->GetEntitysByType(ArpgSpriteType::BossSprite);
        if (!bosses.empty() && bosses.front()) return bosses.front()->Position();
    }
    return ActDroppedItem::MapCenterPosition;
}

// For items dropped at GetDropPosition this is the middle of the circle in which SetItem scatters
// them.
engine::Vector3 ActDroppedMgr::GetPromptDropPosition() const {
    RW_PATCH(ActDroppedMgr, GetPromptDropPosition);
    const engine::Vector3 p = GetDropPosition();
    return p + ActDroppedItem::CentreVector(p, ActDroppedItem::DropPosFar);
}

// Goes on in the same direction as the prompt position, past the scatter circle: a far of 0 is on
// its outer edge, larger values lie that much beyond.
engine::Vector3 ActDroppedMgr::GetLatelyPosition(float far) const {
    RW_PATCH(ActDroppedMgr, GetLatelyPosition, far);
    const engine::Vector3 p = GetDropPosition();
    return p +
           ActDroppedItem::CentreVector(p, ActDroppedItem::DropPosFar + ActDroppedItem::DropCircleFar + far);
}

// Collects what lies in reach of the own role. In the PickUp state items are reported, flown to
// the role and taken off the list; in GameSettlement they are only reported and stay where they
// are.
void ActDroppedMgr::OnPickUp() {
    RW_PATCH(ActDroppedMgr, OnPickUp);
    ActScene* scene = ActScene::Inst.Get();
    if (!scene) return;
    const ActGameState state = scene->CurState;
    if (state != ActGameState::PickUp && state != ActGameState::GameSettlement) return;
    ActPlayerEntity* role = ActGameModel::Model ? ActGameModel::Model->MyRole.Get() : nullptr;
    if (!role) return;
    // Squared once so the loop can compare squared lengths without a root. An item at exactly
    // PickUpFar is out of reach.
    const float reach = PickUpFar * PickUpFar;
    for (std::size_t i = 0; i < droppedItems.size();) {
        ActDroppedItem* item = droppedItems[i].Get();
        if (!item) {
            // The index stays put after an erase, because the next item has moved into this slot.
            droppedItems.erase(droppedItems.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Measures to the landing point, not to the item's current place, so an item still in the
        // air can be picked up. Height counts too.
        if ((item->TargetPosition - role->Position()).SqrMagnitude() >= reach) {
            ++i;
            continue;
        }
        if (item->isCanPick) {
            // Cleared before sending, so repeated calls report an item once, even while it stays
            // on the list during settlement.
            item->isCanPick = false;
            if (ActScene::ActLuaMgr) ActScene::ActLuaMgr->SendPickUpItem(item->itemId);
        }
        if (state != ActGameState::PickUp) {
            ++i;
            continue;
        }
        ActDropPlaySound(kPickUpSound);
        engine::Ref<ActDroppedItem> self(item);
        item->PickUpAnim([self] {
            ActDroppedItem* picked = self.Get();
            if (!picked) return;
            // The role is looked up again, since it may have gone during the flight. The floating
            // text needs it, but counting and destroying the item do not.
            ActPlayerEntity* me = ActGameModel::Model ? ActGameModel::Model->MyRole.Get() : nullptr;
            if (me && picked->droppedItem)
                ActBattleFloatingTextMgr::Instance().Create(
                    me->transform.Get(),
                    ActDropText(kPickUpText, picked->droppedItem->name, picked->itemCount),
                    ActBattleFloatingTextMgr::Dropped, 1.0f);
            ++PickedCount;
            engine::Object::Destroy(picked->GetGameObject());
        });
        // Removed as soon as the flight starts, so the next call can't restart it. From here the
        // item ends itself through its tween, out of reach of Clear.
        droppedItems.erase(droppedItems.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Destroys the listed items that still exist; their OnDestroy ends tweens and gives back effects
// and icons.
void ActDroppedMgr::Clear() {
    RW_PATCH(ActDroppedMgr, Clear);
    for (engine::Ref<ActDroppedItem>& ref : droppedItems)
        if (ActDroppedItem* item = ref.Get()) engine::Object::Destroy(item->GetGameObject());
    droppedItems.clear();
}

void ActDroppedMgr::BindScript(ScriptBinder& b) {
    using C = ActDroppedMgr;
    b.Class<ActDroppedMgr>()
        .StaticProperty("Inst", [] { return &Inst(); })
        .Method("CreateDropped",
                [](C& c, std::int32_t index, std::int32_t itemId, std::int32_t itemCount,
                   engine::Vector3 dropPosition) { c.CreateDropped(index, itemId, itemCount, dropPosition); })
        .Method("GetDropPosition", [](C& c) { return c.GetDropPosition(); })
        .Method("GetPromptDropPosition", [](C& c) { return c.GetPromptDropPosition(); })
        .Method("GetLatelyPosition", [](C& c, float far) { return c.GetLatelyPosition(far); })
        .Property("droppedItems", [](C& c) {
            // The items still on the ground, in creation order.
            auto items = std::make_shared<std::vector<ActDroppedItem*>>();
            // Scripts get a fresh list with destroyed items left out, so changing it does not
            // touch the manager's own.
            for (const engine::Ref<ActDroppedItem>& ref : c.droppedItems)
                if (ActDroppedItem* item = ref.Get()) items->push_back(item);
            return items;
        });
    // Only getters are bound, which leaves these item values read-only for scripts.
    b.Class<ActDroppedItem>()
        .Base<engine::Component>()
        .Property("itemId", [](ActDroppedItem& i) { return i.itemId; })
        .Property("itemCount", [](ActDroppedItem& i) { return i.itemCount; })
        .Property("isCanPick", [](ActDroppedItem& i) { return i.isCanPick; })
        .Property("TargetPosition", [](ActDroppedItem& i) { return i.TargetPosition; });
}
