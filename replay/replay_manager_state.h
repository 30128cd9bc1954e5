#pragma once
// The replay player's state, shared by its source files (not for other code).

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "battle/units/i_caster.h"
#include "platform/core/ref.h"
#include "replay/replay_manager.h"
#include "replay/replay_object.h"
#include "replay/replay_object_recyle.h"
#include "replay/replay_timed_keys.h"

namespace replay_state {

// One entry of the object index table: a played-back object (empty once it is gone) or the
// placeholder of an ended one.
struct Entry {
    engine::Ref<ReplayObject> object;
    std::unique_ptr<ReplayObjectRecyle> recyle;
    IReplayObject* Get() const;
};

struct State {
    std::vector<ReplayManager::Waitable> wait_list;
    double wait_clock = 0;  // seconds of real time the playback ran unpaused (the waits' clock)
    std::map<std::uint16_t, Entry> dic_objects;  // by index, so that ends run in index order
    std::shared_ptr<ReplayData> data;
    std::int32_t index_frame = 0;
    std::int32_t playing_frame = -1;
    float time = 0;
    float update_time = 0;
    const ReplayFrame* next_frame = nullptr;
    ReplayManager::HandlerTable strategy;
    ReplayManager::HandlerTable strategy_alloc;
    bool handlers = false;
    bool is_inited = false;
    std::shared_ptr<ReplayPostionTable> dic_postions;
    std::shared_ptr<ReplayRotationTable> dic_rotations;
    std::shared_ptr<ReplayScaleTable> dic_scales;
    std::vector<ReplayManager::AllocTask> task_alloc;
    bool is_pause = false;
    std::vector<std::shared_ptr<ReplayDataBase>> wait_events;
    ReplayManager::Counts counts;
    bool playing = false;  // Update is registered
    ReplayManager::SceneEntry entry;
    ReplayManager::CameraTargetSink camera_sink;
    std::vector<std::shared_ptr<ICameraTarget>> camera_targets;
    // Changes with every start and reset, so that late arrivals of an earlier one are told apart.
    std::uint64_t generation = 0;
};

State& S();

}  // namespace replay_state
