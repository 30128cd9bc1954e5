/*
 * Runs the gates that multiply or kill the player's own fighters. When the model of a CutVx_Tally
 * is shown, the unit hands its record and row to the CutVxTally component on the model and binds
 * itself to it. SetData derives text, colour and bar size from them, and OnTriggerEnter then
 * handles each fighter, either taking one off the count or asking the level for clones.
 * TallyStepOn starts a flash that Update ends by restoring CurColor.
 */
#include "minigames/cutvx_tally.h"

#include <string>

#include "config/data_manager.h"
#include "config/generated/records/CutVxBuilding.h"
#include "foundation/patch/patch_hook.h"
#include "minigames/cutvx_collision.h"
#include "minigames/cutvx_level_links.h"
#include "minigames/cutvx_player.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/color_utility.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/material.h"
#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/render/text_mesh.h"

namespace CutVx {

bool CutVx_Tally::ShowAfterRender() {
    RW_PATCH(CutVx_Tally, ShowAfterRender);
    if (!CutVx_ObstacleBase::ShowAfterRender()) return false;
    engine::GameObject* go = gameObject();
    if (auto* tally = go->GetComponentInChildren<CutVxTally>(true)) {
        tally->SetData(std::dynamic_pointer_cast<const DMoveBuildObstacle>(Conf), cfg);
        tally->BindObstacle(this);
    }
    const auto* record = dynamic_cast<const DTallyObstacle*>(Conf.get());
    // The root's collider is sized here as well, because the component's own mCollider stays empty
    // until its Start has run.
    if (auto* box = go->GetComponent<engine::BoxCollider>(); box && record) {
        engine::Vector3 size = box->Size();
        size.x = record->Width;
        box->SetSize(size);
    }
    return true;
}

}  // namespace CutVx

engine::MaterialPropertyBlock& CutVxTally::propertyBlock() {
    // One block serves all gates. SetColor refills it from the renderer before each use, so
    // nothing is carried from one gate to another.
    static engine::MaterialPropertyBlock block;
    return block;
}

int CutVxTally::_Color() {
    static const int id = engine::Shader::PropertyToID("_Color");
    return id;
}

bool CutVxTally::IsHurtCount() const {
    // Without a building row the gate counts as a multiplying one.
    return building && building->subtype == static_cast<int>(CutVx::TallyType::HurtCount);
}

void CutVxTally::Awake() {
    RW_PATCH(CutVxTally, Awake);
    engine::GameObject* go = GetGameObject();
    // The text is found first, because the search for the bar has to leave out the text's own
    // renderer.
    if (!tallyCount) tallyCount = go->GetComponentInChildren<engine::TextMesh>(true);
    if (!tallyBG)
        for (engine::Renderer* r : go->GetComponentsInChildren<engine::Renderer>(true))
            if (!tallyCount || r->GetGameObject() != tallyCount->GetGameObject()) {
                tallyBG = r;
                break;
            }
}

void CutVxTally::Start() {
    RW_PATCH(CutVxTally, Start);
    if (engine::TextMesh* text = tallyCount.Get())
        if (auto* r = text->GetGameObject()->GetComponentInChildren<engine::MeshRenderer>(true))
            if (auto material = r->GetMaterial()) material->SetRenderQueue(kTallyQueue);
    mCollider = GetGameObject()->GetComponent<engine::BoxCollider>();
    // The instance id is the mark that OnTriggerEnter puts on fighters and clones that have been
    // through this gate.
    HashCode = GetGameObject()->InstanceId();
}

void CutVxTally::SetData(std::shared_ptr<const CutVx::DMoveBuildObstacle> data,
                         const CutVxBuilding* building_) {
    RW_PATCH(CutVxTally, SetData, data, building_);
    CutVxMove::SetData(data, nullptr);
    tallyObstacle2 = std::dynamic_pointer_cast<const CutVx::DTallyObstacle>(data);
    building = building_;
    if (!tallyObstacle2) return;
    // A caller may pass no row; it is then looked up by the record's buildId.
    if (!building) building = DataManager::Instance().GetCutVxBuildingById(tallyObstacle2->buildId);
    if (!building) return;
    const std::int32_t count = tallyObstacle2->Num;
    // A Num of 3 reads "x3" on a multiplying gate and "-3" on a counting-down one.
    if (engine::TextMesh* text = tallyCount.Get())
        text->SetText((IsHurtCount() ? "-" : "x") + std::to_string(count));
    if (!tallyBG) return;
    // Black remains when the colour cannot be parsed or the count has no part of its own.
    CurColor = engine::Color::Black();
    if (IsHurtCount()) {
        engine::Color c;
        if (engine::ColorUtility::TryParseHtmlString(building->bgColors, c)) CurColor = c;
    } else {
        // One colour a count: part N of "a|b|c" (counting from 0) colours a gate of N.
        std::vector<std::string_view> parts;
        std::string_view rest = building->bgColors;
        // With "red|green|blue" the loop yields three parts, the last one when no bar is left: a
        // count of 2 picks "blue", and a count of 3 is outside the list.
        for (std::size_t bar = rest.find('|');; bar = rest.find('|')) {
            parts.push_back(rest.substr(0, bar));
            if (bar == std::string_view::npos) break;
            rest.remove_prefix(bar + 1);
        }
        engine::Color c;
        if (count >= 0 && static_cast<std::size_t>(count) < parts.size() &&
            engine::ColorUtility::TryParseHtmlString(parts[static_cast<std::size_t>(count)], c))
            CurColor = c;
    }
    SetColor(CurColor);
    // UpdateNum reads num and the record's width, so both are set before it runs.
    num = count;
    if (engine::BoxCollider* box = mCollider.Get()) {
        engine::Vector3 size = box->Size();
        size.x = tallyObstacle2->Width;
        box->SetSize(size);
    }
    UpdateNum();
}

void CutVxTally::BindObstacle(CutVx::CutVx_ObstacleBase* obstacle_) {
    RW_PATCH(CutVxTally, BindObstacle, obstacle_);
    obstacle = obstacle_;
}

void CutVxTally::SetColor(engine::Color color) {
    RW_PATCH(CutVxTally, SetColor, color);
    engine::Renderer* bar = tallyBG.Get();
    if (!bar) return;
    engine::MaterialPropertyBlock& block = propertyBlock();
    // The renderer's current block is read first, because setting a block replaces the whole of it
    // and other properties would be lost.
    bar->GetPropertyBlock(block);
    block.SetColor(_Color(), color);
    bar->SetPropertyBlock(block);
}

void CutVxTally::UpdateNum() {
    RW_PATCH(CutVxTally, UpdateNum);
    // A multiplying gate's bar is flat; a counting-down one shrinks with its count.
    float h = IsHurtCount() ? static_cast<float>(num) * 0.005f : 0.01f;
    // The least height is 0.01: a count of 20 gives 0.1, but a count of 1 gives 0.005 and is
    // raised.
    if (h < 0.01f) h = 0.01f;
    const float width = tallyObstacle2 ? tallyObstacle2->Width : 0.0f;
    if (engine::Renderer* bar = tallyBG.Get()) {
        engine::Transform* t = bar->GetTransform();
        t->SetLocalScale({width, h, t->LocalScale().z});
        // Raised by half its height, so that a bar centred on its pivot stands on the ground. At
        // height 0.1 its centre is at 0.05 and the text at 0.101.
        t->SetLocalPosition({0.0f, h * 0.5f, 0.0f});
    }
    if (engine::TextMesh* text = tallyCount.Get())
        text->GetTransform()->SetLocalPosition({0.0f, h + 0.001f, 0.0f});
}

void CutVxTally::TallyStepOn() {
    RW_PATCH(CutVxTally, TallyStepOn);
    // Further steps during a flash do not restart or lengthen it.
    if (IsStepOn) return;
    IsStepOn = true;
    SetColor(engine::Color::White());
}

void CutVxTally::Update() {
    RW_PATCH(CutVxTally, Update);
    CutVxMove::Update();
    if (!IsStepOn) return;
    CurRestoreTime += DeltaTime();
    if (CurRestoreTime > kRestoreTime) {
        IsStepOn = false;
        CurRestoreTime = 0.0f;
        SetColor(CurColor);
    }
}

void CutVxTally::OnTriggerEnter(engine::Collider* other) {
    RW_PATCH(CutVxTally, OnTriggerEnter, other);
    CutVx::CutVx_UnitBase* unit = nullptr;
    if (!CutVxCollision::TryGetCollision(other, unit) || unit->CampType() != CutVx::ColorCampType::MySelf)
        return;
    CutVx::CutVxLevelLinks& level = CutVx::CutVxLevelLinks::Get();
    // The unit must be the very fighter the level holds under its index; any other is ignored.
    CutVx::CutVx_Player* fighter = level.FindPlayer(unit->index);
    if (!fighter || fighter != unit) return;
    IsMoveing = false;
    if (IsHurtCount()) {
        // A spent gate kills nobody more.
        if (num < 1) return;
        fighter->OnDead(false);
        const std::int32_t old = num--;
        // Going from 2 to 1 shows "-1"; going from 1 to 0 shows a plain "0" instead of "-0".
        if (engine::TextMesh* text = tallyCount.Get())
            text->SetText(old == 1 ? std::to_string(num) : "-" + std::to_string(num));
        TallyStepOn();
        UpdateNum();
        if (num <= 0 && obstacle) {
            // The index is copied and the link cleared before the removal, so that the gate is
            // asked for once and no member is touched after the call.
            const std::int32_t gate = obstacle->index;
            obstacle = nullptr;
            level.RemoveOther(gate);  // destroys this component's object
        }
        return;
    }
    // Clones are created with the same mark, so they do not multiply again at the gate that made
    // them.
    if (fighter->CloneId == HashCode) return;
    fighter->CloneId = HashCode;
    const engine::Vector3 p = GetTransform()->LocalPosition();
    const std::shared_ptr<CutVx::DObstacleBase> record = fighter->Conf;
    // The fighter itself counts as one: a Num of 3 makes two copies, and a Num of 1 or less makes
    // none. Each copy is scattered up to 0.2 from the gate in x and z.
    const std::int32_t copies = tallyObstacle2 ? tallyObstacle2->Num - 1 : 0;
    for (std::int32_t i = 0; i < copies; ++i) {
        const float r1 = engine::Random::Range(-0.2f, 0.2f);
        const float r2 = engine::Random::Range(-0.2f, 0.2f);
        level.ClonePlayer(record, p + engine::Vector3{r1, 0.0f, r2}, HashCode);
    }
    TallyStepOn();
}
