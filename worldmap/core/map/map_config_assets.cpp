/*
 * Reads a config asset as text, parses it as JSON and passes the finished manager, or null on
 * failure, to the caller's callback. The general template serves the managers whose whole content
 * sits in one file. The road-mesh specialization first reads a list of entries, then requests one
 * further file per entry. Those requests share one RoadMeshLoad, which counts arrivals and hands
 * the manager over on the last of them.
 */
#include "worldmap/core/map/map_config_assets.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/resource_manager.h"
#include "platform/io/text_asset.h"
#include "util/p.h"
#include "worldmap/core/map/area_mesh_file.h"

template <class Mgr>
void LoadMapConfigAsset(const std::string& path, engine::Deferred<void(std::shared_ptr<Mgr>)> done) {
    ResourceManager::Load<engine::TextAsset>(
        path, engine::Unowned([path, done = std::move(done)](engine::TextAsset* asset) {
            // Stays null when the asset is missing or an exception is caught, so the single call
            // at the end reports success and failure alike.
            std::shared_ptr<Mgr> mgr;
            if (!asset) {
                P::LogErrorFormat("LoadMapConfigAsset: no asset {0}", path);
            } else {
                try {
                    mgr = Mgr::Load(nlohmann::json::parse(asset->Text()));
                } catch (const std::exception& e) {
                    P::LogErrorFormat("LoadMapConfigAsset: {0} is no saved config: {1}", path,
                                      std::string(e.what()));
                }
            }
            if (done) done(std::move(mgr));
        }),
        eResCachePolicy::NoCache);
}

// The template's body is visible in this file alone, so these instantiations supply the
// definitions that the extern template declarations in the header promise.
template void LoadMapConfigAsset<MapRoadConfigMgr>(const std::string&,
                                                   engine::Deferred<void(std::shared_ptr<MapRoadConfigMgr>)>);
template void LoadMapConfigAsset<MapObstacleConfigMgr>(
    const std::string&, engine::Deferred<void(std::shared_ptr<MapObstacleConfigMgr>)>);

namespace {

struct RoadMeshEntry {
    std::int32_t id = 0;
    std::string mesh;
};

// The entries of a saved road-mesh list; throws on any other form.
std::vector<RoadMeshEntry> RoadMeshEntries(std::string_view text) {
    // parse throws on malformed text, at on a missing key and get on a type it cannot convert, so
    // one bad entry rejects the whole list.
    const nlohmann::json saved = nlohmann::json::parse(text);
    std::vector<RoadMeshEntry> entries;
    for (const nlohmann::json& item : saved.at("list"))
        entries.push_back({item.at("id").get<std::int32_t>(), item.at("mesh").get<std::string>()});
    return entries;
}

// The meshes still on their way and what gets the configs once the last one is in.
struct RoadMeshLoad {
    // Slot i belongs to entry i of the file, so the final order does not depend on which mesh
    // arrives first.
    std::vector<RoadMeshConfigRecord> records;
    std::size_t pending = 0;
    engine::Deferred<void(std::shared_ptr<MapRoadMeshConfigs>)> done;

    // Takes one arrival off the count and builds the manager at zero. With two entries the count
    // starts at 3: the two meshes bring it to 1, and the closing call after the request loop to 0.
    void Arrived() {
        if (--pending != 0) return;
        auto mgr = std::make_shared<MapRoadMeshConfigs>();
        for (RoadMeshConfigRecord& record : records)
            if (record.mesh) mgr->list.push_back(std::move(record));
        // Runs once the list is complete and before anyone else sees the manager.
        mgr->OnAfterDeserialize();
        if (done) done(std::move(mgr));
    }
};

}  // namespace

template <>
void LoadMapConfigAsset<MapRoadMeshConfigs>(
    const std::string& path, engine::Deferred<void(std::shared_ptr<MapRoadMeshConfigs>)> done) {
    ResourceManager::Load<engine::TextAsset>(
        path, engine::Unowned([path, done = std::move(done)](engine::TextAsset* asset) {
            std::vector<RoadMeshEntry> entries;
            if (!asset) {
                P::LogErrorFormat("LoadMapConfigAsset: no asset {0}", path);
                if (done) done(nullptr);
                return;
            }
            try {
                entries = RoadMeshEntries(asset->Text());
            } catch (const std::exception& e) {
                P::LogErrorFormat("LoadMapConfigAsset: {0} is no saved config: {1}", path,
                                  std::string(e.what()));
                if (done) done(nullptr);
                return;
            }
            auto load = std::make_shared<RoadMeshLoad>();
            load->done = done;
            load->records.resize(entries.size());
            // The extra one matters when a mesh callback runs inside its own Load call: the count
            // could otherwise hit zero with later entries not yet requested. For an empty list the
            // count is 1, and the call after the loop hands over an empty manager.
            load->pending = entries.size() + 1;  // held until every request is made
            for (std::size_t i = 0; i < entries.size(); ++i) {
                load->records[i].id = entries[i].id;
                // An entry without a file still counts as arrived, or the count would never reach
                // zero and done would never run.
                if (entries[i].mesh.empty()) {
                    P::LogErrorFormat("LoadMapConfigAsset: {0}: road mesh {1} names no mesh file", path,
                                      entries[i].id);
                    load->Arrived();
                    continue;
                }
                // The callback shares ownership of load, which keeps the records and done alive
                // after the outer callback has returned.
                ResourceManager::Load<engine::TextAsset>(
                    entries[i].mesh,
                    engine::Unowned([load, i, meshPath = entries[i].mesh](engine::TextAsset* mesh) {
                        if (!mesh)
                            P::LogErrorFormat("LoadMapConfigAsset: no mesh file {0}", meshPath);
                        else
                            load->records[i].mesh = AreaMeshFile::Read(mesh->Bytes(), meshPath);
                        load->Arrived();
                    }),
                    eResCachePolicy::NoCache);
            }
            load->Arrived();
        }),
        eResCachePolicy::NoCache);
}
