/*
 * Lets a test steer and watch fighters without the systems around them. A fighter's call goes
 * through one of the link interfaces to a class here, which answers from public fields and appends
 * the request to a public list that the test reads afterwards. Order is kept within a list, not
 * between the lists of different seams. The characters, transforms and objects in the lists are
 * plain pointers that own nothing, so they are good for as long as the scene objects live.
 * RecordingFighter does the same from the inside, replacing the fighter's own operations with
 * notes.
 */
#pragma once
// Seams that answer as a test sets them and keep what the fighters asked of them, and a fighter
// that keeps the calls of its overridable operations.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/units/i_audio_links.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/tests/units_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace units_test {

// Fields are read at each call, so a test may change them midway. They start out empty, zero,
// false or null, except fightTeam, which is true.
class ScriptedFlow : public IBattleFlowLinks {
public:
    std::int32_t gameType() const override { return type; }
    std::int32_t curGameStatus() const override { return status; }
    bool bToBattleArray() const override { return reforming; }
    bool HasFightTeam() const override { return fightTeam; }
    bool GetPlayDieSound(std::int32_t t) const override { return dieSoundTypes.count(t) > 0; }
    // Keeps the arguments and builds nothing in the scene.
    void TryCreateTombstone(std::int32_t effectId, engine::Transform* parent, bool isHero,
                            std::int32_t modelId) override {
        tombstones.push_back({effectId, parent, isHero, modelId});
    }
    std::int32_t MaximumRebornFrequency() const override { return maxReborn; }
    engine::Transform* playerSpawn() override { return heroRoot; }
    engine::Transform* enemySpawn() override { return enemyRoot; }
    void ReturnActiveSkill(ICharacter& owner) override { skillsReturned.push_back(&owner); }
    // Notes which model was asked about, then gives the same godEffect whatever the arguments.
    std::int32_t GetGodEquipSkillEffect(std::int32_t modelId, bool isHero) override {
        godAsked.emplace_back(modelId, isHero);
        return godEffect;
    }
    std::int32_t GetRuneMaxQuality(std::int32_t) override { return runeQuality; }

    struct Tombstone {
        std::int32_t effectId;
        engine::Transform* parent;
        bool isHero;
        std::int32_t modelId;
    };
    std::int32_t type = 0, status = 0, maxReborn = 0, godEffect = 0, runeQuality = 0;
    bool reforming = false, fightTeam = true;
    std::set<std::int32_t> dieSoundTypes;
    engine::Transform* heroRoot = nullptr;
    engine::Transform* enemyRoot = nullptr;
    std::vector<Tombstone> tombstones;
    std::vector<ICharacter*> skillsReturned;
    std::vector<std::pair<std::int32_t, bool>> godAsked;
};

class ScriptedBuffs : public IBuffsLinks {
public:
    // The character is ignored, so a type in active holds for each unit that asks.
    bool TryGetBuffTypeByBuffList(ICharacter&, std::int32_t type) override { return active.count(type) > 0; }
    SpeedSums AnimationSpeedBuffSums(ICharacter&) override { return animationSums; }
    void RecoverAllBuff(ICharacter& c) override { recovered.push_back(&c); }
    // Creating and destroying share one log, so a test can check their order, such as "destroy 5"
    // before "create 7".
    void CreatEffect(ICharacter&, std::int32_t id) override { log.push_back("create " + std::to_string(id)); }
    void DestroyEffect(ICharacter&, std::int32_t id) override {
        log.push_back("destroy " + std::to_string(id));
    }

    std::set<std::int32_t> active;
    SpeedSums animationSums;
    std::vector<ICharacter*> recovered;
    std::vector<std::string> log;
};

// Shows an effect as a child named after its row under the parent, then calls back.
class ScriptedPresentation : public IPresentationLinks {
public:
    void ShowEffect(std::int32_t effectId, ICaster* caster, ICaster* target) override {
        IPresentationLinks::ShowEffect(effectId, caster, target);
        on.push_back({effectId, target});
    }
    void ShowEffectNoAutoRecycle(std::int32_t effectId, engine::Transform* parent,
                                 std::function<void(engine::GameObject*)> callback) override {
        IPresentationLinks::ShowEffectNoAutoRecycle(effectId, parent, callback);
        loads.emplace_back(effectId, parent);
        // The request is already in loads at this point. With no parent, or with instanceName
        // unset, the effect does not arrive: no object is made and the callback is not called.
        if (!parent || !instanceName) return;
        engine::GameObject* go = engine::GameObject::Create(instanceName(effectId));
        go->GetTransform()->SetParent(parent, false);
        // Runs before ShowEffectNoAutoRecycle returns, with the object already under its parent,
        // so the caller gets the effect within its own call and not some frames later.
        if (callback) callback(go);
    }
    bool HasMainCamera() override { return camera; }
    void AddCameraTarget(ICharacter& t) override { cameraTargets.push_back(&t); }

    struct Shown {
        std::int32_t id;
        ICaster* on;
    };
    std::function<std::string(std::int32_t)> instanceName;
    std::vector<Shown> on;
    std::vector<std::pair<std::int32_t, engine::Transform*>> loads;
    bool camera = false;
    std::vector<ICharacter*> cameraTargets;
};

class RecordingReplay : public IReplayLinks {
public:
    bool IsRecording() const override { return true; }
    // Runs the factory at once; an empty result adds nothing. Single events land in the same list,
    // so the order across both kinds is kept, but not which kind each was.
    void RecordObjectEvent(const ByteEventFactory& factory) override {
        if (auto e = factory()) events.push_back(*e);
    }
    void RecordObjectSingleEvent(const ByteEventFactory& factory) override {
        if (auto e = factory()) events.push_back(*e);
    }
    void RecordActive(engine::GameObject* o) override { log.emplace_back("active", o); }
    void UpdateParent(engine::GameObject* o) override { log.emplace_back("parent", o); }
    void RecordDestroy(engine::GameObject* o) override { log.emplace_back("destroy", o); }
    void UpdateObject(engine::GameObject* o, bool alloc) override {
        log.emplace_back(alloc ? "object+" : "object", o);
    }

    // Matches the whole text: "object" does not count the "object+" entries that UpdateObject
    // writes when alloc is true.
    std::size_t Count(const std::string& what) const {
        std::size_t n = 0;
        for (const auto& [w, o] : log)
            n += w == what;
        return n;
    }

    std::vector<RecordedByteEvent> events;
    std::vector<std::pair<std::string, engine::GameObject*>> log;
};

class RecordingAudio : public IAudioLinks {
public:
    void PlaySound(const std::string& name, float volume) override { sounds.emplace_back(name, volume); }
    void Play(std::int32_t id, float volume, engine::Transform*) override { ids.emplace_back(id, volume); }

    std::vector<std::pair<std::string, float>> sounds;
    std::vector<std::pair<std::int32_t, float>> ids;
};

// A fighter whose identity is set by the test and whose overridable calls are kept in order.
class RecordingFighter : public TestFighter {
public:
    std::int32_t ModelId() override { return modelId; }
    bool BHero() override { return hero; }
    bool IsGod() override { return god; }
    std::string ModelName() override { return modelName; }
    std::int32_t IsExistTombstone() override { return tombstone; }
    std::int32_t DieSound() override { return dieSoundId; }
    // The completion callback is dropped, so whatever a caller hangs on the end of the animation
    // does not happen.
    void PlayAni(const std::string& name, std::function<void()>, bool isPlayMus) override {
        calls.push_back("PlayAni " + name + (isPlayMus ? " +music" : ""));
    }
    // The two digits are the flags in parameter order: GotoDie(true, false) is kept as "GotoDie
    // 10". The base is not called, so the fighter does not go through its death here.
    void GotoDie(bool isCheckOver, bool isSkillRevive) override {
        calls.push_back(std::string("GotoDie ") + (isCheckOver ? "1" : "0") + (isSkillRevive ? "1" : "0"));
    }
    void StartFight(bool isRelease) override { calls.push_back(isRelease ? "StartFight 1" : "StartFight 0"); }
    // The number goes to hpPercents and stays out of the text, so Count("RefreshHpPercent") finds
    // each call whatever its value.
    void RefreshHpPercent(float p) override {
        calls.push_back("RefreshHpPercent");
        hpPercents.push_back(p);
    }
    void ShowHpPanel() override { calls.push_back("ShowHpPanel"); }
    void OnResetHpSlider() override { calls.push_back("OnResetHpSlider"); }
    void ResetSpeedByAttribute() override { calls.push_back("ResetSpeedByAttribute"); }
    void SetAgentEnabled(bool v) override { calls.push_back(v ? "SetAgentEnabled 1" : "SetAgentEnabled 0"); }

    std::size_t Count(const std::string& call) const {
        std::size_t n = 0;
        for (const auto& c : calls)
            n += c == call;
        return n;
    }

    std::int32_t modelId = 0, tombstone = 0, dieSoundId = 0;
    bool hero = false, god = false, heroClass = false;
    std::string modelName;
    std::vector<std::string> calls;
    std::vector<float> hpPercents;

protected:
    // Answered from its own field, so a test can let IsHeroClass and BHero disagree.
    bool IsHeroClass() override { return heroClass; }
};

// A handle for a type the units only name: never dereferenced by the seams of a test.
template <class T>
std::shared_ptr<T> Dummy() {
    // One byte per T: handles of one type compare equal, and those of different types have
    // different addresses. The byte is static, hence the deleter that does nothing.
    static char byte = 0;
    return std::shared_ptr<T>(reinterpret_cast<T*>(&byte), [](T*) {});
}

}  // namespace units_test
