// Task rows (main, emperor, season quiz, camp, mini-camp), main tasks by incident type, and the
// mini-camp levels by rank and position, by points and by id, with their score ratio rows.

#include <string>

#include "config/data_manager.h"
#include "config/generated/records/camp_task.h"
#include "config/generated/records/emperor_season_quiz_task.h"
#include "config/generated/records/emperor_task.h"
#include "config/generated/records/mainTask.h"
#include "config/generated/records/miniCamp_integral_index.h"
#include "config/generated/records/miniCamp_level.h"
#include "config/generated/records/miniCamp_task.h"
#include "util/p.h"

using DataIndex::Insert;

namespace {

// Row is not deducible from the argument, so each caller names the record class. The id is
// captured by value, which lets the returned test outlive this call.
template <class Row>
auto IdIs(std::int32_t id) {
    return [id](const Row& r) { return r.Id == id; };
}

// Builds the index key of a row. FillMiniCampLevel composes its search key from rank, 10000 and
// position in this same order; change one without the other and lookups no longer meet the stored
// keys.
DataIndex::PackedKey RankPosition(const ::miniCamp_level& r) {
    return DataIndex::PackRow(r.rank, 10000, r.position);
}

}  // namespace

const ::mainTask* DataManager::GetMainTaskById(std::int32_t id) {
    RW_PATCH(DataManager, GetMainTaskById, id);
    return DataIndex::ScanStart(main_task, IdIs<::mainTask>(id));
}

// The result is a reference and can be walked without a null check, whether or not the type has
// rows.
const DataManager::Rows<::mainTask>& DataManager::GetMainTasksByIncidentType(std::int32_t type) {
    RW_PATCH(DataManager, GetMainTasksByIncidentType, type);
    // A type no row has gets the empty list rather than an error out of the lookup.
    const auto* group =
        taskTypeDict.Find(main_task, type, [](const ::mainTask& r) { return r.incidentType; });
    return group ? *group : m_noMainTasks;
}

const ::emperor_task* DataManager::GetEmperorTaskById(std::int32_t id) {
    RW_PATCH(DataManager, GetEmperorTaskById, id);
    return DataIndex::ScanStart(emperorTask, IdIs<::emperor_task>(id));
}

const ::emperor_season_quiz_task* DataManager::GetQuizTaskById(std::int32_t id) {
    RW_PATCH(DataManager, GetQuizTaskById, id);
    return DataIndex::ScanStart(EmperorSeasonQuizTasks, IdIs<::emperor_season_quiz_task>(id));
}

const ::camp_task* DataManager::GetCampTaskById(std::int32_t id) {
    RW_PATCH(DataManager, GetCampTaskById, id);
    return DataIndex::ScanStart(campTask, IdIs<::camp_task>(id));
}

const ::miniCamp_task* DataManager::GetMiniCampTaskById(std::int32_t id) {
    RW_PATCH(DataManager, GetMiniCampTaskById, id);
    return DataIndex::ScanStart(MiniCampTasks, IdIs<::miniCamp_task>(id));
}

// Hands out the whole rank and position index. FillMiniCampLevel uses the same miniCampLevelDIC
// with the same rows, insert mode and key function, so it makes no difference which of the two is
// called first. Keep those arguments equal in both.
const DataIndex::IndexMap<std::int32_t, const ::miniCamp_level*>& DataManager::GetMiniCampLevelList() {
    RW_PATCH(DataManager, GetMiniCampLevelList);
    return miniCampLevelDIC.Get(MiniCampPositions, Insert::Strict, "miniCamp_level", RankPosition);
}

const ::miniCamp_level* DataManager::FillMiniCampLevel(std::int32_t rank, std::int32_t position) {
    return miniCampLevelDIC.Find(MiniCampPositions, DataIndex::Pack(rank, 10000, position), Insert::Strict,
                                 "miniCamp_level", RankPosition);
}

// Searches the rows directly, because miniCampLevelDIC is keyed by rank and position and cannot
// answer for an Id.
const ::miniCamp_level* DataManager::GetMiniCampLevelById(std::int32_t id) {
    RW_PATCH(DataManager, GetMiniCampLevelById, id);
    return DataIndex::ScanStart(MiniCampPositions, IdIs<::miniCamp_level>(id));
}

// With integral values 0, 100 and 300 in table order, 150 points give the 100 row and 300 points
// give the 300 row. Points below the first row's value give null, as does a table that is not
// bound. In the order 0, 300, 100 the walk for 150 stops at 300 and answers the 0 row.
const ::miniCamp_level* DataManager::GetMiniCampLevelByIntegral(std::int32_t integral) {
    RW_PATCH(DataManager, GetMiniCampLevelByIntegral, integral);
    // The table's own order decides: the last row passed before the first one above the points.
    const ::miniCamp_level* passed = nullptr;
    if (MiniCampPositions)
        for (const auto& row : *MiniCampPositions) {
            // An empty slot neither ends the walk nor replaces the row passed so far.
            if (!row) continue;
            // The comparison is strict, so a row whose integral equals the points counts as
            // reached.
            if (row->integral > integral) break;
            passed = row.get();
        }
    return passed;
}

const DataIndex::IndexMap<std::int32_t, const ::miniCamp_integral_index*>&
DataManager::miniCampFixRatioDic() {
    RW_PATCH(DataManager, miniCampFixRatioDic);
    return m_miniCampFixRatioDic.Get(MiniCampFixRatios, Insert::Strict, "miniCamp_integral_index",
                                     [](const ::miniCamp_integral_index& r) { return r.Id; });
}

// Looks in the shared index instead of scanning. An unknown id is printed and answered with null,
// so the caller has to test the result.
const ::miniCamp_integral_index* DataManager::GetfixRatioCfgByID(std::int32_t id) {
    RW_PATCH(DataManager, GetfixRatioCfgByID, id);
    const auto& map = miniCampFixRatioDic();
    auto it = map.find(id);
    if (it != map.end()) return it->second;
    P::PrintError("no find miniCamp_integral_index cfg by id : " + std::to_string(id));
    return nullptr;
}
