// Key thinning: the keys the player can rebuild by interpolating between their neighbours go.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/patch/patch_hook.h"
#include "replay/replay_frame.h"

namespace {

// Times are in seconds, speeds in units per second and turn rates in degrees per second. kMinCos
// is the cosine of about 18.2 degrees.
constexpr float kMaxGap = 1.0f;
constexpr float kMinCos = 0.95f;
constexpr float kMaxSpeedDiff = 2.0f;
constexpr float kMaxTurnRateDiff = 3.0f;
constexpr float kSameRotationDot = 1.0f - 0.000001f;
constexpr float kRadToDeg = 57.29578f;

// The int16 values are promoted to int before subtraction, so even 32767 against -32768 gives
// 65535 without overflow. (3, -4, 2) against the origin gives 9, which is within a limit of 10.
int PackedDistance(std::int16_t ax, std::int16_t ay, std::int16_t az, std::int16_t bx, std::int16_t by,
                   std::int16_t bz) {
    return std::abs(ax - bx) + std::abs(ay - by) + std::abs(az - bz);
}

float Angle(const engine::Quaternion& a, const engine::Quaternion& b) {
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // Nearly equal rotations count as no turn at all, so rounding noise near a dot of 1 does not
    // show up as a small angle.
    if (dot > kSameRotationDot) return 0.0f;
    // A quaternion holds half the angle, hence the factor 2: a dot of 0.7071 is 45 degrees and so
    // a turn of 90. fabs makes q and -q, which are the same rotation, agree, and min keeps acos
    // within its domain.
    return 2.0f * std::acos(std::min(std::fabs(dot), 1.0f)) * kRadToDeg;
}

// One new key of one object: algorithm of every kind; `same` and `lerp` test three entries.
template <class K, class Same, class Lerp>
void Shirk(std::vector<RecordDataTime<K>>& history, K* key, float time, Same&& same, Lerp&& lerp) {
    history.emplace_back(key, time);
    const std::size_t n = history.size();
    if (n == 1) return;
    RecordDataTime<K>& before = history[n - 2];
    // Of two keys at the same time the later one wins. This also keeps neighbours in the history
    // at different times, so the gaps that CompareLerp divides by are not zero.
    if (history[n - 1].time == before.time) {
        before.data->remove_flag = true;
        history.erase(history.end() - 2);
        return;
    }
    if (n < 3) return;
    const RecordDataTime<K>& a = history[n - 3];
    const RecordDataTime<K>& b = history[n - 2];
    const RecordDataTime<K>& c = history[n - 1];
    // The middle key is judged only once its successor is known, so an object's newest key stays
    // unflagged. A flagged key leaves the history, and the next test uses the last kept one, which
    // limits drift: with x at 0, 6, 12, 18 the 6 goes by the same test, but 12 is then compared
    // with 0 and fails it.
    if ((same(*a.data, *b.data) && same(*c.data, *b.data)) || lerp(a, b, c)) {
        b.data->remove_flag = true;
        history.erase(history.end() - 2);
    }
}

template <class K>
std::size_t RemoveFlagged(std::vector<K>& keys) {
    const auto end = std::remove_if(keys.begin(), keys.end(), [](const K& k) { return k.remove_flag; });
    // Counted before the erase, which invalidates the iterators. remove_if keeps the remaining
    // keys in their order.
    const auto removed = static_cast<std::size_t>(keys.end() - end);
    keys.erase(end, keys.end());
    return removed;
}

}  // namespace

bool ReplayFrame::CompareSame(const RecordPostion& a, const RecordPostion& b) {
    RW_PATCH_STATIC_OVERLOAD(ReplayFrame, CompareSame, 0, a, b);
    // Works on packed integers, so the limit is in packed units, not world units.
    return PackedDistance(a.x, a.y, a.z, b.x, b.y, b.z) <= Shirk_Postion;
}

bool ReplayFrame::CompareSame(const RecordScale& a, const RecordScale& b) {
    RW_PATCH_STATIC_OVERLOAD(ReplayFrame, CompareSame, 1, a, b);
    return PackedDistance(a.x, a.y, a.z, b.x, b.y, b.z) <= Shirk_Scale;
}

bool ReplayFrame::CompareSame(const RecordRotation& a, const RecordRotation& b) {
    RW_PATCH_STATIC_OVERLOAD(ReplayFrame, CompareSame, 2, a, b);
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

bool ReplayFrame::CompareLerp(const engine::Vector3& a, float ta, const engine::Vector3& b, float tb,
                              const engine::Vector3& c, float tc) {
    RW_PATCH_STATIC_OVERLOAD(ReplayFrame, CompareLerp, 0, a, ta, b, tb, c, tc);
    const float gap1 = tb - ta;
    const float gap2 = tc - tb;
    // Written as a negated test so that a NaN gap is refused as well.
    if (!(gap1 <= kMaxGap) || !(gap2 <= kMaxGap)) return false;
    const engine::Vector3 d1 = b - a;
    const engine::Vector3 d2 = c - b;
    const float len1 = d1.Magnitude();
    const float len2 = d2.Magnitude();
    // Without movement both sides are 0 and the test fails, so keys at rest are left to
    // CompareSame.
    if (!(engine::Vector3::Dot(d1, d2) > kMinCos * len1 * len2)) return false;
    // From 0 to 1 to 2 along x at times 0, 0.5 and 1 both speeds are 2, so the middle key can go.
    // With the last point at 4 the speeds are 2 and 6, and it stays.
    return std::fabs(len1 / gap1 - len2 / gap2) < kMaxSpeedDiff;
}

bool ReplayFrame::CompareLerp(const RecordDataTime<RecordRotation>& a,
                              const RecordDataTime<RecordRotation>& b,
                              const RecordDataTime<RecordRotation>& c) {
    RW_PATCH_STATIC_OVERLOAD(ReplayFrame, CompareLerp, 1, a, b, c);
    const float gap1 = b.time - a.time;
    const float gap2 = c.time - b.time;
    if (!(gap1 <= kMaxGap) || !(gap2 <= kMaxGap)) return false;
    const engine::Quaternion qa = a.data->rotation();
    const engine::Quaternion qb = b.data->rotation();
    const engine::Quaternion qc = c.data->rotation();
    // Turns of 10 and 11 degrees over 0.5 s each are rates of 20 and 22 and pass; 10 and 12 give
    // 20 and 24 and fail.
    return std::fabs(Angle(qc, qb) / gap2 - Angle(qb, qa) / gap1) < kMaxTurnRateDiff;
}

void ReplayFrame::ProcesPostionsShirk(RecordPostionHistory& table) {
    RW_PATCH(ReplayFrame, ProcesPostionsShirk, table);
    for (RecordPostion& k : postions) {
        // The table gets the addresses of keys inside this frame, so the frame must stay in place
        // and its keys unchanged while the table is in use. The table carries over between frames,
        // which have to come in time order.
        Shirk(
            table[k.index], &k, time,
            [](const RecordPostion& a, const RecordPostion& b) { return CompareSame(a, b); },
            [](const RecordDataTime<RecordPostion>& a, const RecordDataTime<RecordPostion>& b,
               const RecordDataTime<RecordPostion>& c) {
                return CompareLerp(a.data->postion(), a.time, b.data->postion(), b.time, c.data->postion(),
                                   c.time);
            });
    }
}

void ReplayFrame::ProcesRotationShirk(RecordRotationHistory& table) {
    RW_PATCH(ReplayFrame, ProcesRotationShirk, table);
    for (RecordRotation& k : rotations) {
        Shirk(
            table[k.index], &k, time,
            [](const RecordRotation& a, const RecordRotation& b) { return CompareSame(a, b); },
            [](const RecordDataTime<RecordRotation>& a, const RecordDataTime<RecordRotation>& b,
               const RecordDataTime<RecordRotation>& c) { return CompareLerp(a, b, c); });
    }
}

void ReplayFrame::ProcesScalesShirk(RecordScaleHistory& table) {
    RW_PATCH(ReplayFrame, ProcesScalesShirk, table);
    for (RecordScale& k : scales) {
        Shirk(
            table[k.index], &k, time,
            [](const RecordScale& a, const RecordScale& b) { return CompareSame(a, b); },
            [](const RecordDataTime<RecordScale>& a, const RecordDataTime<RecordScale>& b,
               const RecordDataTime<RecordScale>& c) {
                return CompareLerp(a.data->scale(), a.time, b.data->scale(), b.time, c.data->scale(), c.time);
            });
    }
}

// Run it only when the histories are no longer needed, since compacting the vectors moves the keys
// they point to. remove_keys accumulates over calls, and a second call without new flags adds 0.
void ReplayFrame::RemoveTransform() {
    RW_PATCH(ReplayFrame, RemoveTransform);
    std::size_t removed = RemoveFlagged(postions);
    removed += RemoveFlagged(rotations);
    removed += RemoveFlagged(scales);
    remove_keys += static_cast<std::int32_t>(removed);
}
