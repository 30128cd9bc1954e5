/*
 * Mirrors an engine transform in plain fields and keeps a registered unit in the grid cell its
 * cached position falls in. UpdateTransform pulls from the engine, while the setters push to it
 * and refresh just the fields they concern. Both ways of changing the position end in UpdateGrid,
 * which leaves the old cell, stores the new indices and enters the new cell. in_cell records
 * whether the unit really was put into a list.
 */
#include "battle/units/fake_transform.h"

#include <algorithm>
#include <cstring>

#include "battle/units/i_targeting_links.h"
#include "foundation/patch/patch_hook.h"

FakeTransform::FakeTransform(engine::Transform* t) : m_transform(t) {
    RW_PATCH_CTOR(FakeTransform, t);
    UpdateTransform();
}

void FakeTransform::SetTransform(engine::Transform* t) {
    RW_PATCH(FakeTransform, SetTransform, t);
    m_transform = t;
}

void FakeTransform::UpdateTransform() {
    RW_PATCH(FakeTransform, UpdateTransform);
    if (engine::Transform* t = m_transform.Get()) {
        const engine::Quaternion r = t->Rotation();
        cache_position = t->Position();
        // A comparison of bits, not of values: 0.0 against -0.0 merely costs one more calculation.
        // The flag covers the first read, when m_directionsOf holds no engine rotation yet.
        if (!m_hasDirections || std::memcmp(&r, &m_directionsOf, sizeof r) != 0) {
            m_directionsOf = r;
            m_forwardOf = r * engine::Vector3::Forward();
            m_upOf = r * engine::Vector3::Up();
            m_rightOf = r * engine::Vector3::Right();
            m_hasDirections = true;
        }
        // Copied even when the rotation is unchanged, because the direction setters write the
        // cache fields without touching the remembered set.
        cache_forward = m_forwardOf;
        cache_up = m_upOf;
        cache_right = m_rightOf;
    }
    // Also runs when the engine transform is gone; the last cached position then decides the cell.
    if (grid_character) UpdateGrid();
}

void FakeTransform::SetPosition(engine::Vector3 value) {
    RW_PATCH(FakeTransform, SetPosition, value);
    // Stored before the engine transform is looked up, so the position and the grid follow the
    // request even without one. The direction setters change nothing in that case.
    cache_position = value;
    if (engine::Transform* t = m_transform.Get()) t->SetPosition(value);
    if (grid_character) UpdateGrid();
}

void FakeTransform::SetForward(engine::Vector3 value) {
    RW_PATCH(FakeTransform, SetForward, value);
    engine::Transform* t = m_transform.Get();
    if (!t) return;
    t->SetRotation(engine::Quaternion::LookRotation(value));
    cache_forward = t->Forward();
}

void FakeTransform::SetUp(engine::Vector3 value) {
    RW_PATCH(FakeTransform, SetUp, value);
    engine::Transform* t = m_transform.Get();
    if (!t) return;
    // The rotation is built from the world axis, so it replaces the old one whole, including any
    // turn about the up axis.
    t->SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::Up(), value));
    cache_up = t->Up();
}

void FakeTransform::SetRight(engine::Vector3 value) {
    RW_PATCH(FakeTransform, SetRight, value);
    engine::Transform* t = m_transform.Get();
    if (!t) return;
    t->SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::Right(), value));
    cache_right = t->Right();
}

void FakeTransform::SetRotation(engine::Quaternion value) {
    RW_PATCH(FakeTransform, SetRotation, value);
    engine::Transform* t = m_transform.Get();
    if (!t) return;
    t->SetRotation(value);
    cache_rotation = t->Rotation();
    cache_forward = t->Forward();
}

GridData* FakeTransform::Cell() const {
    if (!grids || curr_grid_z < 0 || curr_grid_x < 0) return nullptr;
    if (static_cast<std::size_t>(curr_grid_z) >= grids->size()) return nullptr;
    auto& cells = (*grids)[static_cast<std::size_t>(curr_grid_z)];
    if (static_cast<std::size_t>(curr_grid_x) >= cells.size()) return nullptr;
    return &cells[static_cast<std::size_t>(curr_grid_x)];
}

void FakeTransform::LeaveCell() {
    // The cell is looked up again: the grid may have been cleared and rebuilt since the unit
    // entered it, and then the unit is in no cell.
    if (!in_cell || !grid_character) return;
    in_cell = false;
    GridData* cell = Cell();
    if (!cell) return;
    std::vector<ICharacter*>& units = cell->units;
    auto it = std::find(units.begin(), units.end(), grid_character);
    if (it != units.end()) units.erase(it);
}

void FakeTransform::SetGridCharacter(ICharacter* character, GridArray* gs) {
    RW_PATCH(FakeTransform, SetGridCharacter, character, gs);
    if (character && gs) {
        // Must come before the fields below change, since LeaveCell finds the old cell through
        // them.
        LeaveCell();
        // An index of -1 gets UpdateGrid past its "same cell" test when the new grid gives the
        // same numbers as the old one.
        curr_grid_x = -1;
        curr_grid_z = -1;
        grids = gs;
        grid_character = character;
        UpdateGrid();
        return;
    }
    LeaveCell();
    grid_character = nullptr;
    grids = nullptr;
}

void FakeTransform::UpdateGrid() {
    RW_PATCH(FakeTransform, UpdateGrid);
    if (!grid_character || !grids) return;
    const ITargetingLinks& grid = BattleLinks::Targeting();
    const std::int32_t column = grid.XToColumn(cache_position.x);
    const std::int32_t row = grid.ZToRow(cache_position.z);
    if (column == curr_grid_x && row == curr_grid_z) return;
    // A conversion that does not match the grid leaves the unit in no cell rather than writing
    // outside it.
    LeaveCell();
    // Stored even when the grid has no such cell: row 12 of a 10-row grid makes Cell return null,
    // and in_cell stays false.
    curr_grid_x = column;
    curr_grid_z = row;
    GridData* cell = Cell();
    if (!cell) return;
    cell->Enter(grid_character);
    in_cell = true;
}
