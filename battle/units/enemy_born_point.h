#pragma once
// A born point of the tower-climb scene: it holds a queue of enemies read from a configuration
// text and, once the tower-climb fight has really started, hands each one to the enemy spawner
// when its delay since the previous release (or since the point was reset) has passed, at most
// one a frame. Main thread only.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "config/records/battle/cell_text.h"
#include "platform/core/ref.h"
#include "util/abs_com_mono.h"

class tower_fb;

// One queued enemy of a born point.
struct EnemyBornPoint_EnemyBornModel {
    std::int32_t id = 0;     // monster row
    std::int32_t lv = 0;     // 0 or less: the row's level
    float delayTime = 0.0f;  // seconds after the previous release (the first: after the reset)
    std::int32_t effId = 0;  // effect shown at the point on release
    std::string cfgStr;      // the entry as configured
};

class EnemyBornPoint : public AbsComMono {
public:
    using EnemyBornModel = EnemyBornPoint_EnemyBornModel;

    EnemyBornPoint();
    EnemyBornPoint(const EnemyBornPoint& other);
    ~EnemyBornPoint() override;

    // Empties the queue and fills it from "id|lv|delay|effect&...". An entry that is not four
    // numbers is reported (naming the point as the column of a tower_fb cell) and skipped; the
    // first delay is that of the first entry kept. The caller clears the point first.
    void InitData(const std::string& bornPointCfg);
    // The same, reporting bad entries as a cell of that source.
    void InitData(const std::string& bornPointCfg, const BattleCells::CellSource& source);
    // Empty queue, no next release, time 0.
    void Clear();
    bool IsEnemyBornOver();
    void Update() override;
    // Releases the front entry when the tower-climb fight runs and its delay has passed.
    void CheckCreateEnemy();

    // The born points of a layer: every child of root, in order, gets (or keeps) its point,
    // cleared and listed, and is loaded from the row's column of its name ("bornPoint1" ..
    // "bornPoint8"); the visit stops at the first child without a text (listed, not loaded).
    static std::vector<engine::Ref<EnemyBornPoint>> LoadLayer(engine::Transform* root, const ::tower_fb* row);
    // Every listed point has released everything (points gone since count as over).
    static bool AllBornOver(const std::vector<engine::Ref<EnemyBornPoint>>& points);

    float nextBronTime = -1.0f;
    float curTime = 0.0f;
    std::deque<EnemyBornModel> ebmQueue;
};
