/*
 * Reduces what a room ran to numbers that can be compared. Each state change passes through a
 * digest of its own whose value is added to a running sum, while the two helpers feed points and
 * objects into the digest of the change they belong to. The units' end states are hashed once into
 * a separate value, which Value() joins with the sum and the count of changes.
 */
#include "worldmap/battle/map_battle_digest.h"

#include <algorithm>
#include <vector>

#include "battle/units/battle_digest.h"
#include "worldmap/battle/map_battle_records.h"
#include "worldmap/battle/unit_control_mgr.h"

namespace {

void DigestPoint(BattleDigest& d, const Position2D& p) {
    d.Add("x", p.x);
    d.Add("y", p.y);
}

// Covers part of the record: team, power, buffs, slot and legion, among others, stay out, so two
// objects that differ just there give the same hash.
void DigestObject(BattleDigest& d, const AddObjectResponse& o) {
    d.Add("index", o.index);
    DigestPoint(d, o.position);
    DigestPoint(d, o.direction);
    for (const FormationInfo& f : o.formationInfo) {
        d.Add("heroId", f.heroId);
        d.Add("soldierId", f.soldierId);
        d.Add("soldierNum", f.soldierNum);
        d.Add("maxHp", f.maxHp);
    }
    d.AddEvent(o.nikeName);
    d.Add("speed", o.speed);
    d.Add("initHp", o.initHp);
    d.Add("maxHp", o.maxHp);
    d.Add("spriteType", static_cast<std::int32_t>(o.spriteType));
    d.Add("troopsId", o.troopsId);
    d.Add("roleId", o.roleId);
    d.Add("bossId", o.bossId);
}

}  // namespace

void MapBattleDigest::AddFrame(std::int32_t frameIndex, const StateSync* syncs, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const StateSync& s = syncs[i];
        // A fresh digest per change is what makes the sum independent of order; one digest kept
        // across the loop would tie each change to those before it.
        BattleDigest d;
        d.Add("frame", frameIndex);
        d.Add("sync", static_cast<std::int32_t>(s.syncType));
        d.Add("room", s.fightRoomId);
        // The parts are tested by presence, not by syncType, so a change that carries both a speed
        // and a move enters both.
        if (s.speedChange) {
            d.Add("index", s.speedChange->index);
            d.Add("speed", s.speedChange->speed);
        }
        if (s.powerChange) {
            d.Add("index", s.powerChange->index);
            d.Add("power", s.powerChange->power);
        }
        if (s.moveResponse) {
            d.Add("index", s.moveResponse->index);
            d.Add("speed", s.moveResponse->speed);
            for (const Position2D& p : s.moveResponse->positions)
                DigestPoint(d, p);
        }
        // A list that is present but empty adds nothing and hashes like an absent one.
        if (s.buffResponse)
            for (const BuffResponse& b : *s.buffResponse) {
                d.Add("index", b.index);
                d.Add("isAdd", b.isAdd);
                d.Add("buffId", b.buffId);
                d.Add("remain", b.RemianTime);
            }
        if (s.attackResponse)
            for (const AttackResponse& a : *s.attackResponse) {
                d.Add("attacker", a.attacker);
                d.Add("skillId", a.skillId);
                d.Add("heroSkill", a.heroSkill);
                for (const Target& t : a.targets) {
                    d.Add("index", t.index);
                    d.Add("loss", t.loss);
                    d.Add("current", t.current);
                    d.Add("maxHp", t.maxHp);
                }
            }
        if (s.addOrRemoveObject) {
            d.Add("isAdd", s.addOrRemoveObject->isAdd);
            for (const AddObjectResponse& o : s.addOrRemoveObject->objects)
                DigestObject(d, o);
        }
        if (s.atkHps)
            for (const std::int64_t hp : *s.atkHps)
                d.Add("hp", hp);
        // Unsigned addition wraps at 64 bits and gives the same total in any order. The count
        // rises per change, not per frame: a frame with three changes adds 3, one with none leaves
        // both values alone.
        m_sum += d.Value();
        ++m_count;
    }
}

void MapBattleDigest::SetUnits(UnitControlMgr& units) {
    // Every unit the room holds (also the unshown ones of a branch registry), in index order.
    std::vector<const UnitControl*> byIndex;
    byIndex.reserve(units.Count());
    for (const auto& [index, control] : units.Controls().Coms())
        if (units.GetControlById(index) == control) byIndex.push_back(control);
    // One digest takes the units in sequence, so without the sort the result would depend on how
    // the registry iterates.
    std::sort(byIndex.begin(), byIndex.end(),
              [](const UnitControl* a, const UnitControl* b) { return a->index() < b->index(); });
    BattleDigest d;
    for (const UnitControl* control : byIndex) {
        const UnitModel* model = control->Model();
        d.Add("unit", control->index());
        // A unit without a model still counts through its index.
        if (!model) continue;
        const engine::Vector3 p = model->Position();
        d.Add("x", p.x);
        d.Add("y", p.y);
        d.Add("z", p.z);
        d.Add("angle", model->Angle);
        d.Add("speed", model->Speed);
        d.Add("hp", model->hp);
        d.Add("maxHp", model->maxHp);
        d.Add("morale", model->morale);
        d.Add("power", model->Power);
        d.Add("status", model->status);
        d.Add("state", static_cast<std::int32_t>(control->CurState()));
        for (const auto& [id, buff] : model->buffInfos)
            d.Add("buff", id);
    }
    // An empty room gives 0, the same as after Reset().
    m_units = byIndex.empty() ? 0 : d.Value();
}
