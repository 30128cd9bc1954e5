/*
 * Gives token tests a small set of config tables they can fill row by row. The constructor binds
 * empty lists to DataManager, and the row helpers append to those same lists, so the manager sees
 * rows added after the binding. A token is resolved by id and level to a Level1 row, whose skill
 * names the Skill row with the effect, so a test normally adds both. The token manager keeps
 * static state, which is reset before and after each test.
 */
#pragma once
// Token rows bound to DataManager for the token tests, on the tower hero fixture: attribute rows
// 1 (attBase-style factor TDattPer), 2 (the same, not a factor), 9 (TDsp, a factor), and token,
// level, merge/star and skill rows made per test.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "config/data_manager.h"
#include "config/generated/records/TDIF.h"
#include "config/generated/records/TowerDefenseLingPai.h"
#include "config/generated/records/TowerDefenseLingPaiLevel1.h"
#include "config/generated/records/TowerDefenseLingPaiLevel2.h"
#include "config/generated/records/TowerDefenseLingPaiSkill.h"
#include "config/generated/records/attribute.h"
#include "modes/tower/tests/tower_hero_fixture.h"
#include "modes/tower/tower_ling_pai_manager.h"

namespace tower_test {

using TDIFs = TowerLingPaiManager::TDIFs;

// Pairs of (attribute id, value), each with two parsed fields; `short` pairs carry one.
inline TDIFs Pairs(std::initializer_list<std::pair<std::int32_t, float>> pairs, bool shortPairs = false) {
    TDIFs out;
    for (const auto& [id, value] : pairs) {
        auto p = std::make_unique<TDIF>();
        // Length alone marks a pair as short; arg1 is filled in both cases, so code that ignored
        // Length would still find a value there.
        p->Length = shortPairs ? 1 : 2;
        p->arg0 = id;
        p->arg1 = value;
        out.push_back(std::move(p));
    }
    return out;
}

class TokenFixture : public TowerHeroFixture {
protected:
    // Factor and added value share the key TDattPer and differ only in pkType: 1 multiplies, 0
    // adds. Tests can thus tell which way a value was applied.
    static constexpr std::int32_t kFactor = 1;  // TDattPer, pkType 1
    static constexpr std::int32_t kAdd = 2;     // TDattPer, pkType 0
    static constexpr std::int32_t kSpeed = 9;   // TDsp, pkType 1
    static constexpr std::int32_t kIce = 3;     // TDiceAtk, pkType 0
    static constexpr std::int32_t kCrit = 4;    // TDcriDamProp, pkType 0

    TokenFixture() {
        // Done first, so that tokens left by an earlier test cannot meet the rows bound below.
        TowerLingPaiManager::ResetState();
        Attributes({{kFactor, 1, AttrEnum::TDattPer},
                    {kAdd, 0, AttrEnum::TDattPer},
                    {kSpeed, 1, AttrEnum::TDsp},
                    {kIce, 0, AttrEnum::TDiceAtk},
                    {kCrit, 0, AttrEnum::TDcriDamProp}});
        // The lists are still empty here. Binding shares the pointer and does not copy rows, which
        // is why the helpers below can go on adding to them.
        Bind(dm.TowerDefenseLingPais, lingPai);
        Bind(dm.TowerDefenseLingPaiLevel1s, level1);
        Bind(dm.TowerDefenseLingPaiLevel2s, level2);
        Bind(dm.TowerDefenseLingPaiSkills, skills);
    }
    ~TokenFixture() override { TowerLingPaiManager::ResetState(); }

    struct AttrRow {
        std::int32_t id;
        std::int32_t pkType;
        AttrEnum luakey;
    };
    void Attributes(const std::vector<AttrRow>& rows) {
        // Builds a new list on each call, so a second call replaces the attribute rows instead of
        // adding to them, unlike the token helpers.
        auto list = std::make_shared<DataIndex::RowList<::attribute>>();
        for (const AttrRow& r : rows) {
            auto row = std::make_unique<::attribute>();
            row->Id = r.id;
            row->pkType = r.pkType;
            // Both keys get the same value, so a lookup by either one finds the same attribute.
            row->luakey = row->cskey = r.luakey;
            list->push_back(std::move(row));
        }
        Use(dm.attrcfgs, DataIndex::BoundList<::attribute>(list));
    }

    // Rows appended to the bound lists (the strict indexes see the new row count).
    TowerDefenseLingPai& Token(std::int32_t id, std::int32_t synthesistype = 0) {
        auto& row = Add(*lingPai);
        // The icon name comes from the id, so token 7 gets lingpai_7 and two tokens can be told
        // apart by icon.
        row.id = id;
        row.synthesistype = synthesistype;
        row.icon = "lingpai_" + std::to_string(id);
        return row;
    }
    TowerDefenseLingPaiLevel1& Level1(std::int32_t tokenid, std::int32_t level, std::int32_t skill) {
        // Links a token at one level to its skill: Level1(5, 1, 50) makes token 5 at level 1 use
        // the row made by Skill(50). A level without such a row has no skill.
        auto& row = Add(*level1);
        row.tokenid = tokenid;
        row.level = level;
        row.skill = skill;
        return row;
    }
    TowerDefenseLingPaiLevel2& Level2(std::int32_t lid, std::int32_t level) {
        // Only the two key fields are set; a test fills in the rest through the returned
        // reference.
        auto& row = Add(*level2);
        row.Lid = lid;
        row.level = level;
        return row;
    }
    TowerDefenseLingPaiSkill& Skill(std::int32_t skillid) {
        // Effect id and attribute pairs keep their defaults until the test sets them through the
        // reference.
        auto& row = Add(*skills);
        row.skillid = skillid;
        return row;
    }

    DataManager& dm = DataManager::Instance();
    // Shared with the bound table in DataManager, so neither side is left with a freed list when
    // the other lets go.
    std::shared_ptr<DataIndex::RowList<TowerDefenseLingPai>> lingPai =
        std::make_shared<DataIndex::RowList<TowerDefenseLingPai>>();
    std::shared_ptr<DataIndex::RowList<TowerDefenseLingPaiLevel1>> level1 =
        std::make_shared<DataIndex::RowList<TowerDefenseLingPaiLevel1>>();
    std::shared_ptr<DataIndex::RowList<TowerDefenseLingPaiLevel2>> level2 =
        std::make_shared<DataIndex::RowList<TowerDefenseLingPaiLevel2>>();
    std::shared_ptr<DataIndex::RowList<TowerDefenseLingPaiSkill>> skills =
        std::make_shared<DataIndex::RowList<TowerDefenseLingPaiSkill>>();

private:
    template <class T>
    static T& Add(DataIndex::RowList<T>& list) {
        // Each row has its own allocation, so a returned reference stays valid when later rows
        // make the list grow. Tests rely on this when they hold on to a row and add more.
        list.push_back(std::make_unique<T>());
        return *list.back();
    }
    template <class T>
    static void Bind(DataIndex::BoundList<T>& field, const std::shared_ptr<DataIndex::RowList<T>>& list) {
        Use(field, DataIndex::BoundList<T>(list));
    }
};

}  // namespace tower_test
