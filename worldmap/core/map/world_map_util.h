#pragma once
// Helpers that place UI items over world-map entities and positions (through the map camera into
// a UI rectangle, then the UI camera), keep pop-ups inside the canvas, test whether a press fell
// inside a rectangle, read colours from config rows, and two dictionary helpers. Main thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {
class Camera;
class RectTransform;
class Transform;
}  // namespace engine

namespace WorldMapSystem {
class SceneEntityBase;
}

class WorldMapUtil {
public:
    WorldMapUtil() = delete;

    // Answered when an item cannot be placed.
    static inline engine::Vector2 OffscreenPos{-9999.0f, -9999.0f};
    static inline bool IsStandaloneClick = false;

    // The map camera (the rig's) and the UI camera (the application root's); null without them.
    static engine::Camera* MapCamera();
    static engine::Camera* UICamera();

    // The loaded entity's object position + offPos through the map camera, as a local point of
    // transform's rectangle through the UI camera; OffscreenPos when anything is missing.
    static engine::Vector2 GetEntityToUIPosition(const WorldMapSystem::SceneEntityBase* entityBase,
                                                 engine::Transform* transform, engine::Vector3 offPos);
    static engine::Vector2 GetEntityToUIPosition1(const WorldMapSystem::SceneEntityBase* entityBase,
                                                  engine::Vector3 offPos, engine::Transform* transform);
    static void SetEntityToUIPosition(engine::Transform* transform,
                                      const WorldMapSystem::SceneEntityBase* entityBase,
                                      engine::Transform* spToLptransform, engine::Vector3 offPos);
    static engine::Vector2 GetPosToUIPosition(engine::Vector3 pos, engine::Transform* transform,
                                              engine::Vector3 offPos);
    static void SetPosToUIPosition(engine::Transform* transform, engine::Vector3 pos,
                                   engine::Transform* parent, engine::Vector3 offPos);
    static void UIWorldPointToLocalPoint(engine::Vector3 worldPoint, engine::RectTransform* transform,
                                         engine::Camera* uiCamera, engine::Vector2& localPoint);

    // Places the pop-up at worldPoint's UI point, 30 units inside the canvas edges, size as offset.
    static void SetUIRectTransform(engine::RectTransform* trans, engine::Vector3 worldPoint,
                                   engine::Vector2 size);
    // False only for a touch that begins outside the rectangle this frame.
    static bool IsClickRectTransform(engine::RectTransform* trans);

    // A key_value row "r|g|b" (0..255) as a colour; black with fewer than three parts or no row.
    static engine::Color GetKeyValueTableColor(const std::string& key);
    // The badge row's rgb1..3; black for id <= 0 or no row.
    static engine::Color GetAllianceUnionBadgeTableColor(std::int32_t id);
    // Up to 6 characters as is; longer texts are cut to their first 6 and given "..". Characters
    // count in UTF-16 units, and a character is never cut in two.
    static std::string GetStrLimitSize(std::string_view str);

    static void SetLocalScale(engine::Transform* transform, float x, float y, float z);
    // Every descendant (children before parents), then the transform's own object.
    static void SetGoLayer(engine::Transform* transform, int layer);

    template <class K, class V, class... Rest>
    static void AddOrReplace(std::unordered_map<K, V, Rest...>& self, const K& key, V val) {
        self.insert_or_assign(key, std::move(val));
    }
    template <class Map>
    static std::vector<typename Map::mapped_type> ToList(const Map& dictionary) {
        std::vector<typename Map::mapped_type> list;
        list.reserve(dictionary.size());
        for (const auto& entry : dictionary)
            list.push_back(entry.second);
        return list;
    }
};

// Small int32 ids of 64-bit role and fight-room ids, kept for the life of the process.
class EntityRoleUtil {
public:
    EntityRoleUtil() = delete;
    // The role's id; a new role gets key x 100 (key from 1000000, one up per role).
    static std::int32_t GetRoleId(std::int64_t roleId);
    // The room's id; a new room gets the next of 1, 2, ...
    static std::int32_t GetFightRoomId(std::int64_t fightRoomId);
};

struct eUnitStatus {
    static constexpr std::int32_t Deploy = 0;
    static constexpr std::int32_t GoMarch = 1;
    static constexpr std::int32_t Battle = 2;
    static constexpr std::int32_t BackMarch = 3;
    static constexpr std::int32_t Escape = 4;
    static constexpr std::int32_t Stop = 5;
    static constexpr std::int32_t InCity = 6;
    static constexpr std::int32_t Death = 7;
    static constexpr std::int32_t BackCity = 8;
};

namespace WorldMap {
struct WorldMapEditorType {
    static constexpr std::int32_t Terrain = 1;
    static constexpr std::int32_t Terrain3 = 3;
    static constexpr std::int32_t Terrain4 = 4;
    static constexpr std::int32_t Terrain5 = 5;
    static constexpr std::int32_t Terrain6 = 6;
    static constexpr std::int32_t Terrain7 = 7;
    static constexpr std::int32_t Terrain8 = 8;
    static constexpr std::int32_t Terrain9 = 9;
    static constexpr std::int32_t None = 98;
    static constexpr std::int32_t City = 99;
};
}  // namespace WorldMap
