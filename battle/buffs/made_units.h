#pragma once
// What the unit-making buffs share: where a made unit stands and faces (the anchor rules of the
// rows' centre and facing fields), the set-up of a pooled model as a Hero or an Enemy from the
// values captured at the request, and the list of made units with the listener that hears of
// each one completed ("made") and of each one gone ("ended").

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/units/caster_ref.h"
#include "battle/units/character_hp_type.h"
#include "battle/units/fake_types.h"
#include "config/generated/table_enums.h"
#include "platform/math/vector3.h"
#include "script/lua/lua_ref.h"

class HeroSkinCollection;
class ICaster;
class ICharacter;
class hero;
class monster;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// How a unit made by a buff faces.
enum class ActionForwardType : std::int32_t {
    None = 0,
    Same = 1,
    Face = 2,
    Back = 3,
};

// The kinds of made things, as the listener names them.
enum class MadeKind : std::int32_t { Clone, Copy, Summon, Revive, Form, Machine };
std::string_view MadeKindName(MadeKind kind);

namespace MadeUnitRules {
// The rows' centre and facing fields: their decimal values; any other text throws
// std::invalid_argument (a configuration error of the row).
ActionCenterType Center(std::string_view text);
ActionForwardType Facing(std::string_view text);

// A unit's or caster's place and directions at the moment they are read.
struct Anchor {
    engine::Vector3 position{};
    engine::Vector3 forward{0.0f, 0.0f, 1.0f};
    engine::Vector3 up{0.0f, 1.0f, 0.0f};
};
Anchor AnchorOf(ICaster& caster);
// The anchor's position plus its forward times range, turned by angle degrees about its up
// (positive angles clockwise seen from above).
engine::Vector3 Offset(const Anchor& anchor, float angleDeg, float range);
// The forward a made unit takes: Back away from the centre, Face towards it, Same the caster's;
// None (and any other value) keeps `current`.
engine::Vector3 Facing(ActionForwardType type, engine::Vector3 point, engine::Vector3 centre,
                       engine::Vector3 casterForward, engine::Vector3 current);
// A unit that exists and is not dead.
bool Alive(ICharacter* unit);
// The buff's caster as a unit, or the sending unit of a projectile caster (null: neither).
ICharacter* CasterUnit(ICaster* caster);
// GameCtrl.GameType is PVP, SuperPVP, Record, RobCity or WorldMap_RobCity.
bool IsPvpType();
// The name of the layer of the caster's scene object ("" without one).
std::string LayerName(ICaster& caster);
// The registered class of the unit when it is a Hero (heroSide) or an Enemy of a class of its
// own (a tower hero, say); null for the plain classes and for anything else.
const FakeTypes::Entry* UnitClassOf(ICharacter& unit, bool heroSide);
}  // namespace MadeUnitRules

// How a pooled model becomes a unit: its class and the record set-up it gets.
struct MadeUnitSetUp {
    enum class Form : std::int32_t {
        HeroData,      // Hero.InitData
        EnemyPvp,      // Enemy.InitPVPData with the hero record
        EnemyMonster,  // Enemy.InitData with the monster record
    };
    Form form = Form::HeroData;
    const ::hero* heroRow = nullptr;
    const ::monster* monsterRow = nullptr;
    std::string modelName;
    std::string layerName;
    std::int32_t level = 1;
    std::int32_t degree = 0;
    std::int32_t quality = 0;
    std::int32_t star = 1;
    std::int32_t breach = 0;
    std::int32_t slot = 1;
    engine::Vector3 position{};
    std::shared_ptr<HeroSkinCollection> skins;
    lua::LuaRef weapon;
    CharacterHpType hpType = CharacterHpType::None;
    // The class of the unit attached (a Hero or an Enemy by the form when none): a model that
    // still carries a unit of another class from its last use gets a new one.
    const FakeTypes::Entry* unitClass = nullptr;
    // The parent the object goes under before its set-up (none: left where it is).
    engine::Transform* parent = nullptr;
};

class MadeUnits {
public:
    // (event "made" or "ended", kind, model id).
    using Listener = std::function<void(std::string_view, MadeKind, std::int32_t)>;

    MadeUnits() = delete;

    // Attaches the unit class of the form to the object and sets it up; null when the object is
    // gone or the set-up threw (reported).
    static ICharacter* SetUp(engine::GameObject* go, const MadeUnitSetUp& setUp);
    // Gives the object back to the pool of its model (destroyed without a pool).
    static void GiveBack(engine::GameObject* go, const std::string& modelName, const std::string& layerName);

    // A unit completed: counted, told to the listener and watched until it goes.
    static void Made(MadeKind kind, ICharacter& unit);
    // A thing that is not a unit (a machine) completed, or gone.
    static void Made(MadeKind kind, std::int32_t modelId);
    static void Ended(MadeKind kind, std::int32_t modelId);
    // Tells the listener of every watched unit that died, went inactive or was destroyed.
    static void Sweep();

    static void SetListener(Listener listener);
    // Units and machines completed since the last Clear.
    static std::int64_t MadeCount();
    // Forgets the count, the watched units and the listener.
    static void Clear();

private:
    struct Watched {
        MadeKind kind;
        LiveRef<ICharacter> unit;
        std::int32_t modelId;
    };
    struct State {
        Listener listener;
        std::int64_t made = 0;
        std::vector<Watched> watched;
    };
    static State& Get();
};
