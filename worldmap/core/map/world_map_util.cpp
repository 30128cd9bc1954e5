/*
 * Maps world positions to points inside UI rectangles, keeps pop-ups on the canvas, and offers
 * small helpers for colours, text, layers and ids. Placement goes from the world through the map
 * camera to the screen, then through the UI camera into the rectangle; the setters build on the
 * getters, so a failed lookup travels on as OffscreenPos. Public methods begin with an
 * RW_PATCH_STATIC line that repeats their name and arguments, so a changed signature must be
 * changed there too. The role and fight-room ids share one locked, process-wide store.
 */
#include "worldmap/core/map/world_map_util.h"

#include <charconv>
#include <mutex>

#include "config/data_manager.h"
#include "config/generated/records/type_union_badge.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "util/game_utility_ui_links.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/elements/base/element_hash_id.h"
#include "worldmap/elements/base/i_game_asset.h"

namespace {

// Gives null both for a null transform and for an object without a RectTransform, so callers need
// one check for the two cases.
engine::RectTransform* MapUtilRect(engine::Transform* transform) {
    return transform ? transform->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

// The map camera's screen point of world as a local point of rect through the UI camera.
engine::Vector2 MapUtilToLocal(engine::Vector3 world, engine::RectTransform* rect) {
    // The rectangle must already be checked by the caller; the map camera is checked here, which
    // is why GetPosToUIPosition does not test it.
    engine::Camera* map = WorldMapUtil::MapCamera();
    if (!map) return WorldMapUtil::OffscreenPos;
    const engine::Vector3 screen = map->WorldToScreenPoint(world);
    engine::Vector2 local;
    // Two cameras take part: the map camera projects the world point, the UI camera reads the
    // screen point back. Using one for both would land in the wrong space.
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {screen.x, screen.y},
                                                                     WorldMapUtil::UICamera(), local);
    return local;
}

// UTF-16 units of the UTF-8 character that starts with lead.
int MapUtilUnits(unsigned char lead) {
    // A lead byte of 0xF0 or more starts a character beyond U+FFFF, which UTF-16 stores as a
    // surrogate pair.
    return lead >= 0xF0 ? 2 : 1;
}
std::size_t MapUtilLength(unsigned char lead) {
    // Expects the first byte of a character, not a continuation byte. For example, 0xE4 starts a
    // three-byte character that counts as one unit.
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

}  // namespace

engine::Camera* WorldMapUtil::MapCamera() {
    RW_PATCH_STATIC(WorldMapUtil, MapCamera);
    MapCameraController* rig = MapCameraController::Instance();
    return rig ? rig->MapCamera() : nullptr;
}

engine::Camera* WorldMapUtil::UICamera() {
    RW_PATCH_STATIC(WorldMapUtil, UICamera);
    auto entry = GameUtilityUILinks::GameEntry();
    return entry ? entry->UICamera() : nullptr;
}

engine::Vector2 WorldMapUtil::GetEntityToUIPosition(const WorldMapSystem::SceneEntityBase* entityBase,
                                                    engine::Transform* transform, engine::Vector3 offPos) {
    RW_PATCH_STATIC(WorldMapUtil, GetEntityToUIPosition, entityBase, transform, offPos);
    // The loaded test comes before Entity() is used; the asset and its object are still checked
    // for null afterwards.
    if (!entityBase || !transform || !MapCamera() || !entityBase->IsLoaded()) return OffscreenPos;
    IGameAsset* asset = entityBase->Entity();
    engine::GameObject* obj = asset ? asset->Obj() : nullptr;
    engine::RectTransform* rect = MapUtilRect(transform);
    if (!obj || !rect) return OffscreenPos;
    return MapUtilToLocal(obj->GetTransform()->Position() + offPos, rect);
}

engine::Vector2 WorldMapUtil::GetEntityToUIPosition1(const WorldMapSystem::SceneEntityBase* entityBase,
                                                     engine::Vector3 offPos, engine::Transform* transform) {
    RW_PATCH_STATIC(WorldMapUtil, GetEntityToUIPosition1, entityBase, offPos, transform);
    // Differs from GetEntityToUIPosition in argument order alone.
    return GetEntityToUIPosition(entityBase, transform, offPos);
}

void WorldMapUtil::SetEntityToUIPosition(engine::Transform* transform,
                                         const WorldMapSystem::SceneEntityBase* entityBase,
                                         engine::Transform* spToLptransform, engine::Vector3 offPos) {
    RW_PATCH_STATIC(WorldMapUtil, SetEntityToUIPosition, transform, entityBase, spToLptransform, offPos);
    const engine::Vector2 p = GetEntityToUIPosition(entityBase, spToLptransform, offPos);
    // The point is local to spToLptransform, so the item lines up when its parent shares that
    // space. If nothing could be placed, the item is moved to OffscreenPos rather than left at its
    // old spot.
    if (transform) transform->SetLocalPosition({p.x, p.y, 0.0f});
}

engine::Vector2 WorldMapUtil::GetPosToUIPosition(engine::Vector3 pos, engine::Transform* transform,
                                                 engine::Vector3 offPos) {
    RW_PATCH_STATIC(WorldMapUtil, GetPosToUIPosition, pos, transform, offPos);
    engine::RectTransform* rect = MapUtilRect(transform);
    if (!rect) return OffscreenPos;
    return MapUtilToLocal(pos + offPos, rect);
}

void WorldMapUtil::SetPosToUIPosition(engine::Transform* transform, engine::Vector3 pos,
                                      engine::Transform* parent, engine::Vector3 offPos) {
    RW_PATCH_STATIC(WorldMapUtil, SetPosToUIPosition, transform, pos, parent, offPos);
    const engine::Vector2 p = GetPosToUIPosition(pos, parent, offPos);
    // As with entities, a failed lookup moves the item offscreen, and z is set to 0.
    if (transform) transform->SetLocalPosition({p.x, p.y, 0.0f});
}

void WorldMapUtil::UIWorldPointToLocalPoint(engine::Vector3 worldPoint, engine::RectTransform* transform,
                                            engine::Camera* uiCamera, engine::Vector2& localPoint) {
    RW_PATCH_STATIC(WorldMapUtil, UIWorldPointToLocalPoint, worldPoint, transform, uiCamera, localPoint);
    // Here the world point lies in the UI camera's own space, so the same camera is used in both
    // directions and the map camera plays no part.
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(uiCamera, worldPoint);
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(transform, screen, uiCamera, localPoint);
}

void WorldMapUtil::SetUIRectTransform(engine::RectTransform* trans, engine::Vector3 worldPoint,
                                      engine::Vector2 size) {
    RW_PATCH_STATIC(WorldMapUtil, SetUIRectTransform, trans, worldPoint, size);
    if (!trans) return;
    constexpr float kMargin = 30.0f;
    engine::Vector2 p;
    UIWorldPointToLocalPoint(worldPoint, trans->ParentRect(), UICamera(), p);
    // The layout is rebuilt before the size is read; otherwise newly changed content would be
    // measured with its old width and height.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(trans);
    const engine::Rect own = trans->GetRect();
    const float w = own.width;
    const float h = own.height;
    float W = 0.0f;
    float H = 0.0f;
    if (auto entry = GameUtilityUILinks::GameEntry())
        if (engine::Canvas* canvas = entry->Canvas())
            if (auto* root = canvas->GetGameObject()->GetComponent<engine::RectTransform>()) {
                const engine::Rect r = root->GetRect();
                W = r.width;
                H = r.height;
            }
    float x = 0.0f;
    // x is the pop-up's left edge. With W = 1000, w = 200, no offset and p.x = -450, the edge
    // would be at -550, beyond -500, so x becomes -470. The margin applies once an edge is
    // crossed: a left edge at -490 stays there.
    if (p.x - w / 2 < -W / 2)
        x = -W / 2 + kMargin + size.x;
    else if (p.x + w / 2 > W / 2)
        x = W / 2 - w - kMargin - size.x;
    else
        x = p.x - w / 2 - size.x;
    float y = 0.0f;
    // y is the top edge, and the pop-up hangs down from it. With H = 600, h = 100, no offset and
    // p.y = -250, the bottom would be at -350, so y becomes -170 and the bottom rests at -270, 30
    // above the canvas edge.
    if (p.y > H / 2)
        y = H / 2 - kMargin - size.y;
    else if (p.y - h < -H / 2)
        y = -H / 2 + h + kMargin + size.y;
    else
        y = p.y - size.y;
    trans->SetAnchoredPosition({x, y});
}

bool WorldMapUtil::IsClickRectTransform(engine::RectTransform* trans) {
    RW_PATCH_STATIC(WorldMapUtil, IsClickRectTransform, trans);
    if (engine::Input::TouchCount() == 0) return true;
    const engine::Touch touch = engine::Input::GetTouch(0);
    // The rectangle is tested in the frame the finger goes down; moves, holds and releases answer
    // true wherever they are.
    if (touch.phase != engine::TouchPhase::Began) return true;
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(trans, touch.position, UICamera(),
                                                                          local))
        return false;
    const engine::Rect r = trans->GetRect();
    // The rectangle is in local units around its pivot, so r.x and r.y are usually negative.
    // Points on the border count as inside.
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

engine::Color WorldMapUtil::GetKeyValueTableColor(const std::string& key) {
    RW_PATCH_STATIC(WorldMapUtil, GetKeyValueTableColor, key);
    const std::string value = DataManager::Instance().GetValueByKey(key);
    const engine::Color black{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<std::string_view> parts;
    // Empty parts are kept, so an empty value gives one empty part and ends as black. The parts
    // are views into value, which must stay alive and unchanged while they are read.
    for (std::size_t start = 0;;) {
        const std::size_t end = value.find('|', start);
        parts.emplace_back(
            std::string_view(value).substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (parts.size() < 3) return black;
    float rgb[3] = {};
    for (int i = 0; i < 3; ++i) {
        double number = 0.0;
        const auto [ptr, ec] = std::from_chars(parts[i].data(), parts[i].data() + parts[i].size(), number);
        // The whole part must be a number: "12a", " 12" and an empty part all give black.
        // "255|128|0" gives about 1, 0.5 and 0; parts after the third are ignored and values are
        // not clamped.
        if (ec != std::errc() || ptr != parts[i].data() + parts[i].size()) return black;
        rgb[i] = static_cast<float>(number / 255.0);
    }
    return {rgb[0], rgb[1], rgb[2], 1.0f};
}

engine::Color WorldMapUtil::GetAllianceUnionBadgeTableColor(std::int32_t id) {
    RW_PATCH_STATIC(WorldMapUtil, GetAllianceUnionBadgeTableColor, id);
    if (id <= 0) return {0.0f, 0.0f, 0.0f, 1.0f};
    const ::type_union_badge* row = DataManager::Instance().GetAllianceUnionBadgeById(id);
    if (!row) return {0.0f, 0.0f, 0.0f, 1.0f};
    // A row of 51, 102, 204 gives 0.2, 0.4, 0.8, with full opacity.
    return {row->rgb1 / 255.0f, row->rgb2 / 255.0f, row->rgb3 / 255.0f, 1.0f};
}

std::string WorldMapUtil::GetStrLimitSize(std::string_view str) {
    RW_PATCH_STATIC(WorldMapUtil, GetStrLimitSize, str);
    if (str.empty()) return {};
    int units = 0;
    std::size_t cut = std::string_view::npos;  // the byte end of the first 6 units
    for (std::size_t at = 0; at < str.size();) {
        const auto lead = static_cast<unsigned char>(str[at]);
        const int u = MapUtilUnits(lead);
        // The cut is fixed at the first character that would pass 6 units, while the loop goes on
        // to count the total. Five letters and then an emoji make 5 + 2 = 7, so the cut falls
        // before the emoji.
        if (cut == std::string_view::npos && units + u > 6) cut = at;
        units += u;
        at += MapUtilLength(lead);
        if (at > str.size()) at = str.size();
    }
    // Exactly 6 units come back unchanged; "abcdefg" has 7 and becomes "abcdef..".
    if (units < 7) return std::string(str);
    return std::string(str.substr(0, cut == std::string_view::npos ? str.size() : cut)) + "..";
}

void WorldMapUtil::SetLocalScale(engine::Transform* transform, float x, float y, float z) {
    RW_PATCH_STATIC(WorldMapUtil, SetLocalScale, transform, x, y, z);
    if (transform) transform->SetLocalScale({x, y, z});
}

void WorldMapUtil::SetGoLayer(engine::Transform* transform, int layer) {
    RW_PATCH_STATIC(WorldMapUtil, SetGoLayer, transform, layer);
    if (!transform) return;
    // The recursion handles each subtree before the object itself, so the transform passed in gets
    // its layer last.
    for (int i = 0; i < transform->ChildCount(); ++i)
        SetGoLayer(transform->GetChild(i), layer);
    transform->GetGameObject()->SetLayer(layer);
}

namespace {

// One lock covers both dictionaries and both counters, so an id is looked up and handed out in a
// single step.
struct EntityRoleIds {
    std::mutex lock;
    std::unordered_map<std::int64_t, std::int32_t> roleDict;
    std::int32_t key = ElementHashId::InternalCity;
    std::unordered_map<std::int64_t, std::int32_t> FightDict;
    std::int32_t fightKey = 1;
    EntityRoleIds() {
        roleDict.reserve(1024);
        FightDict.reserve(1024);
    }
};

EntityRoleIds& RoleIds() {
    // A function-local static is built on first use, once even with several threads, and keeps the
    // ids until the process ends.
    static EntityRoleIds ids;
    return ids;
}

}  // namespace

std::int32_t EntityRoleUtil::GetRoleId(std::int64_t roleId) {
    RW_PATCH_STATIC(EntityRoleUtil, GetRoleId, roleId);
    EntityRoleIds& ids = RoleIds();
    std::lock_guard<std::mutex> guard(ids.lock);
    auto [it, added] = ids.roleDict.try_emplace(roleId, 0);
    // Ids are 100 apart: from a key of 1000000 the first role gets 100000000, the next 100000100.
    // The product fits an int32 while key is at most 21474836. A known role keeps its id and uses
    // up no key.
    if (added) it->second = ids.key++ * 100;
    return it->second;
}

std::int32_t EntityRoleUtil::GetFightRoomId(std::int64_t fightRoomId) {
    RW_PATCH_STATIC(EntityRoleUtil, GetFightRoomId, fightRoomId);
    EntityRoleIds& ids = RoleIds();
    std::lock_guard<std::mutex> guard(ids.lock);
    auto [it, added] = ids.FightDict.try_emplace(fightRoomId, 0);
    // The 0 put in by try_emplace is replaced while the lock is held, so no other caller sees it.
    // Rooms have their own counter and do not move the role keys.
    if (added) it->second = ids.fightKey++;
    return it->second;
}
