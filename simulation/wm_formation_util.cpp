/*
 * Lays a 4 x 4 lattice of points in each cell of a grid centred on the origin and gives the cell
 * to at most one role by its serial. Init fills the static lists and logs them through RoleLine;
 * Draw reads only the point lists, so before the first Init it has no spheres to draw.
 */
#include "simulation/wm_formation_util.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/debug_draw.h"
#include "util/math_tool.h"

namespace {

bool FormationHas(const std::vector<std::int32_t>& serials, std::int32_t serial) {
    return std::find(serials.begin(), serials.end(), serial) != serials.end();
}

}  // namespace

void WMFormationUtil::Init() {
    for (std::int32_t c = 0; c < xCol; ++c) {
        for (std::int32_t r = 0; r < yRow; ++r) {
            // With five columns, c = 1 and r = 2 give 2 + 2 x 5 = 12. Columns are the outer loop,
            // so cells arrive as 1, 6, 11, 16, 2, 7 and so on.
            const std::int32_t serial = (c + 1) + r * xCol;
            std::vector<std::string> texts;
            std::vector<engine::Vector3> points;
            for (int k = 0; k < 4; ++k) {
                for (int j = 0; j < 4; ++j) {
                    // A margin of 0.15 cell, then steps of 0.175; the last term centres the grid
                    // on 0. For c = 0 the values are -2.35, -2.175, -2.0 and -1.825.
                    const float x = xSize * 0.7f * 0.25f * static_cast<float>(k) +
                                    (xSize * static_cast<float>(c) + xSize * 0.3f * 0.5f) -
                                    xSize * static_cast<float>(xCol) * 0.5f;
                    const float y = ySize * 0.7f * 0.25f * static_cast<float>(j) +
                                    (ySize * static_cast<float>(r) + ySize * 0.3f * 0.5f) -
                                    ySize * static_cast<float>(yRow) * 0.5f;
                    texts.push_back(fmt::format("{{{:.2f}f,{:.2f}f}}", x, y));
                    // The point's z is the negated y, while the text keeps y as computed.
                    points.push_back({x, 0.0f, -y});
                }
            }
            // The first list that holds the serial wins; a serial in none of them drops the cell.
            // A role's three lists grow together, so one index fits them all.
            if (FormationHas(tankeSerials, serial)) {
                tankeList.push_back(std::move(texts));
                tankePosList.push_back(std::move(points));
                tankeCells.push_back(serial);
            } else if (FormationHas(fashiSerals, serial)) {
                fashiList.push_back(std::move(texts));
                fashiPosList.push_back(std::move(points));
                fashiCells.push_back(serial);
            } else if (FormationHas(fuzhuSerials, serial)) {
                fuzhuList.push_back(std::move(texts));
                fuzhuPosList.push_back(std::move(points));
                fuzhuCells.push_back(serial);
            }
        }
    }
    for (const auto* role : {&tankeList, &fashiList, &fuzhuList})
        engine::Debug::LogError(RoleLine(*role));
}

std::string WMFormationUtil::RoleLine(const std::vector<std::vector<std::string>>& role) {
    std::string line;
    for (const auto& cell : role)
        for (const std::string& text : cell) {
            if (!line.empty()) line += ',';
            line += text;
        }
    return line;
}

void WMFormationUtil::Draw() {
    engine::GameObject* root = engine::GameObject::Find("Gafrex");
    if (!root) return;
    // Only the yaw counts: the object's position is not added, so the formation turns about the
    // world origin.
    const float angle = root->GetTransform()->LocalEulerAngles().y;
    const struct {
        const std::vector<std::vector<engine::Vector3>>* points;
        engine::Color color;
    } roles[] = {{&tankePosList, {1.0f, 0.0f, 0.0f, 1.0f}},
                 {&fashiPosList, {1.0f, 0.92f, 0.016f, 1.0f}},
                 {&fuzhuPosList, {0.0f, 1.0f, 0.0f, 1.0f}}};
    for (const auto& role : roles) {
        engine::DebugDraw::SetColor(role.color);
        for (const auto& cell : *role.points)
            for (const engine::Vector3& p : cell)
                engine::DebugDraw::DrawSphere(WorldMapSystem::MathTool::RotateInXZ(p, angle), 0.05f);
    }
}
