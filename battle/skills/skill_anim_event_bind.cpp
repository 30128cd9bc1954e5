// A skill's events on its caster's clips: one event per timeline entry of its row, at the entry's
// fraction of the clip, carrying the row id. Whole records travel through the data set "default"
// under a key unique to the record object.

#include <charconv>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/pool_manager.h"
#include "battle/skills/skill.h"
#include "battle/skills/skill_anim_event.h"
#include "battle/skills/skill_anim_event_detail.h"
#include "battle/units/i_character.h"
#include "config/data_manager.h"
#include "config/generated/records/TDBuffTime.h"
#include "config/generated/records/TDSkillBlendFunData.h"
#include "config/generated/records/TDSkillFrameData.h"
#include "config/generated/records/TDSkillRandomFrameData.h"
#include "config/generated/records/TDSkillShakeData.h"
#include "config/generated/records/effect.h"
#include "config/generated/records/skill.h"
#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/data_manager.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "util/asset_utility.h"
#include "util/p.h"
#include "util/splite_extend.h"

namespace {

// Both end events fire at this share of their own clip's length, so a 2 second clip sends its end
// event at 1.8 seconds.
constexpr float kEndFraction = 0.9f;
using skills_detail::kDataSet;

// Stores a copy of the record under its object's identity and answers the key.
template <class T>
std::string StoreRecord(const T& record) {
    // The key follows the record object and not its contents, so two records with equal values
    // still get separate entries. The set holds its own copy through a shared pointer, so a reader
    // never depends on the config row staying alive.
    std::string key = std::to_string(record.RowUid());
    Rw::Tool::DataManager::Set(key, std::make_shared<T>(record), kDataSet);
    return key;
}

// An event whose string parameter is the key of its record. The record is stored only with a new
// event: an event already on the shared clip keeps the record it was bound with.
template <class T>
void AddRecordEvent(Skill& s, engine::AnimationClip* clip, std::string_view functionName, const T& record,
                    float argFloat) {
    // AddAnimationEvent makes the same check, but its arguments are evaluated before it runs, so
    // without this line StoreRecord would write a record even when no event is added. The row and
    // time must be computed exactly as AddAnimationEvent does, or the two checks would disagree.
    if (clip->HasEvent(functionName, s.skillId + s.level - 1, clip->Length() * record.time)) return;
    s.AddAnimationEvent(clip, functionName, record.time, StoreRecord(record), s.skillId, argFloat, false);
}

// Entries from the last to the first (null entries skipped).
template <class T, class F>
void Backwards(const std::vector<std::unique_ptr<T>>& entries, F&& bind) {
    // The order matters when two record entries share a time: the later one in the table is bound
    // first, and the earlier one then meets HasEvent and is left out.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (*it) bind(**it);
}

using skills_detail::IsVoice;

// The caster's receiver, whose sound index of the row starts again.
void ResetMusicIndex(ICharacter& caster, std::int32_t realSkillId) {
    // The entry is created or overwritten with 0, so the next music event of this row starts from
    // its first sound. A caster without an animation controller has no receiver, and nothing is
    // reset.
    if (SkillAnimatorEvent* receiver = SkillAnimatorEvent::GetOrAdd(caster))
        receiver->musicIndexDictionary[realSkillId] = 0;
}

// Takes an instance of the effect's asset from the pool and puts it straight back, so the first
// cast does not wait for the load.
void PreloadEffect(std::string_view idText) {
    std::int32_t id = 0;
    // Only a leading number is needed: "12|3" reads as 12, while an empty text or one starting
    // with a letter sets ec and preloads nothing.
    const auto [end, ec] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
    // In the table 0 and -1 both stand for no effect, so neither is looked up.
    if (ec != std::errc() || id == 0 || id == -1) return;
    const ::effect* row = DataManager::Instance().GetEffectById(id);
    PoolManager* pool = PoolManager::Instance.Get();
    if (!row || !pool) return;
    std::string path = AssetUtility::GetEffectPrefabAsset(row->name);
    const std::int32_t hash = PoolManager::KeyHash(path);
    // The instance may arrive after this function has returned, so the callback carries its own
    // reference and asks it again for the pool instead of using the raw pointer above. A load that
    // yields no object pushes nothing back.
    engine::Ref<PoolManager> keep = PoolManager::Instance;
    pool->Pop(path, "", engine::Unowned([keep, hash](engine::GameObject* go) {
                  if (PoolManager* p = keep.Get(); p && go) p->PushHash(hash, go);
              }),
              ReLoadClassify::TemporaryCache, eResCachePolicy::SceneCache);
}

}  // namespace

// Walks the controller's clips and takes the first with this exact name, skipping null entries.
// The pointer is borrowed from the controller, and the clip may be shared with other units, so a
// change to it shows on all of them. Null when the character, its animator, the controller or the
// name is missing.
engine::AnimationClip* Skill::FindCasterClip(const std::string& clipName) const {
    RW_PATCH(Skill, FindCasterClip, clipName);
    engine::Animator* animator = characterScript ? characterScript->Animator() : nullptr;
    const auto* controller = animator ? animator->Controller().get() : nullptr;
    if (!controller) return nullptr;
    for (const auto& clip : controller->AnimationClips())
        if (clip && clip->Name() == clipName) return clip.get();
    return nullptr;
}

// Every bind below ends here. Calling it again with the same values adds nothing, which lets many
// units bind the same shared clip. A null clip is ignored. The event's int parameter is the row
// the receiver later compares with the skill being released.
void Skill::AddAnimationEvent(engine::AnimationClip* clip, std::string_view functionName, float fraction,
                              const std::string& args, std::int32_t mSkillId, float argFloat,
                              bool isNormalBuff) {
    RW_PATCH(Skill, AddAnimationEvent, clip, functionName, fraction, args, mSkillId, argFloat, isNormalBuff);
    if (!clip) return;
    // Levels count from 1: base id 1001 at level 1 is row 1001, at level 3 row 1003.
    const std::int32_t row = mSkillId + level - 1;
    const float time = clip->Length() * fraction;
    // The args are handed to the check only for the extra buffs of a normal attack. Several of
    // those sit at the same moment of the same row, and without the args the second would pass for
    // a duplicate of the first.
    if (clip->HasEvent(functionName, row, time, isNormalBuff ? &args : nullptr)) return;
    clip->AddEvent({time, std::string(functionName), row, argFloat, args});
}

// The morale to add travels as text in the event's args.
void Skill::BindOnSkillAniEndEvent(engine::AnimationClip* clip) {
    RW_PATCH(Skill, BindOnSkillAniEndEvent, clip);
    if (!skillData) return;
    AddAnimationEvent(clip, "OnSkillAniEndEvent", kEndFraction, std::to_string(skillData->addMorale), skillId,
                      0, false);
}

void Skill::CleanAllAnimatorEvent() {
    RW_PATCH(Skill, CleanAllAnimatorEvent);
    if (!skillData) return;
    // Removal goes by row id, so events that other rows put on the shared clip stay. Units playing
    // the same row share these events and lose them too.
    if (engine::AnimationClip* clip = FindCasterClip(skillData->LastAnimation))
        clip->RemoveEventsByIntParameter(realSkillId);
}

void Skill::BindSkillCastAnimatorEvent() {
    RW_PATCH(Skill, BindSkillCastAnimatorEvent);
    if (!characterScript || !skillData || !characterScript->Animator()) return;
    const ::skill& row = *skillData;
    // An empty name and "0" both mean the skill has no animation, which is normal and returns
    // quietly. A name that is set but matches no clip is logged below.
    if (row.LastAnimation.empty() || row.LastAnimation == "0") return;
    engine::AnimationClip* clip = FindCasterClip(row.LastAnimation);
    if (!clip) {
        P::LogError("未找到指定的clip=>" + row.LastAnimation);
        return;
    }
    ICharacter& caster = *characterScript;
    // The events need their receiver beside the caster's controller.
    SkillAnimatorEvent::GetOrAdd(caster);
    // Buff events of all three kinds below carry this value as their float argument; the other
    // events carry 0.
    const float hitPer = row.HitDamagePer;
    // This is the full clip length, although the end event already comes at nine tenths of it.
    SkillAnimationTime = clip->Length();
    BindOnSkillAniEndEvent(clip);

    // The random table replaces the fixed one: a single entry here is enough for buffTime not to
    // be read at all.
    if (!row.RandomBuffTime.empty()) {
        Backwards(row.RandomBuffTime, [&](const TDSkillRandomFrameData& e) {
            AddRecordEvent(*this, clip, "OnSkillAniRandomBuffEvent", e, hitPer);
        });
    } else {
        Backwards(row.buffTime, [&](const TDBuffTime& e) {
            AddAnimationEvent(clip, "OnSkillAniBuffEvent", e.time, std::to_string(e.id), skillId, hitPer,
                              false);
            // Done even when the event was already on the clip: another unit may have bound it
            // there, but the buff still has to be registered with this caster.
            caster.AddSkillBuff(e.id);
        });
    }
    Backwards(row.HitDamageTime, [&](const TDSkillFrameData& e) {
        AddAnimationEvent(clip, "OnSkillAniDamageEvent", e.time, e.args, skillId, 0, false);
    });
    // First in table order, not the earliest in time. The entry itself may be null, hence the test
    // of firstHit below.
    const TDSkillFrameData* firstHit = row.HitDamageTime.empty() ? nullptr : row.HitDamageTime.front().get();
    if (row.skillType == static_cast<std::int32_t>(SkillTypeEnum::NomalAttack) && row.AttackType == 1 &&
        firstHit && firstHit->time > 0) {
        // Either list may be null. With ids 7 and 9 and a first hit at 0.4 of a 2 second clip, two
        // buff events land at 0.8 seconds. If 7 is also in the second list, no third event is
        // added, but AddSkillBuff is called for it again.
        const std::vector<std::int32_t>* lists[] = {caster.RuneBuffListStr(), caster.BabelBuffList()};
        for (const std::vector<std::int32_t>* list : lists) {
            if (!list) continue;
            for (const std::int32_t id : *list) {
                AddAnimationEvent(clip, "OnSkillAniBuffEvent", firstHit->time, std::to_string(id), skillId,
                                  hitPer, true);
                caster.AddSkillBuff(id);
            }
        }
    }
    if (!row.RandomProjectileTime.empty()) {
        Backwards(row.RandomProjectileTime, [&](const TDSkillRandomFrameData& e) {
            AddRecordEvent(*this, clip, "OnSkillAniRandomProjectileEvent", e, 0);
        });
    } else {
        Backwards(row.projectileTime, [&](const TDSkillFrameData& e) {
            AddAnimationEvent(clip, "OnSkillAniProjectileEvent", e.time, e.args, skillId, 0, false);
        });
    }
    const bool hero = caster.BHero();
    Backwards(row.musicTime, [&](const TDSkillFrameData& e) {
        // Voice sounds are bound for heroes only, and an entry without a sound name is dropped.
        if (e.args.empty() || (IsVoice(e.args) && !hero)) return;
        AddAnimationEvent(clip, "OnSkillAniMusicEvent", e.time, e.args, skillId, 0, false);
    });
    // Runs whenever the table has entries, even if each was skipped or already bound, because the
    // index belongs to the caster's receiver and not to the shared clip.
    if (!row.musicTime.empty()) ResetMusicIndex(caster, realSkillId);
    // Only these two skill types warm the pool; for others the effect is loaded when first needed.
    const bool preload = row.skillType == static_cast<std::int32_t>(SkillTypeEnum::ActiveSkills) ||
                         row.skillType == static_cast<std::int32_t>(SkillTypeEnum::TeamSKill);
    Backwards(row.effTime, [&](const TDSkillFrameData& e) {
        AddAnimationEvent(clip, "OnSkillAniEffectEvent", e.time, e.args, skillId, 0, false);
        if (preload) PreloadEffect(e.args);
    });
    Backwards(row.shakeTime,
              [&](const TDSkillShakeData& e) { AddRecordEvent(*this, clip, "OnSkillShakeEvent", e, 0); });
    Backwards(row.vibratorTime,
              [&](const TDSkillShakeData& e) { AddRecordEvent(*this, clip, "OnSkillVibratorEvent", e, 0); });
    Backwards(row.blendFunTime, [&](const TDSkillBlendFunData& e) {
        AddRecordEvent(*this, clip, "OnSkillBlendFunEvent", e, 0);
    });

    // Normal attacks may have a second clip for critical hits. It gets its own music and end
    // events under separate names, with the same row id.
    if (row.skillType == static_cast<std::int32_t>(SkillTypeEnum::NomalAttack)) {
        engine::AnimationClip* crit = FindCasterClip(row.CritAnim);
        hasCritClip = crit != nullptr;
        if (!crit) return;
        // Each part reads fraction|sound: "0.2|hit" on a 1.5 second crit clip binds the sound hit
        // at 0.3 seconds. Text without a bar is passed over whole, leaving the sound index
        // untouched.
        if (row.CritMusic.find('|') != std::string::npos) {
            for (const std::string_view part : SpliteExtend::SpliteAnd(row.CritMusic)) {
                const SpliteExtend::Parts items = SpliteExtend::SpliteVerticalLine(part);
                // A part lacking its sound is skipped silently, while an unreadable fraction is
                // logged and skipped, so one bad part does not stop the rest.
                if (items.size() < 2) continue;
                float at = 0;
                const auto [end, ec] =
                    std::from_chars(items[0].data(), items[0].data() + items[0].size(), at);
                if (ec != std::errc()) {
                    P::LogError("CritMusic: not a fraction \"" + std::string(items[0]) + "\" in skill " +
                                std::to_string(realSkillId));
                    continue;
                }
                if (IsVoice(items[1]) && !hero) continue;
                AddAnimationEvent(crit, "OnSkillAniMusicEvent_Crit", at, std::string(items[1]), skillId, 0,
                                  false);
            }
            ResetMusicIndex(caster, realSkillId);
        }
        AddAnimationEvent(crit, "OnSkillAniEndEvent_Crit", kEndFraction, std::to_string(row.addMorale),
                          skillId, 0, false);
    }
    characterScript->Animator()->Rebind();
}
