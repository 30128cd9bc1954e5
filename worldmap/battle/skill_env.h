#pragma once
// One fight room's queue of skills to show. Each tick every context's wait is lowered by the
// room's scaled time; a due context runs through the skill registry and its Next takes its place
// at once (a Next with no wait runs in the same tick). The tick ends with the sounds its casts
// asked for (at most ten, drawn on engine::Random) and a sweep of the finished contexts.

#include <cstdint>
#include <memory>
#include <vector>

class BattleLogic;
class ISkillContext;
class ScriptBinder;

class SkillEnv {
public:
    static constexpr std::size_t defSoundCount = 10;

    SkillEnv();

    std::int64_t BattleIndex() const { return m_BattleIndex; }
    void SetBattleIndex(std::int64_t value) { m_BattleIndex = value; }
    // Looked up on each use through the controller.
    BattleLogic* Logic() const;

    // A null context throws Rw::ArgumentNullException("context"); unitId is not used.
    void Add(std::int32_t unitId, std::shared_ptr<ISkillContext> context);
    // A negative dt throws Rw::ArgumentOutOfRangeException("dt") and changes nothing.
    void Tick(float dt);
    // Runs one due context (marked Invalid when its caster has no render).
    void Execute(std::shared_ptr<ISkillContext>& context);
    void Dispose();

    const std::vector<std::shared_ptr<ISkillContext>>& list() const { return m_list; }

    static void BindScript(ScriptBinder& b);

private:
    std::int64_t m_BattleIndex = 0;
    std::vector<std::shared_ptr<ISkillContext>> m_list;
};
