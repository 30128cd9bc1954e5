// Battle items in their slots: set-up from the row, aiming by injected touches over a ground seen
// from the main camera, release and cancel with their script message on a real Lua VM, the cast
// timeline in 0.1 s steps of float clock, the hit, the pointer routine the engine's press starts,
// and the factory's slots; against seams that keep what they were asked, each stamped with the
// item's cast clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/units/battle_modes.h"
#include "battle/units/damage_manager.h"
#include "battle/units/fight_item.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/tests/recording_entry.h"
#include "battle/units/tests/units_fixture.h"
#include "config/data_manager.h"
#include "config/generated/records/fightItem.h"
#include "config/tests/data_manager_fixture.h"
#include "platform/base/layer_mask.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Layer number that the fixture names "WorldObj" and puts the ground on. The name is set in the
// constructor and dropped again in the destructor, because layer names are process-wide.
constexpr int kWorldObjLayer = 9;

// What the seams were asked, stamped with the item's cast clock where it matters.
struct SeamLog {
    // Empty until the fixture sets it; At then stamps -1.0, as it also does when there is no
    // current item.
    std::function<float()> clock;
    std::vector<std::string> lines;
    // Stamps to one decimal, so the drift of a summed float clock stays out of the expected lines:
    // an event of 0.25 s reads "at 0.3", the step that fired it.
    void At(const std::string& what) {
        lines.push_back(fmt::format("{} at {:.1f}", what, clock ? clock() : -1.0f));
    }
    // For calls whose moment in the cast does not matter, or that can come when no cast is
    // running.
    void Add(std::string what) { lines.push_back(std::move(what)); }
};

// Cross-casts from the character side to the caster side of the same object; a unit that is no
// caster reads "?" instead of failing.
std::string NameOf(ICharacter& unit) {
    auto* caster = dynamic_cast<ICaster*>(&unit);
    return caster ? caster->Name() : "?";
}

// The battle state the item reads. The tests change type, status and rearranging between frames to
// put the item in another mode or to stop the fight under it.
class ItemFlow : public IBattleFlowLinks {
public:
    explicit ItemFlow(SeamLog& l) : log(l) {}
    std::int32_t gameType() const override { return type; }
    std::int32_t curGameStatus() const override { return status; }
    bool bToBattleArray() const override { return rearranging; }
    std::int32_t curGuan() const override { return guan; }
    // Answers factor x 10.5 with no crit or double. The half makes fractions: factor 1.3 gives
    // 13.65, which lets a test tell the full damage from the whole number in the fight log. A null
    // caster is logged as -1, an item as 5.
    float GetRealHarm(float harmFactor, ICaster* caster, std::int32_t kind, ICharacter*, bool& crit,
                      bool& dbl, float weak) override {
        crit = false;
        dbl = false;
        log.At(fmt::format("harm {} kind {} weak {} from {}", harmFactor, kind, weak,
                           caster ? static_cast<int>(caster->MCasterType()) : -1));
        return harmFactor * 10.5f;
    }
    // Really sets the time scale besides logging, since the tests read the scale to see whether
    // the game runs again.
    void ResumeGameSpeed() override {
        log.Add("resume");
        engine::Time::SetTimeScale(1.0f);
    }
    SeamLog& log;
    std::int32_t type = 1;
    std::int32_t status = kGameStatusFighting;
    bool rearranging = false;
    // Stage 3 multiplies the row's attack into the base attack: 2.5 becomes 7.5 in the set-up
    // test.
    std::int32_t guan = 3;
};

class ItemTargeting : public ITargetingLinks {
public:
    explicit ItemTargeting(SeamLog& l) : log(l) {}
    // Replaces the action targets with the canned list and leaves the camp list untouched, so the
    // item's own walk over the answer is what gets tested.
    void FindItemTargets(std::vector<ICharacter*>& campTargets, std::vector<ICharacter*>& actionTargets,
                         ICaster&, engine::Vector3, engine::Vector3, engine::Vector3,
                         const TDSkillFindTagetRange* range, const TDSkillForm* form,
                         const TDSkillCenter* center) override {
        // Size of the candidate list as it came in. A list carried over from the previous hit
        // would show here as a number above 0.
        asked.push_back(campTargets.size());
        // Holds the last call's answer: true when the range, form and centre records all arrived.
        haveRecords = range && form && center;
        actionTargets = found;
    }
    // Dereferences the target, so a null entry of the found list must be dropped by the item
    // before it logs.
    void FightLogOnDamagedMagic(ICharacter* target, std::int32_t itemId, float damage) override {
        log.Add(fmt::format("fight log {} item {} damage {}", NameOf(*target), itemId, damage));
    }
    void AddUseFightItem(std::int32_t itemId) override { log.Add(fmt::format("use {}", itemId)); }
    SeamLog& log;
    // Handed out in this order, nulls and fallen units included.
    std::vector<ICharacter*> found;
    std::vector<std::size_t> asked;
    bool haveRecords = false;
};

// A spawned buff stands for the buff library's by its id.
struct StandInBuff {
    std::int32_t id = 0;
};

class ItemBuffs : public IBuffsLinks {
public:
    explicit ItemBuffs(SeamLog& l) : log(l) {}
    // Undoes the cast made in SpawnBuffWithForm. It holds just for buffs this seam handed out; no
    // real Buff lies behind the reference, so its members must not be touched.
    static StandInBuff& Of(::Buff& buff) { return *reinterpret_cast<StandInBuff*>(&buff); }
    std::shared_ptr<::Buff> SpawnBuffWithForm(std::int32_t buffId, ICaster&, const TDSkillForm*,
                                              const TDSkillCenter*, bool) override {
        // An id outside known yields no buff, which is how a test plays a buff row that cannot be
        // spawned.
        if (!known.count(buffId)) return nullptr;
        auto buff = std::make_shared<StandInBuff>(StandInBuff{buffId});
        kept.push_back(buff);
        return std::shared_ptr<::Buff>(buff, reinterpret_cast<::Buff*>(buff.get()));
    }
    void SetRangeTargets(::Buff&, ICharacter* target, engine::Vector3 position, engine::Vector3,
                         engine::Vector3, bool isHangUp) override {
        rangeAt = position;
        rangeTarget = target;
        rangeHangUp = isHangUp;
    }
    // The recycle flag goes into the line as a word, so one expected string checks the buff, the
    // skill id, the flag and the time.
    void ApplySpawnedBuff(::Buff& buff, std::int32_t skillId, bool recycle) override {
        log.At(fmt::format("buff {} skill {}{}", Of(buff).id, skillId, recycle ? " recycled" : " kept"));
    }
    void RecycleBuff(::Buff& buff) override { log.Add(fmt::format("recycle {}", Of(buff).id)); }
    SeamLog& log;
    std::set<std::int32_t> known;
    std::vector<std::shared_ptr<StandInBuff>> kept;
    engine::Vector3 rangeAt{};
    ICharacter* rangeTarget = nullptr;
    bool rangeHangUp = true;
};

class ItemAudio : public IAudioLinks {
public:
    // Takes a callback rather than a string, because the script messages have to be read at the
    // moment a sound plays.
    ItemAudio(SeamLog& l, std::function<std::string()> fired) : log(l), messages(std::move(fired)) {}
    void PlaySound(const std::string& name, float volume) override {
        log.At(fmt::format("sound {} volume {}", name, volume));
        // A snapshot for each sound. An empty one proves that the sound came before the item's
        // message to the script, an order the two separate logs could not show.
        messagesAtSound.push_back(messages());
    }
    SeamLog& log;
    std::function<std::string()> messages;
    std::vector<std::string> messagesAtSound;
};

class ItemPresentation : public IPresentationLinks {
public:
    explicit ItemPresentation(SeamLog& l) : log(l) {}
    void ShowEffectBetween(std::int32_t effectId, engine::Transform* caster,
                           engine::Transform* target) override {
        // The suffix appears when both ends are the same non-null transform, the way an item plays
        // an effect on itself.
        log.At(fmt::format("effect {}{}", effectId, caster && caster == target ? " on the item" : ""));
    }
    SeamLog& log;
};

class ItemSkills : public ISkillsLinks {
public:
    explicit ItemSkills(SeamLog& l) : log(l) {}
    void SpawnBullet(std::int32_t skillId, std::int32_t bulletId, ICaster* sender, ICharacter* target,
                     engine::Vector3 at, std::int32_t kind, bool crit, bool spy) override {
        // Folds the arguments expected to be neutral into one flag: a sender, no target, the zero
        // position, kind 0, no crit, no spy. A deviation in one of them adds " odd" and breaks the
        // expected line.
        const bool plain = sender && !target && at == engine::Vector3{} && kind == 0 && !crit && !spy;
        log.At(fmt::format("bullet {} skill {}{}", bulletId, skillId, plain ? "" : " odd"));
    }
    SeamLog& log;
};

// A unit the hit can reach: it keeps the damage it takes.
class Target : public units_test::TestFighter {
public:
    // Gives the unit a damage manager and logs what arrives there. The listener keeps references
    // to the unit and the log, so both must outlive the manager. Units built with armed false skip
    // this and serve as targets that cannot take damage.
    void Arm(SeamLog& log) {
        damageManager = std::make_unique<::DamageManager>(this);
        damageManager->OnDamage.AddListener(
            engine::Unowned([this, &log](::DamageManager*, const DamageEventArgs& e) {
                log.Add(fmt::format("damage {} {}", Name(), e.damage));
            }));
    }
};

// One timeline column: (time, cell) pairs.
using Column = std::vector<std::pair<float, std::string>>;

// One config row in short form. The defaults describe an aimed item 1001 with nothing on its
// timeline. Designated initialisers must follow the order of the fields, so buffs comes after the
// four columns and before form.
struct Row {
    std::int32_t id = 1001;
    std::int32_t type = 0;  // ChooseRange
    std::int32_t pause = 0;
    float atk = 2.0f;
    Column hits, sounds, effects, bullets;
    // Buffs carry an id instead of text, which keeps them out of Column.
    std::vector<std::pair<float, std::int32_t>> buffs;
    ActionFormType form = ActionFormType::Sphere;
    float formArg1 = 3.0f;
    float formArg2 = 4.0f;
};

// Keeps the column's order, so a reversal seen in the item's lists is the item's own doing.
// Arguments stay text; the item turns "1.5" into the factor 1.5 itself.
std::vector<std::unique_ptr<::TDSkillFrameData>> Cells(const Column& column) {
    std::vector<std::unique_ptr<::TDSkillFrameData>> out;
    for (const auto& [time, args] : column) {
        auto f = std::make_unique<::TDSkillFrameData>();
        f->time = time;
        f->args = args;
        out.push_back(std::move(f));
    }
    return out;
}

// Builds a small battle scene: camera, ground, three item slots and a recording seam for each
// link. The usual course of a test is UseRows, Spawn, then Finger and Frames in turn, with the
// results read from log, Fired() and the slot.
class FightItemTest : public units_test::UnitsFixture {
protected:
    FightItemTest() {
        // The recording entry goes in before the script manager starts; Fired() reads back what it
        // kept.
        units_test::UseRecordingEntry();
        ZluaMgr::Instance().Init();
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::LayerMask::SetLayerName(kWorldObjLayer, "WorldObj");
        // Reads through current, which Spawn sets after the factory returns. What is logged during
        // set-up is therefore not stamped with the new item's clock.
        log.clock = [this] {
            FightItem* item = current.Get();
            return item ? item->curLastTime : -1.0f;
        };
        // The seams are members with initialisers, so they already exist when the constructor body
        // hands them out.
        BattleLinks::SetFlow(flow);
        BattleLinks::SetTargeting(targeting);
        BattleLinks::SetBuffs(buffs);
        BattleLinks::SetAudio(audio);
        BattleLinks::SetPresentation(presentation);
        BattleLinks::SetSkills(skills);
        // Emptied whenever the list changes, so an id cannot resolve to a row of an earlier list.
        DataManager::Instance().mfightItemMaping = {};
        // The scale is process-wide, and a paused aim can leave it at 0.
        engine::Time::SetTimeScale(1.0f);

        // The camera 30 above the ground, looking straight down; the ground on "WorldObj".
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPositionAndRotation({0, 30, 0}, engine::Quaternion::Euler(90, 0, 0));
        camera = cam->AddComponent<engine::Camera>();
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->SetLayer(kWorldObjLayer);
        // The box is 1 thick and centred at -0.5, so its top lies at y = 0. A ray through
        // ScreenOf({x, 0, z}) then meets the ground at that same x and z.
        ground->GetTransform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({400, 1, 400});

        // The three item slots, each with its fire point and its range marker.
        pool = engine::GameObject::Create("PoolManager");
        for (int i = 1; i <= 3; ++i) {
            // The factory looks the slots up by name as PoolManager/FightItem1 to 3, so both names
            // are part of the contract.
            engine::GameObject* slot = engine::GameObject::Create("FightItem" + std::to_string(i));
            slot->GetTransform()->SetParent(pool->GetTransform(), false);
            // Without a collider the engine's press could not hit the item, and the pointer
            // routine would not start. The cube reaches 1 out from the slot on each side.
            slot->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
            engine::GameObject* fire = engine::GameObject::Create("Fire");
            fire->GetTransform()->SetParent(slot->GetTransform(), false);
            engine::GameObject* middle = engine::GameObject::Create("Middle");
            middle->GetTransform()->SetParent(slot->GetTransform(), false);
            // The name has to match chooseEffect in UseRows, and the path Middle/range is the one
            // Marker follows.
            engine::GameObject* marker = engine::GameObject::Create("range");
            marker->GetTransform()->SetParent(middle->GetTransform(), false);
            // Starts hidden, so a visible marker proves that the aim turned it on.
            marker->SetActive(false);
            // Slots rest inactive; spawning an item switches its slot on, and a finished or
            // cancelled item leaves it off.
            slot->SetActive(false);
        }
        Frames(1);
    }
    // The data manager, layers, input and time scale are shared by the whole process, so they are
    // put back for the next test.
    ~FightItemTest() override {
        DataManager::Instance().fightItemData = nullptr;
        DataManager::Instance().mfightItemMaping = {};
        engine::LayerMask::ResetProjectLayers();
        engine::Input::Reset();
        engine::Time::SetTimeScale(1.0f);
    }

    // Replaces the whole item table with these rows. Call it before Spawn, since an item reads its
    // row while it is set up.
    void UseRows(const std::vector<Row>& rows) {
        auto list = std::make_shared<DataIndex::RowList<::fightItem>>();
        for (const Row& r : rows) {
            auto row = std::make_unique<::fightItem>();
            row->Id = r.id;
            row->fightItemType = r.type;
            row->pause = r.pause;
            row->atk = r.atk;
            row->chooseEffect = "range";
            // All three target records are filled, empty as they are, so the targeting seam can
            // check that the item passes each one on.
            row->FindTargetRange = std::make_unique<::TDSkillFindTagetRange>();
            row->CenterPoint = std::make_unique<::TDSkillCenter>();
            row->Form = std::make_unique<::TDSkillForm>();
            row->Form->mActionFormType = r.form;
            row->Form->formAgrs1 = r.formArg1;
            row->Form->formAgrs2 = r.formArg2;
            row->HitDamageTime = Cells(r.hits);
            row->musicTime = Cells(r.sounds);
            row->effTime = Cells(r.effects);
            row->projectileTime = Cells(r.bullets);
            for (const auto& [time, id] : r.buffs) {
                auto b = std::make_unique<::TDBuffTime>();
                b->time = time;
                b->id = id;
                row->buffTime.push_back(std::move(b));
            }
            list->push_back(std::move(row));
        }
        // The config index remembers the list by address: keep every list for the process.
        static std::vector<std::shared_ptr<const void>> kept;
        // If a list were freed, the next one could get its address and pass for the list already
        // indexed.
        kept.push_back(list);
        DataManager::Instance().fightItemData = DataIndex::BoundList<::fightItem>(list);
        DataManager::Instance().mfightItemMaping = {};
    }
    // Returns null, and leaves current null, when the item cancels itself during set-up, as one
    // without a row does.
    FightItem* Spawn(std::int32_t id, std::int32_t slot = 1) {
        FightItemFactory::SpawnFightItem(id, slot);
        FightItem* item = FightItemFactory::ItemOfSlot(slot);
        current = item;
        return item;
    }
    // Finds inactive slots too, which the checks after a cast or a cancel depend on. Null when the
    // pool has no such child.
    engine::GameObject* Slot(int i) {
        engine::Transform* slot = pool->GetTransform()->Find("FightItem" + std::to_string(i));
        return slot ? slot->GetGameObject() : nullptr;
    }

    engine::GameObject* Marker(int i) {
        return Slot(i)->GetTransform()->Find("Middle/range")->GetGameObject();
    }
    // The screen point over a ground point.
    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        const engine::Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Queues one finger, number 0, for the next frame. An Ended touch is still present in its own
    // frame, so a release is seen one frame later and such tests run two.
    static void Finger(engine::TouchPhase phase, engine::Vector2 at) {
        engine::Input::QueueTouches({engine::Touch{0, at, {}, phase}});
    }
    // The messages the script got so far, oldest first and joined by "|", or an empty string. Each
    // reads name, slot, item id and whether the item was used, as in
    // "UpdateFightItemStatus,1,1001,true".
    std::string Fired() {
        return ZluaMgr::Instance().LuaEnv()->DoString("return Fired()", "fired")[0].As<std::string>();
    }
    // A button in the middle of the screen.
    void ButtonInTheMiddle() {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        engine::RectTransform::GetOrAdd(canvas);
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* button = engine::GameObject::Create("Button");
        button->GetTransform()->SetParent(canvas->GetTransform(), false);
        engine::RectTransform::GetOrAdd(button)->SetSizeDelta({200.0f, 100.0f});
        // The image is the graphic that a pointer test can hit; a bare rect would not count as UI
        // under the finger.
        button->AddComponent<engine::Image>();
    }
    engine::Vector2 Middle() const {
        return {static_cast<float>(engine::Screen::Width()) / 2,
                static_cast<float>(engine::Screen::Height()) / 2};
    }
    // Frames until the item is gone (at most n); the last cast clock it showed.
    float RunCast(int n = 200) {
        float last = -1.0f;
        for (int i = 0; i < n; ++i) {
            FightItem* item = current.Get();
            // A destroyed item can stay reachable until the frame ends, so the mark counts as gone
            // too.
            if (!item || item->IsMarkedForDestroy()) break;
            last = item->curLastTime;
            Frames(1);
        }
        return last;
    }
    Target* Unit(const std::string& name, bool armed = true) {
        auto* unit = Attach<Target>(engine::GameObject::Create(name));
        if (armed) unit->Arm(log);
        return unit;
    }

    // Must stay the first member: the seams below hold references to it, and members are destroyed
    // in reverse order.
    SeamLog log;
    std::shared_ptr<ItemFlow> flow = std::make_shared<ItemFlow>(log);
    std::shared_ptr<ItemTargeting> targeting = std::make_shared<ItemTargeting>(log);
    std::shared_ptr<ItemBuffs> buffs = std::make_shared<ItemBuffs>(log);
    // The lambda runs when a sound plays, long after the script manager was started in the
    // constructor body.
    std::shared_ptr<ItemAudio> audio = std::make_shared<ItemAudio>(log, [this] { return Fired(); });
    std::shared_ptr<ItemPresentation> presentation = std::make_shared<ItemPresentation>(log);
    std::shared_ptr<ItemSkills> skills = std::make_shared<ItemSkills>(log);
    engine::Camera* camera = nullptr;
    engine::GameObject* pool = nullptr;
    // A tracking reference rather than a raw pointer, since the item destroys itself while RunCast
    // and the clock still ask for it.
    engine::Ref<FightItem> current;
};

// Everything is checked straight after Spawn with no frame run, so these are the values of set-up
// alone.
TEST_F(FightItemTest, InitTakesTheRowsValuesAndKeepsTheEventsInReverseColumnOrder) {
    // Leaves out 777, the second buff of the row, to reach the branch for a buff that cannot be
    // spawned.
    buffs->known = {501};
    UseRows({Row{.id = 1001,
                 .pause = 1,
                 .atk = 2.5f,
                 .hits = {{0.2f, "1.5"}, {0.4f, "2"}},
                 .buffs = {{0.3f, 501}, {0.9f, 777}}}});
    FightItem* item = Spawn(1001, 2);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(Slot(2)->ActiveInHierarchy());
    EXPECT_EQ(item->mItemIndex, 2);
    EXPECT_EQ(item->mFightItemId, 1001);
    EXPECT_EQ(item->MCasterType(), CasterType::FightItem);
    EXPECT_EQ(item->GetAtk(), 2.5f);
    EXPECT_EQ(item->dictAttrsData.Get(AttrEnum::attBase), 7.5f) << "atk x stage 3";
    EXPECT_EQ(item->dictAttrsData.Get(AttrEnum::hpBase), 9999999.0f);
    EXPECT_EQ(item->dictAttrsData.Get(AttrEnum::hitProp), 1.0f);
    EXPECT_EQ(item->dictAttrsData.Get(AttrEnum::harmReduceProp), 1.0f);
    EXPECT_TRUE(item->needPause);
    EXPECT_TRUE(item->needResume);
    EXPECT_EQ(item->firePoint.Get()->GetGameObject()->Name(), "Fire");
    ASSERT_EQ(item->mHitDamgeList.size(), 2u);
    EXPECT_EQ(item->mHitDamgeList[0].eventTime, 0.4f) << "the last entry first";
    // The first cell comes last, with its text "1.5" parsed into a number.
    EXPECT_EQ(item->mHitDamgeList[1].mHitDamgeFactor, 1.5f);
    ASSERT_EQ(item->mBuffList.size(), 1u) << "buff 777 yields no buff";
    // The length is the latest time of all columns: 0.9 from the failed buff beats 0.4 from the
    // hits.
    EXPECT_EQ(item->itemLastTime, 0.9f) << "the unspawned buff's time still counts";
    // A buff event leaves the projectile and effect ids at -1, so it cannot pass for one of those
    // kinds.
    EXPECT_EQ(item->mBuffList[0].mProjectileId, -1);
    EXPECT_EQ(item->mBuffList[0].mEffectId, -1);
    // Set-up reports the use of the item and plays nothing of the timeline.
    EXPECT_THAT(log.lines, ElementsAre("use 1001"));
}

TEST_F(FightItemTest, TheRangeMarkerIsScaledToTheForm) {
    struct Case {
        ActionFormType form;
        engine::Vector3 scale;
    };
    // A sphere's first argument is a radius, so 3 gives a marker 6 wide. A rectangle puts its
    // second argument on x and its first on z, giving 4 by 3. The umbrella form leaves the scale
    // alone.
    const std::vector<Case> cases = {
        {ActionFormType::Sphere, {6, 1, 6}},
        {ActionFormType::Rectangle, {4, 1, 3}},
        {ActionFormType::RectangleContains, {4, 1, 3}},
        {ActionFormType::Umbrella, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        UseRows({Row{.id = 1001, .form = c.form, .formArg1 = 3.0f, .formArg2 = 4.0f}});
        FightItem* item = Spawn(1001);
        engine::Transform* marker = item->chooseEffectTran.Get();
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->LocalScale(), c.scale) << static_cast<int>(c.form);
        // The marker belongs to the slot and outlives the item. Without this reset the umbrella
        // case would read the rectangle's 4, 1, 3 instead of an untouched scale.
        marker->SetLocalScale({1, 1, 1});
    }
}

// An event fires at the first step whose clock has reached its time. The cast ends once the clock
// has passed the last event by more than one step: with no events 0.1 is not enough and 0.2 is.
TEST_F(FightItemTest, TheTimelineStepsTheFloatClockAndEndsOneStepPastTheLastEvent) {
    struct Case {
        const char* name;
        Row row;
        std::vector<std::string> fired;
        std::string end;
    };
    buffs->known = {501};
    // In the first case the clock reads 0.2 and then 0.3 around the event of 0.25, so that sound
    // is stamped 0.3. In the two-hit case the column's order comes out although the item stores
    // its events reversed.
    const std::vector<Case> cases = {
        {"events at 0, 0.25 and 0.5",
         Row{.type = 1, .sounds = {{0.0f, "a"}, {0.25f, "b"}, {0.5f, "c"}}},
         {"sound a volume 1 at 0.0", "sound b volume 1 at 0.3", "sound c volume 1 at 0.5"},
         // Six float steps give 0.6000000238, which is not past 0.5 + 0.1.
         "0.7"},
        {"no events", Row{.type = 1}, {}, "0.2"},
        {"two hits of one time, in the column's order",
         Row{.type = 1, .hits = {{0.1f, "1.5"}, {0.1f, "2.5"}}},
         {"harm 1.5 kind 0 weak 1 from 5 at 0.1", "harm 2.5 kind 0 weak 1 from 5 at 0.1"},
         "0.3"},
        {"every kind in one step: hits, buffs, sounds, effects, projectiles",
         Row{.type = 1,
             .hits = {{0.1f, "1"}},
             .sounds = {{0.1f, "boom"}},
             .effects = {{0.1f, "77"}},
             .bullets = {{0.1f, "88"}},
             .buffs = {{0.1f, 501}}},
         {"harm 1 kind 0 weak 1 from 5 at 0.1", "buff 501 skill 0 recycled at 0.1",
          "sound boom volume 1 at 0.1", "effect 77 on the item at 0.1", "bullet 88 skill -1 at 0.1"},
         "0.3"},
    };
    // One armed unit is needed, because the harm line is written for a unit that can be hit.
    Target* unit = Unit("a");
    targeting->found = {unit};
    for (const Case& c : cases) {
        log.lines.clear();
        UseRows({c.row});
        Spawn(c.row.id);
        // Drops the "use" line that spawning wrote, leaving the timeline alone to compare.
        log.lines.clear();
        // These items need no aim, so the press itself starts the cast, and the frame after it
        // plays the events at 0. The screen position is of no account.
        Finger(engine::TouchPhase::Began, {10, 10});
        Frames(1);
        Finger(engine::TouchPhase::Ended, {10, 10});
        const float end = RunCast();
        std::vector<std::string> fired;
        // The harm line stands for a hit here. Its follow-ups, the damage and the fight log, are
        // left out because the test of the hit order covers them.
        for (const auto& line : log.lines)
            if (line.rfind("damage", 0) != 0 && line.rfind("fight log", 0) != 0) fired.push_back(line);
        EXPECT_EQ(fired, c.fired) << c.name;
        EXPECT_EQ(fmt::format("{:.1f}", end), c.end) << c.name;
        EXPECT_FALSE(Slot(1)->ActiveSelf()) << c.name;
    }
}

TEST_F(FightItemTest, AnUnlimitedItemCastsWhereItStandsAndFiresItsFirstEventsBeforeTheMessage) {
    UseRows({Row{.id = 1003, .type = 1, .sounds = {{0.0f, "first"}, {0.3f, "later"}}}});
    FightItem* item = Spawn(1003);
    // Moved after the spawn and away from the pressed point, so a wrongly cast ground ray would
    // show as a jump to -5, -5.
    Slot(1)->GetTransform()->SetPosition({3, 0, 4});
    Finger(engine::TouchPhase::Began, ScreenOf({-5, 0, -5}));
    Frames(1);
    EXPECT_EQ(item->Position(), (engine::Vector3{3, 0, 4})) << "no ground ray";
    EXPECT_EQ(item->chooseEffectTran.Get(), nullptr);
    EXPECT_FALSE(Marker(1)->ActiveSelf()) << "no marker";
    EXPECT_TRUE(item->forbidClick);
    // One frame plays the sound at 0 and not yet the one at 0.3.
    ASSERT_EQ(audio->messagesAtSound.size(), 1u);
    EXPECT_EQ(audio->messagesAtSound[0], "") << "the sound at 0 came before the message";
    EXPECT_EQ(Fired(), "UpdateFightItemStatus,1,1003,true");
}

TEST_F(FightItemTest, AnAimFollowsTheGroundUnderTheFingerPausedAndCastsWhereItIsLetGo) {
    // Pause 1 makes the aim stop the game; the sound at 0 marks the moment the cast really begins.
    UseRows({Row{.id = 1001, .pause = 1, .sounds = {{0.0f, "drop"}}}});
    FightItem* item = Spawn(1001);
    Finger(engine::TouchPhase::Began, ScreenOf({2, 0, 3}));
    Frames(1);
    EXPECT_TRUE(item->isClickDown);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "pause 1 holds the game";
    EXPECT_TRUE(item->chooseEffectTran.Get()->GetGameObject()->ActiveSelf()) << "the marker shows";
    EXPECT_NEAR(item->Position().x, 2.0f, 1e-3f);
    // The height is fixed at 1, though the ground lies at 0.
    EXPECT_EQ(item->Position().y, 1.0f);
    EXPECT_NEAR(item->Position().z, 3.0f, 1e-3f);
    EXPECT_FALSE(FightItemFactory::IsTrigger()) << "the press came in a frame at speed";
    // The time scale is 0 from here to the release, so this shows that aiming does not depend on
    // scaled time.
    Finger(engine::TouchPhase::Moved, ScreenOf({-6, 0, 1}));
    Frames(1);
    EXPECT_TRUE(FightItemFactory::IsTrigger()) << "aiming while the game stands still";
    EXPECT_NEAR(item->Position().x, -6.0f, 1e-3f);
    // The sound at 0 has not played after two frames of aiming: the timeline waits for the
    // release.
    EXPECT_TRUE(audio->messagesAtSound.empty());
    Finger(engine::TouchPhase::Ended, ScreenOf({-6, 0, 1}));
    Frames(2);  // the finger is gone in the second frame: released
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(item->chooseEffectTran.Get()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Fired(), "UpdateFightItemStatus,1,1001,true");
    // The speed comes back before the first event plays, and the cast clock starts at 0.0 at the
    // release, not at the press.
    EXPECT_THAT(log.lines, ElementsAre("use 1001", "resume", "sound drop volume 1 at 0.0"));
    Frames(1);  // the first frame at speed again
    EXPECT_FALSE(FightItemFactory::IsTrigger());
}

TEST_F(FightItemTest, LettingGoOverAButtonCancelsAndGivesTheSpeedBack) {
    ButtonInTheMiddle();
    UseRows({Row{.id = 1001, .pause = 1, .sounds = {{0.0f, "drop"}}}});
    FightItem* item = Spawn(1001);
    // Starts clear of the button, since a press that begins on it would be no aim at all.
    Finger(engine::TouchPhase::Began, ScreenOf({5, 0, 5}));
    Frames(1);
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
    Finger(engine::TouchPhase::Moved, Middle());
    Frames(1);
    EXPECT_TRUE(item->curMouseOnUI);
    Finger(engine::TouchPhase::Ended, Middle());
    Frames(2);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // The false at the end tells the script that the item was not used.
    EXPECT_EQ(Fired(), "UpdateFightItemStatus,1,1001,false");
    EXPECT_FALSE(Slot(1)->ActiveSelf());
    EXPECT_EQ(FightItemFactory::ItemOfSlot(1), nullptr);
    EXPECT_TRUE(audio->messagesAtSound.empty()) << "nothing of the timeline";
}

// The counterpart of the cancel above: here the finger is over the button from the start, so
// nothing is paused and no message goes out.
TEST_F(FightItemTest, APressThatStartsOnAButtonIsNoAim) {
    ButtonInTheMiddle();
    UseRows({Row{.id = 1001, .pause = 1}});
    FightItem* item = Spawn(1001);
    Finger(engine::TouchPhase::Began, Middle());
    Frames(1);
    EXPECT_TRUE(item->curMouseOnUI);
    EXPECT_FALSE(item->isClickDown);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Fired(), "");
}

TEST_F(FightItemTest, AnItemNotYetCastCancelsWhenTheFightStopsAndACastEndsSilently) {
    UseRows({Row{.id = 1001}, Row{.id = 1002, .type = 1, .sounds = {{0.0f, "a"}, {0.3f, "b"}}}});
    Spawn(1001, 1);
    // The item is neither aimed nor cast yet, and one frame in this state is enough to cancel it.
    flow->rearranging = true;
    Frames(1);
    EXPECT_EQ(Fired(), "UpdateFightItemStatus,1,1001,false") << "back in the formation view";
    // Put back before the next spawn, or the second item would be cancelled as well before it
    // could cast.
    flow->rearranging = false;

    Spawn(1002, 2);
    Finger(engine::TouchPhase::Began, {10, 10});
    Frames(1);
    // The cast has begun and sent its true by now. Stopping the fight cuts the rest of the
    // timeline without a second message.
    flow->status = 0;
    RunCast();
    EXPECT_EQ(Fired(), "UpdateFightItemStatus,1,1001,false|UpdateFightItemStatus,2,1002,true");
    ASSERT_EQ(audio->messagesAtSound.size(), 1u) << "the sound at 0.3 never plays";
    EXPECT_FALSE(Slot(2)->ActiveSelf());
}

// Null entries and units without a damage manager are passed over, while a dead unit ends the
// walk, so "after" is not reached although it is alive and armed.
TEST_F(FightItemTest, AHitTakesTheUnitsInOrderUntilAFallenOne) {
    UseRows({Row{.id = 1001}});
    FightItem* item = Spawn(1001);
    log.lines.clear();
    Target* a = Unit("a");
    Target* unarmed = Unit("unarmed", false);
    Target* fallen = Unit("fallen");
    fallen->bDead = true;
    Target* after = Unit("after");
    targeting->found = {a, nullptr, unarmed, fallen, after};
    // 1.3 x 10.5 is 13.65: the unit takes the full amount, and the fight log gets 13 with the
    // fraction cut off. The factor 2 gives 21 in both.
    item->DamgeTargets(1.3f);
    item->DamgeTargets(2.0f);
    EXPECT_THAT(log.lines,
                ElementsAre("harm 1.3 kind 0 weak 1 from 5 at 0.0", "damage a 13.65",
                            "fight log a item 1001 damage 13", "harm 2 kind 0 weak 1 from 5 at 0.0",
                            "damage a 21", "fight log a item 1001 damage 21"));
    EXPECT_THAT(targeting->asked, ElementsAre(0u, 0u)) << "the candidates are gathered afresh for each hit";
    EXPECT_TRUE(targeting->haveRecords);
}

TEST_F(FightItemTest, Item1002TurnsBesideTheTowerDefenceLanes) {
    struct Case {
        std::int32_t gameType;
        std::int32_t id;
        float x;
        bool turned;
    };
    // The turn needs game type 22, item 1002 and more than 9 to either side: 9.5 and -10 turn, 9.0
    // itself does not. The last two rows each break one of the other conditions.
    const std::vector<Case> cases = {
        {22, 1002, 9.5f, true},   {22, 1002, -10.0f, true}, {22, 1002, 9.0f, false},
        {22, 1001, 12.0f, false}, {1, 1002, 12.0f, false},
    };
    UseRows({Row{.id = 1001}, Row{.id = 1002}});
    for (const Case& c : cases) {
        flow->type = c.gameType;
        // All cases share slot 1, so the third one, straight after two turned items, also shows
        // that a turn does not stay behind on the slot.
        FightItem* item = Spawn(c.id);
        engine::RaycastHit hit;
        hit.point = {c.x, 0.2f, 4.0f};
        // Called with a made-up hit, so no camera or finger takes part. The hit's height of 0.2 is
        // replaced by 1.
        item->UpdateHitPos(hit);
        EXPECT_EQ(item->Position(), (engine::Vector3{c.x, 1.0f, 4.0f}));
        const engine::Quaternion expected =
            c.turned ? engine::Quaternion::Euler(0, 90, 0) : engine::Quaternion::Identity();
        EXPECT_NEAR(engine::Quaternion::Angle(item->Rotation(), expected), 0.0f, 1e-3f)
            << c.gameType << " " << c.id << " " << c.x;
    }
}

TEST_F(FightItemTest, ThePointerRoutineKeepsTheItemsOffsetFromTheFinger) {
    UseRows({Row{.id = 1001}});
    FightItem* item = Spawn(1001);
    item->forbidClick = true;  // only the engine's press moves it here
    Slot(1)->GetTransform()->SetPosition({1, 0, 1});
    // On the top face of the slot's collider, which spans 0 to 2 on x and z and ends at y = 1, but
    // beside its centre, so the kept offset is not zero.
    const engine::Vector2 press = ScreenOf({1.5f, 1.0f, 1.4f});
    Finger(engine::TouchPhase::Began, press);
    Frames(1);
    const engine::Vector3 offset = item->m_Offset;
    EXPECT_GT(std::fabs(offset.x) + std::fabs(offset.z), 0.1f) << "pressed beside the item's centre";
    const engine::Vector2 moved{press.x + 120, press.y - 60};
    Finger(engine::TouchPhase::Moved, moved);
    Frames(1);
    // The routine turns the finger into a world point at the depth the item had on the screen. The
    // check must use the same depth, or the offset would not match.
    const float depth = item->m_TargetScreenVec.z;
    const engine::Vector3 finger = camera->ScreenToWorldPoint({moved.x, moved.y, depth});
    EXPECT_NEAR(item->Position().x - finger.x, offset.x, 1e-3f);
    EXPECT_NEAR(item->Position().z - finger.z, offset.z, 1e-3f);
    Finger(engine::TouchPhase::Ended, moved);
    Frames(2);
    // Taken after the release. A press elsewhere must not move the item from here.
    const engine::Vector3 resting = item->Position();
    Finger(engine::TouchPhase::Began, {5, 5});  // elsewhere: the routine has ended
    Frames(1);
    EXPECT_EQ(item->Position(), resting);
}

TEST_F(FightItemTest, TheFactoryReplacesAnItemCancelsEverySlotAndTellsWhenAnItemIsAimed) {
    FightItemEvent event;
    event.eventTime = 0.3f;
    EXPECT_TRUE(event.CanTriggle(0.3f));
    // The nearest float below 0.3: the comparison includes equality and has no tolerance.
    EXPECT_FALSE(event.CanTriggle(0.29999998f));

    UseRows({Row{.id = 1001}, Row{.id = 1005}});
    FightItem* first = Spawn(1001, 3);
    // The old item is marked at once but stays on the slot until the frame ends, which is why its
    // component is counted after Frames(1).
    FightItem* second = Spawn(1005, 3);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->IsMarkedForDestroy());
    EXPECT_EQ(FightItemFactory::ItemOfSlot(3), second);
    Frames(1);
    EXPECT_EQ(Slot(3)->GetComponents<FightItem>().size(), 1u);
    EXPECT_FALSE(FightItemFactory::IsTrigger()) << "an active slot at normal speed";

    // Slots 1 and 3 are filled and slot 2 is empty, so the cancel must step over a slot without an
    // item. The messages come in slot order, not in order of spawning.
    Spawn(1001, 1);
    FightItemFactory::CancelCurFightItem();
    EXPECT_EQ(Fired(), "UpdateFightItemStatus,1,1001,false|UpdateFightItemStatus,3,1005,false");
    // No frame has run since the first cancel, so both items are still there, marked for
    // destruction.
    FightItemFactory::CancelCurFightItem();
    EXPECT_EQ(Fired(), "UpdateFightItemStatus,1,1001,false|UpdateFightItemStatus,3,1005,false")
        << "an item already going is not cancelled twice";

    // With the pool gone, the factory reports the slot it could not find and returns.
    engine::Object::DestroyImmediate(pool);
    dmtest::PrintErrors errors;
    FightItemFactory::SpawnFightItem(1001, 1);
    EXPECT_THAT(errors.lines, ElementsAre("FightItemFactory: the scene has no PoolManager/FightItem1"));
}

// Mended: the row is read unchecked; an id without one cancels.
TEST_F(FightItemTest, AnIdWithoutARowCancelsTheItem) {
    UseRows({Row{.id = 1001}});
    dmtest::PrintErrors errors;
    // The item is cancelled within the spawn itself, so the message, the slot and the lookup are
    // checked before a frame has run.
    Spawn(4242, 2);
    EXPECT_EQ(Fired(), "UpdateFightItemStatus,2,4242,false");
    EXPECT_FALSE(Slot(2)->ActiveSelf());
    EXPECT_EQ(FightItemFactory::ItemOfSlot(2), nullptr);
    EXPECT_THAT(errors.lines, ElementsAre("fightItem 4242 has no row"));
    // The cancelled component leaves the slot with this frame.
    Frames(1);
    EXPECT_TRUE(Slot(2)->GetComponents<FightItem>().empty());
}

// Mended: a new item over one that holds the game paused gives the speed back as the old one goes.
TEST_F(FightItemTest, ANewItemOverAPausedAimRestoresTheSpeed) {
    buffs->known = {501};
    // The buff lies at 0.5 and is not reached, so the replaced item still holds it when it goes.
    UseRows({Row{.id = 1001, .pause = 1, .buffs = {{0.5f, 501}}}, Row{.id = 1005}});
    Spawn(1001);
    Finger(engine::TouchPhase::Began, ScreenOf({2, 0, 2}));
    Frames(1);
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
    log.lines.clear();
    // Replaces the item while the scale is 0, when no release can come any more to give the speed
    // back.
    Spawn(1005);
    Frames(1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // The new item reports its use first; the old one resumes and recycles as it is destroyed in
    // the following frame.
    EXPECT_THAT(log.lines, ElementsAre("use 1005", "resume", "recycle 501"))
        << "the unplayed buff goes back to its pool too";
    EXPECT_EQ(Fired(), "") << "the replaced item sends nothing";
}

}  // namespace
