// The fighter as the scripts reach it: its contract's properties by their names and the
// operations the battle scripts call.
#include <string>

#include "battle/units/fake_character.h"
#include "script/lua/script_binder.h"

// Everything is one chain on the object Class returns, so a new entry goes before the closing
// semicolon. A Property with two lambdas reads and writes through the fighter's accessors, and one
// with a single lambda hands the binder no setter. A Field is passed as a pointer to the data
// member, so no accessor of the fighter runs for it. To put a check or a side effect behind an
// existing Field name, turn that entry into a Property with the same string.
void FakeCharacter::BindScript(ScriptBinder& b) {
    // The base is bound ahead of the class because the chain below names it in
    // .Base<FakeCaster>(). Keep this order when adding to the function, so that the base's
    // registration has been asked for before the derived class refers to it. The entries below
    // list only what is registered on FakeCharacter directly.
    b.Bind<FakeCaster>();
    using C = FakeCharacter;
    // The strings are what scripts look up, so their spelling and case must stay even when a C++
    // member is renamed: "fastslotid", "CritNum" and "curNomalAttackRange" follow no common style.
    // Setter types matter too: a script writing 50 to hp ends in SetHp(50.0f), while level and
    // morale take a 32-bit integer. GetAttrByName takes a number, not a text: 3 arrives as
    // static_cast<AttrEnum>(3), with no range check in the lambda. The other methods are bound by
    // plain address, so giving one an overload makes that address ambiguous and calls for a cast
    // or a lambda.
    b.Class<FakeCharacter>()
        .Base<FakeCaster>()
        .Property(
            "hp", [](C& self) { return self.Hp(); }, [](C& self, float v) { self.SetHp(v); })
        .Property(
            "morale", [](C& self) { return self.Morale(); },
            [](C& self, std::int32_t v) { self.SetMorale(v); })
        .Property(
            "level", [](C& self) { return self.Level(); }, [](C& self, std::int32_t v) { self.SetLevel(v); })
        .Property(
            "showType", [](C& self) { return self.ShowType(); },
            [](C& self, std::int32_t v) { self.SetShowType(v); })
        .Property(
            "characterType", [](C& self) { return self.CharacterType(); },
            [](C& self, std::int32_t v) { self.SetCharacterType(v); })
        .Property(
            "CritNum", [](C& self) { return self.CritNum(); },
            [](C& self, std::int32_t v) { self.SetCritNum(v); })
        .Property(
            "BCritNum", [](C& self) { return self.BCritNum(); },
            [](C& self, std::int32_t v) { self.SetBCritNum(v); })
        .Property(
            "MissNum", [](C& self) { return self.MissNum(); },
            [](C& self, std::int32_t v) { self.SetMissNum(v); })
        .Property(
            "BMissNum", [](C& self) { return self.BMissNum(); },
            [](C& self, std::int32_t v) { self.SetBMissNum(v); })
        .Property(
            "LastKillEnemyTime", [](C& self) { return self.LastKillEnemyTime(); },
            [](C& self, float v) { self.SetLastKillEnemyTime(v); })
        .Property(
            "ShieldValue", [](C& self) { return self.ShieldValue(); },
            [](C& self, float v) { self.SetShieldValue(v); })
        .Property("maxHp", [](C& self) { return self.MaxHp(); })
        .Property("slotId", [](C& self) { return self.SlotId(); })
        .Property("slotIndex", [](C& self) { return self.SlotIndex(); })
        .Property("fastslotid", [](C& self) { return self.Fastslotid(); })
        .Property("modelId", [](C& self) { return self.ModelId(); })
        .Property("modelName", [](C& self) { return self.ModelName(); })
        .Property("bHero", [](C& self) { return self.BHero(); })
        .Property("bWuJiang", [](C& self) { return self.BWuJiang(); })
        .Property("bBoss", [](C& self) { return self.BBoss(); })
        .Property("isGod", [](C& self) { return self.IsGod(); })
        .Property("isWall", [](C& self) { return self.IsWall(); })
        .Property("intoFighter", [](C& self) { return self.IntoFighter(); })
        .Property("StartFightTime", [](C& self) { return self.StartFightTime(); })
        .Property("curHeight", [](C& self) { return self.CurHeight(); })
        .Property("curAttSpeed", [](C& self) { return self.CurAttSpeed(); })
        .Property("attSpeedToAnimatorSpeed", [](C& self) { return self.AttSpeedToAnimatorSpeed(); })
        .Property("breachLev", [](C& self) { return self.BreachLev(); })
        .Property("qualityLv", [](C& self) { return self.QualityLv(); })
        .Property("starLv", [](C& self) { return self.StarLv(); })
        .Property("campId", [](C& self) { return self.CampId(); })
        .Field("statisticCurSkillId", &C::statisticCurSkillId)
        .Field("curNomalAttackRange", &C::curNomalAttackRange)
        .Field("needIgnore", &C::needIgnore)
        .Field("ignoreLevel", &C::ignoreLevel)
        .Field("skillColumn", &C::skillColumn)
        .Field("skillRow", &C::skillRow)
        .Field("aptitude", &C::aptitude)
        .Field("degree", &C::degree)
        .Field("inHangUp", &C::inHangUp)
        .Method("ResetHp", &C::ResetHp)
        .Method("AddHp", &C::AddHp)
        .Method("RefreshHp", &C::RefreshHp)
        .Method("RefreshHpPercent", &C::RefreshHpPercent)
        .Method("StartFight", &C::StartFight)
        .Method("StopFight", &C::StopFight)
        .Method("PlayEffect", &C::PlayEffect)
        .Method("ClearAllEffect", &C::ClearAllEffect)
        .Method("ResetSpeed", &C::ResetSpeed)
        .Method("ResetAnimationSpeed", &C::ResetAnimationSpeed)
        .Method("SetStopDistance", &C::SetStopDistance)
        .Method("MoveToInitPos", &C::MoveToInitPos)
        .Method("StopTrackTarget", &C::StopTrackTarget)
        .Method("TrackTarget", &C::TrackTarget)
        .Method("GetRebornNum", &C::GetRebornNum)
        .Method("IsReborn", &C::IsReborn)
        .Method("GetAnimationTime", &C::GetAnimationTime)
        .Method("showRuneInlayEff", &C::showRuneInlayEff)
        .Method("showBreachLevEff", &C::showBreachLevEff)
        .Method("showSkinLevEff", &C::showSkinLevEff)
        .Method("AddSkillBuff", &C::AddSkillBuff)
        .Method("GetAttrByName",
                [](C& self, std::int32_t attr) { return self.GetAttrByName(static_cast<AttrEnum>(attr)); })
        .Method("GetDef", &C::GetDef)
        .Method("GetHP", &C::GetHP);
}
