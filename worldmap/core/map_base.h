#pragma once
// A map's data set and its load: the database of the map row's version, then (in MapWorld and
// MapKing) the terrain grid, the territory areas and the vision areas, one awaited asset a step,
// strictly one after another, into the map config manager; onLoaded runs after the last asset,
// before the renderers on the graphics processor are made.
//
// A failed step (a missing asset, a bad file, no map row) ends the load: it is logged with the
// step and the path, reported through the error reporter and kept in LoadError; onLoaded is not
// called and no later step runs. A database asset without bytes skips only its read.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/math/vector3.h"

class MapConfigMgr;

class MapBase {
public:
    enum class ConfigBlockingType : std::int32_t { mapblock = 1, obstacle = 2, road = 3 };
    using Action = std::function<void()>;

    virtual ~MapBase() = default;

    virtual void Clear() {}
    // The database of the map row of mapId (the base does not use onLoaded).
    virtual engine::Coroutine InitData(std::int32_t mapId, Action onLoaded);

    // "Assets/Configs/" + name + ".txt"
    static std::string VerifyTbFile(std::string_view name);
    // configPath with Name and mapName.
    std::string GetPath(std::string_view Name) const;

    engine::Vector3 WorldCameraPoint{};
    float WorldCameraZoom = 0.0f;
    std::int32_t WorldCameraZoomType = 0;
    std::vector<ConfigBlockingType> _ConfigBlocking;
    std::string mapName;
    static inline std::string configPath = "Assets/Configs/Map/{0}{1}.asset";
    MapConfigMgr* configMgr = nullptr;
    std::vector<std::int32_t> roadRenderStatus;

    // Why the last load ended early; empty after a load that reached its end.
    std::optional<std::string> LoadError;

protected:
    // The paths that differ between the map classes.
    struct MapPaths {
        std::string grid;
        std::string area;
        std::string vision;
        std::string gridPrefab;
    };

    // The common first stage; false when it failed (LoadError set).
    engine::Coroutine LoadDatabase(std::int32_t mapId, bool* ok);
    // The database, then steps 5 to 8 with the paths the class chooses from the row's version.
    engine::Coroutine LoadMap(std::int32_t mapId, Action onLoaded, bool king);
    void Fail(int step, const std::string& path, const std::string& what);

private:
    bool m_baseLoaded = false;
};

class MapWorld : public MapBase {
public:
    engine::Coroutine InitData(std::int32_t mapId, Action onLoaded) override;
};

// The king, camp, playoff, guide and mini-camp maps: their files by the map row's version.
class MapKing : public MapBase {
public:
    engine::Coroutine InitData(std::int32_t mapId, Action onLoaded) override;
};
