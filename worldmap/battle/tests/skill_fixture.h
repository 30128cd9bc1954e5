#pragma once
// Rooms whose armies have a bare render (it writes down its animations and answers a set zoom
// size), map_skill rows made per test, a recording audio seam ("snd<id>" per sound id) and a
// scratch asset root for effect templates, with the skill registry fresh for every test.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets/map_obj_asset_mgr.h"
#include "battle/units/battle_links.h"
#include "battle/units/i_audio_links.h"
#include "config/data_manager.h"
#include "config/generated/records/map_skill.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"
#include "util/game_entry.h"
#include "worldmap/battle/skill_context.h"
#include "worldmap/battle/skill_env.h"
#include "worldmap/battle/skill_mgr.h"
#include "worldmap/battle/tests/room_fixture.h"
#include "worldmap/battle/unit_control.h"
#include "worldmap/battle/unit_render.h"
#include "worldmap/battle/unit_render_mgr.h"

namespace skill_test {

class SkillRecordingAudio : public IAudioLinks {
public:
    std::string GetMusicByid(std::int32_t soundId) override {
        return soundId > 0 ? "snd" + std::to_string(soundId) : "";
    }
};

class SkillTestRender : public UnitRender {
public:
    void Show() override {
        if (!Obj) Obj = engine::GameObject::Create("army");
        Obj->SetActive(true);
    }
    void PlayAnimation(const std::string& name, bool isBreak) override {
        anims.push_back(name + (isBreak ? " break" : ""));
    }
    float ZoomSize() const override { return zoom; }
    float zoom = 1.0f;
    std::vector<std::string> anims;
};

// A handle that only counts what it is given.
class CountingHandle : public ISkillHandle {
public:
    void Execute(UnitRender* unit, const std::shared_ptr<ISkillContext>& context) override {
        casts.push_back(context->SkillId());
        (void)unit;
    }
    std::vector<std::int32_t> casts;
};

class SkillFixture : public room_test::RoomFixture {
protected:
    SkillFixture() {
        SkillMgr::Reset();
        // A pooled test render keeps what an earlier test in this process recorded on it.
        Pool::ClassObjPool<SkillTestRender>::Clear();
        UnitRenderMgr::SetRenderClass<ArmyUnitControl, SkillTestRender>();
        BattleLinks::SetAudio(audio);
        DataManager::Instance().map_Skills = rows;
        resource =
            std::make_shared<engine::ResourceComponent>(dir.Path(), engine::AssetFolder::ReadOn::Caller);
        GameEntry::SetResource(resource);
        MBattleData::CurZoomType = 0;
        MBattleData::IsShowModelZoom = true;  // the renders' objects stay shown
    }
    ~SkillFixture() override {
        SkillMgr::Reset();
        UnitRenderMgr::ClearRenderClasses();
        BattleLinks::SetAudio(nullptr);
        DataManager::Instance().map_Skills = nullptr;
        // The templates loaded once per URL belong to this test's asset root.
        MapObjAssetMgr::Clear();
        GameEntry::SetResource(nullptr);
    }

    ::map_skill& Row(std::int32_t id, SkillHandleType model, std::string effect = "",
                     std::int32_t duration = 400) {
        auto row = std::make_unique<::map_skill>();
        row->Id = id;
        row->SkillModel = static_cast<std::int32_t>(model);
        row->SkillEffcet = std::move(effect);
        row->Duration = duration;
        row->EffectSize2 = 1.0f;
        ::map_skill& ref = *row;
        rows->push_back(std::move(row));
        DataManager::Instance().map_Skills = rows;
        return ref;
    }

    // A room of two armies whose first (index 1) has a render.
    BattleLogic* RoomWithCaster(std::int64_t id = 1, std::int32_t fightType = 3) {
        BattleLogic* room = Join(id, fightType);
        room->RenderMgr()->AddRender(*room->ControlMgr().GetControlById(1));
        room->RenderMgr()->FrameUpdate(0.05f);
        return room;
    }
    static SkillTestRender* Caster(BattleLogic* room) {
        return dynamic_cast<SkillTestRender*>(room->RenderMgr()->Item(1));
    }

    static std::shared_ptr<SkillContextDefault> Context(std::int32_t skillId, std::int32_t user = 1,
                                                        float wait = 0.0f) {
        auto c = std::make_shared<SkillContextDefault>();
        c->SetSkillId(skillId);
        c->SetUserId(user);
        c->SetTargetID(2);
        c->SetAwaitTime(wait);
        return c;
    }

    std::shared_ptr<CountingHandle> Counting(std::int32_t key) {
        auto h = std::make_shared<CountingHandle>();
        SkillMgr::RegisterHandle(key, h, true);
        return h;
    }

    std::shared_ptr<DataIndex::RowList<::map_skill>> rows =
        std::make_shared<DataIndex::RowList<::map_skill>>();
    std::shared_ptr<SkillRecordingAudio> audio = std::make_shared<SkillRecordingAudio>();
    engine::test::ScratchDir dir;
    std::shared_ptr<engine::ResourceComponent> resource;
    engine::LogCapture log;
};

}  // namespace skill_test
