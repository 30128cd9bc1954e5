#pragma once
// A skill to show on the world map: who casts it at whom, which map_skill row, where both stood,
// how long it still waits and what runs after it. The unit renders make them for the casts the
// server plays; the scripts may make and chain their own.

#include <cstdint>
#include <memory>

#include "platform/math/vector3.h"

class ScriptBinder;
class map_skill;

class ISkillContext {
public:
    virtual ~ISkillContext() = default;
    virtual bool Invalid() const = 0;
    virtual void SetInvalid(bool value) = 0;
    virtual std::int32_t SkillId() const = 0;
    virtual void SetSkillId(std::int32_t value) = 0;
    virtual std::int32_t UserId() const = 0;
    virtual void SetUserId(std::int32_t value) = 0;
    virtual engine::Vector3 UserPos() const = 0;
    virtual void SetUserPos(engine::Vector3 value) = 0;
    virtual std::int32_t TargetID() const = 0;
    virtual void SetTargetID(std::int32_t value) = 0;
    virtual engine::Vector3 TargetPos() const = 0;
    virtual void SetTargetPos(engine::Vector3 value) = 0;
    virtual float AwaitTime() const = 0;
    virtual void SetAwaitTime(float value) = 0;
    virtual std::shared_ptr<ISkillContext> Next() const = 0;
    virtual void SetNext(std::shared_ptr<ISkillContext> value) = 0;
    // The map_skill row of SkillId, or null when the table has none.
    virtual const map_skill* Cfg() = 0;
};

class SkillContextDefault : public ISkillContext {
public:
    bool Invalid() const override { return m_Invalid; }
    void SetInvalid(bool value) override { m_Invalid = value; }
    std::int32_t SkillId() const override { return m_SkillId; }
    void SetSkillId(std::int32_t value) override { m_SkillId = value; }
    std::int32_t UserId() const override { return m_UserId; }
    void SetUserId(std::int32_t value) override { m_UserId = value; }
    engine::Vector3 UserPos() const override { return m_UserPos; }
    void SetUserPos(engine::Vector3 value) override { m_UserPos = value; }
    std::int32_t TargetID() const override { return m_TargetID; }
    void SetTargetID(std::int32_t value) override { m_TargetID = value; }
    engine::Vector3 TargetPos() const override { return m_TargetPos; }
    void SetTargetPos(engine::Vector3 value) override { m_TargetPos = value; }
    float AwaitTime() const override { return m_AwaitTime; }
    void SetAwaitTime(float value) override { m_AwaitTime = value; }
    std::shared_ptr<ISkillContext> Next() const override { return m_Next; }
    void SetNext(std::shared_ptr<ISkillContext> value) override { m_Next = std::move(value); }
    // Cached once found; a missing row is looked for again on the next read.
    const map_skill* Cfg() override;

    static void BindScript(ScriptBinder& b);

private:
    bool m_Invalid = false;
    std::int32_t m_TargetID = 0;
    engine::Vector3 m_TargetPos{};
    float m_AwaitTime = 0.0f;
    std::int32_t m_SkillId = 0;
    std::int32_t m_UserId = 0;
    engine::Vector3 m_UserPos{};
    const map_skill* m_cfg = nullptr;
    std::shared_ptr<ISkillContext> m_Next;
};
