/*
 * Runs the waiting skills of one room. Add appends to the list, Tick counts the waits down and
 * passes due contexts to Execute, and Execute finds the caster's render and hands over to
 * SkillMgr. The sound list belongs to SkillMgr: it is filled while the queue runs, so Tick empties
 * it before the queue and reads it after.
 */
#include "worldmap/battle/skill_env.h"

#include <string>
#include <utility>

#include "battle/units/battle_links.h"
#include "battle/units/i_audio_links.h"
#include "foundation/base/argument_exception.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/random.h"
#include "worldmap/battle/battle_logic.h"
#include "worldmap/battle/map_battle_controller.h"
#include "worldmap/battle/skill_context.h"
#include "worldmap/battle/skill_mgr.h"
#include "worldmap/battle/unit_render_mgr.h"

SkillEnv::SkillEnv() {
    m_list.reserve(10);
}

BattleLogic* SkillEnv::Logic() const {
    RW_PATCH(SkillEnv, Logic);
    return MapBattleController::Instance().GetBattleLogic(m_BattleIndex);
}

void SkillEnv::Add(std::int32_t unitId, std::shared_ptr<ISkillContext> context) {
    RW_PATCH(SkillEnv, Add, unitId, context);
    if (!context) throw Rw::ArgumentNullException("context");
    m_list.push_back(std::move(context));
}

void SkillEnv::Tick(float dt) {
    RW_PATCH(SkillEnv, Tick, dt);
    if (dt < 0.0f) throw Rw::ArgumentOutOfRangeException("dt");
    std::vector<std::string>& sounds = SkillMgr::soundHashSet();
    sounds.clear();
    // The count is read afresh: a handle or script may add contexts while the queue runs.
    for (std::size_t i = 0; i < m_list.size(); ++i) {
        // A copy, not a reference: an Add during Execute can reallocate m_list, and the context
        // must outlive that.
        std::shared_ptr<ISkillContext> c = m_list[i];
        if (!c) continue;
        c->SetAwaitTime(c->AwaitTime() - dt);
        // Overshoot is not handed on: a wait of 0.05 after a dt of 0.1 stands at -0.05, yet Next
        // starts from its own wait.
        while (c && !c->Invalid() && c->AwaitTime() <= 0.0f) {
            Execute(c);
            std::shared_ptr<ISkillContext> next = c->Next();
            if (!next) break;
            m_list[i] = next;
            c = std::move(next);
        }
    }
    std::vector<std::string> play = sounds;
    while (play.size() > defSoundCount)
        play.erase(play.begin() + engine::AudioRandom::Range(0, static_cast<int>(play.size())));
    for (const std::string& name : play)
        BattleLinks::Audio().PlaySound(name, 1.0f);
    // Backwards, so an erase shifts just the entries already looked at. A Next put in here is
    // first counted down in the following tick.
    for (std::size_t i = m_list.size(); i-- > 0;) {
        std::shared_ptr<ISkillContext>& c = m_list[i];
        if (c && !c->Invalid()) continue;
        if (std::shared_ptr<ISkillContext> next = c ? c->Next() : nullptr)
            c = std::move(next);
        else
            m_list.erase(m_list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void SkillEnv::Execute(std::shared_ptr<ISkillContext>& context) {
    RW_PATCH(SkillEnv, Execute, context);
    if (!context) throw Rw::ArgumentNullException("context");
    BattleLogic* logic = Logic();
    UnitRender* render = logic && logic->RenderMgr() ? logic->RenderMgr()->Item(context->UserId()) : nullptr;
    if (!render) {
        // Tick still reads Next after this, so a chain goes on past a caster without a render.
        context->SetInvalid(true);
        ++SkillMgr::DroppedCount;
        return;
    }
    SkillMgr::Execute(render, context);
}

void SkillEnv::Dispose() {
    RW_PATCH(SkillEnv, Dispose);
    m_list.clear();
}
