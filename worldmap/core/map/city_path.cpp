/*
 * Places one march line between two points and pushes its look to the renderer. The path setters
 * store speed, colour class and ends, then call SetPostion, which writes the property block and
 * the transform. Update repeats that call with the current positions of the moving ends.
 * SetPostion also records the two positions, so a missing end can fall back to its last known
 * place.
 */
#include "worldmap/core/map/city_path.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"

// The id is looked up on the first call and then reused by every line.
int CityPath::_TintColor() {
    static const int id = engine::Shader::PropertyToID("_TintColor");
    return id;
}

int CityPath::_MainTex_ST() {
    static const int id = engine::Shader::PropertyToID("_MainTex_ST");
    return id;
}

engine::MaterialPropertyBlock& CityPath::materialPropertyBlock() {
    static engine::MaterialPropertyBlock block;
    return block;
}

void CityPath::Awake() {
    meshRenderer = GetComponent<engine::Renderer>();
}

// Without a live start entity the line stays where it was last placed. If only the end entity is
// gone, the line keeps following its start towards mEntPos, the last end SetPostion stored.
void CityPath::Update() {
    if (!startEntity) return;
    SetPostion(startEntity->PathPosition(), endEntity ? endEntity->PathPosition() : mEntPos);
}

// The points hold only while no start entity is set, since Update places the line from that entity
// again.
void CityPath::SetPointPath(engine::Vector3 start, engine::Vector3 end, float Speed) {
    RW_PATCH(CityPath, SetPointPath, start, end, Speed);
    mSpeed = Speed;
    SetPostion(start, end);
}

void CityPath::SetEndPath(ICityPathPosTarget* entity, engine::Vector3 end, float Speed,
                          CityPathColorType colorType) {
    RW_PATCH(CityPath, SetEndPath, entity, end, Speed, colorType);
    mSpeed = Speed;
    startEntity = entity;
    cityPathColorType = colorType;
    // With no end entity Update takes mEntPos, which the SetPostion call below sets to the fixed
    // end.
    endEntity = nullptr;
    SetPostion(entity ? entity->PathPosition() : startPos, end);
}

void CityPath::SetTargetPath(ICityPathPosTarget* start, ICityPathPosTarget* end, float Speed,
                             CityPathColorType colorType) {
    RW_PATCH(CityPath, SetTargetPath, start, end, Speed, colorType);
    mSpeed = Speed;
    startEntity = start;
    endEntity = end;
    // Speed and colour class must be stored before SetPostion, which reads them for the property
    // block.
    cityPathColorType = colorType;
    SetPostion(start ? start->PathPosition() : startPos, end ? end->PathPosition() : mEntPos);
}

void CityPath::SetPostion(engine::Vector3 start, engine::Vector3 end) {
    RW_PATCH(CityPath, SetPostion, start, end);
    mEntPos = end;
    startPos = start;
    const engine::Vector3 d{end.x - start.x, end.y - start.y, end.z - start.z};
    float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A start of exactly (0, 0, 0), the default of startPos, gets the fixed length 0.5 instead of
    // the distance. Angle and position still come from both points.
    if (start.x == 0.0f && start.y == 0.0f && start.z == 0.0f) length = 0.5f;
    if (engine::Renderer* renderer = meshRenderer.Get()) {
        engine::MaterialPropertyBlock& block = materialPropertyBlock();
        // The block is shared by all lines, so it is first filled from this renderer; otherwise
        // values of the line drawn up before would be written here.
        renderer->GetPropertyBlock(block);
        // Tiling grows with mSize while the width shrinks by it, which keeps the tiles'
        // proportions. With length 10 and mSize 2 there are 20 tiles of length 0.5 on a line whose
        // x scale is 0.5.
        block.SetVector(_MainTex_ST(), {1.0f, length * mSize, 0.0f, mSpeed});
        const auto index = static_cast<std::size_t>(cityPathColorType);
        // A template with fewer tints keeps the renderer's tint.
        if (index < color.size()) block.SetColor(_TintColor(), color[index]);
        renderer->SetPropertyBlock(block);
    }
    engine::Transform* t = GetTransform();
    t->SetLocalEulerAngles(GetDirectAngle(d));
    // The midpoint, because the z scale stretches the line equally to both sides; the 0.1 lifts it
    // above the height of its ends.
    t->SetLocalPosition(
        {(start.x + end.x) * 0.5f, (start.y + end.y) * 0.5f + 0.1f, (start.z + end.z) * 0.5f});
    // mSize must not be 0 here, as it divides the width.
    t->SetLocalScale({1.0f / mSize, 1.0f, length});
}

// Yaw in degrees that turns local z towards direct; its height is ignored. Direction (0, 0, 1)
// gives 90 - 90 = 0, (1, 0, 0) gives 90 - 0 = 90 and (0, 0, -1) gives 90 + 90 = 180.
engine::Vector3 CityPath::GetDirectAngle(engine::Vector3 direct) {
    return {0.0f, 90.0f - std::atan2(direct.z, direct.x) * 57.29578f, 0.0f};
}

void CityPath::Resize(float delta) {
    RW_PATCH(CityPath, Resize, delta);
    mSize = delta;
    SetPostion(startPos, mEntPos);
}

// Clears the ends so that Update stops moving the line; positions, speed and size stay until the
// next path is set.
void CityPath::Reset() {
    RW_PATCH(CityPath, Reset);
    cityPathColorType = CityPathColorType::Oneself;
    startEntity = nullptr;
    endEntity = nullptr;
}

void CityPath::OnChangeCameraZoom(bool state) {
    RW_PATCH(CityPath, OnChangeCameraZoom, state);
    GetGameObject()->SetActive(!state);
}

void CityPath::RegisterType() {
    engine::ComponentTypes::Register<CityPath>("CityPath");
    engine::resource_detail::RegisterComponentProperty(
        "CityPath", "color",
        [](const nlohmann::json& value, const std::string& where) -> engine::resource_detail::ComponentSetup {
            // The whole array is checked while the template is read, so a bad entry fails the load
            // and not a later component setup. The order of entries is that of CityPathColorType:
            // own, ally, enemy.
            std::vector<engine::Color> tints;
            const auto refuse = [&where](const std::string& what) {
                throw engine::resource_detail::LoadFailure(engine::LoadResourceStatus::AssetError,
                                                           where + " " + what);
            };
            if (!value.is_array()) refuse("is not an array of colours");
            for (const nlohmann::json& entry : value) {
                if (!entry.is_array() || entry.size() != 4) refuse("holds an entry that is not [r, g, b, a]");
                for (const nlohmann::json& c : entry)
                    if (!c.is_number()) refuse("holds a colour part that is not a number");
                tints.push_back({entry[0].get<float>(), entry[1].get<float>(), entry[2].get<float>(),
                                 entry[3].get<float>()});
            }
            // The tints are captured by value, because the returned setup outlives this call.
            return [tints](engine::Component& c) {
                if (auto* path = dynamic_cast<CityPath*>(&c)) path->color = tints;
            };
        });
}
