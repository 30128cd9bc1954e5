#pragma once
// The cached transform of a scene object that hosts light behaviours, shared by all of them:
// position and directions are read from the engine once a frame (and refreshed on every write
// through here), and a fighter registered with a grid is kept in the cell list its position falls
// in. Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

class ICharacter;

// One cell of a battle grid: the units standing in it. A cell makes room for kReserve units when
// its first unit enters (most cells of a battle never hold one), so entering moves no unit until
// that many stand in it.
struct GridData {
    static constexpr std::size_t kReserve = 64;

    void Enter(ICharacter* unit) {
        if (units.capacity() == 0) units.reserve(kReserve);
        units.push_back(unit);
    }

    std::vector<ICharacter*> units;
};
// Rows by z, columns by x.
using GridArray = std::vector<std::vector<GridData>>;

class FakeTransform {
public:
    explicit FakeTransform(engine::Transform* t);

    engine::Transform* transform() const { return m_transform.Get(); }
    void SetTransform(engine::Transform* t);

    // Reads position, forward, up and right from the engine transform (not the rotation), then
    // follows the grid when a character is registered. The three directions are a function of the
    // engine rotation alone: they are worked out again only when its bits differ from the last read.
    void UpdateTransform();

    engine::Vector3 position() const { return cache_position; }
    void SetPosition(engine::Vector3 value);
    engine::Vector3 forward() const { return cache_forward; }
    void SetForward(engine::Vector3 value);
    engine::Vector3 up() const { return cache_up; }
    void SetUp(engine::Vector3 value);
    engine::Vector3 right() const { return cache_right; }
    void SetRight(engine::Vector3 value);
    // The rotation of the last rotation write through this cache; (0, 0, 0, 0) before any.
    engine::Quaternion rotation() const { return cache_rotation; }
    void SetRotation(engine::Quaternion value);

    std::int32_t grid_x() const { return curr_grid_x; }
    std::int32_t grid_z() const { return curr_grid_z; }
    // Both given: registers the unit (out of its old cell first) and enters the current cell.
    // Either missing: takes the unit out of its cell and forgets unit and grid (the cell indices
    // keep their last values).
    void SetGridCharacter(ICharacter* character, GridArray* gs);
    // Moves the unit to the cell of the cached position when that cell changed.
    void UpdateGrid();

    engine::Vector3 cache_position;
    engine::Vector3 cache_forward;
    engine::Vector3 cache_up;
    engine::Vector3 cache_right;
    engine::Quaternion cache_rotation{0.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t curr_grid_x = -1;
    std::int32_t curr_grid_z = -1;
    // Whether the unit was put into the cell of curr_grid_x, curr_grid_z.
    bool in_cell = false;
    GridArray* grids = nullptr;
    ICharacter* grid_character = nullptr;

private:
    void LeaveCell();
    // The cell at curr_grid_x, curr_grid_z, when the grid has that cell.
    GridData* Cell() const;

    engine::Ref<engine::Transform> m_transform;
    // The engine rotation of the last refresh and the directions it gave (valid once read).
    bool m_hasDirections = false;
    engine::Quaternion m_directionsOf;
    engine::Vector3 m_forwardOf;
    engine::Vector3 m_upOf;
    engine::Vector3 m_rightOf;
};
