/*
 * Sets up the battle-flow controller when its component wakes, from named text constants, the
 * scene's slot objects and a script call. Awake is the driver: it loads the level limits, builds
 * the slot grid, registers the shared instance, clears the team lists, lets the script fill in
 * player data and then builds the lookup tables. Constants that fail to parse never stop the wake:
 * single values and range ends become 0, bad list entries are skipped. The remaining methods
 * answer from those tables or apply a slot look through one material block shared by all teams.
 */
#include "battle/flow/fight_team.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

#include "battle/flow/flow_shared_detail.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/grid_template.h"
#include "battle/targeting/fight_statistics.h"
#include "battle/targeting/index_table_mgr.h"
#include "config/data_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "script/script_call.h"
#include "util/game_entry.h"
#include "util/p.h"
#include "util/splite_extend.h"

namespace {

// The number of SkillTargetType values (0 to 20).
constexpr std::size_t kSkillTargetTypeCount = 21;

// Returns a narrower view of the caller's characters without copying, so the result lives only as
// long as the text behind it. Text made only of blanks gives an empty view.
std::string_view Trim(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

using flow_detail::ParseInt;

// A finite decimal number ('.' as the decimal point), with surrounding blanks.
std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    // from_chars accepts neither leading blanks nor a plus sign, so both have to go before the
    // call: " +1.5 " is parsed as "1.5".
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "1.5x" yields 1.5 with end short
    // of the text, and the end test refuses it. It also reads "inf" and "nan", which only the
    // isfinite test keeps out.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

// Defined here because the header only forward-declares the block's type, and unique_ptr needs the
// complete type to delete it. It stays null until the first SoltSet that gets past its checks.
std::unique_ptr<engine::MaterialPropertyBlock> FightTeam::materialProperty;

RW_PATCH_BASE_DEFINE(FightTeam, AbsComMono, Awake, void());
RW_PATCH_BASE_DEFINE(FightTeam, AbsComMono, Update, void());

// The two fields belong to the base record, so they are assigned in the body rather than in an
// initialiser list. The constructor that takes a stored record keeps that record's values instead.
FightTeam::SlotData::SlotData() {
    slotType = 1;
    soldierDegree = 1;
}

FightTeam::FightTeam() {
    RW_PATCH_CTOR(FightTeam);
}

FightTeam::~FightTeam() = default;

std::int32_t FightTeam::ConstantInt(const std::string& name) {
    const std::string text = DataManager::Instance().GetConstantByName(name);
    if (auto v = ParseInt(text)) return *v;
    // insert reports true only for a new name, which limits the log to one line per name for this
    // object. The float and list readers share the same set. A caller cannot tell the fallback 0
    // from a constant that really holds 0.
    if (m_reportedConstants.insert(name).second)
        P::LogError("constant \"" + name + "\" is missing or not a whole number: \"" + text +
                    "\"; read as 0");
    return 0;
}

float FightTeam::ConstantFloat(const std::string& name) {
    const std::string text = DataManager::Instance().GetConstantByName(name);
    if (auto v = ParseFloat(text)) return *v;
    if (m_reportedConstants.insert(name).second)
        P::LogError("constant \"" + name + "\" is missing or not a number: \"" + text + "\"; read as 0");
    return 0.0f;
}

void FightTeam::Awake() {
    RW_PATCH(FightTeam, Awake);
    // This step and the grid and index table steps run before the instance is registered, so
    // during the first wake code they call still gets null from Instance().
    OnInitConstant();
    InitGridTeam();
    IndexTableMgr::instance()->InitIndexTable();
    // The battle canvas beside the controller renders through the HP camera.
    if (engine::Transform* parent = GetTransform()->Parent()) {
        if (engine::Transform* grand = parent->Parent()) {
            if (engine::Transform* canvasNode = grand->Find("Canvas")) {
                if (auto* canvas = canvasNode->GetComponent<engine::Canvas>())
                    canvas->SetWorldCamera(GameEntry::HpCamera());
            }
        }
    }
    // A later team leaves the first one registered but still runs the rest of this wake on its own
    // fields.
    if (!instance) instance = this;
    // The statistics' id conversion is read once per team.
    FightStatistics::Instance().ResetConvertCharacterConfigIds();
    // The formation's click surface, and touches of several fingers.
    clickPanel = GetComponent<engine::MeshCollider>();
    engine::Input::SetMultiTouchEnabled(true);
    defaultTeamData.clear();
    teamData.clear();
    // With a constant of 500 this gives 501; a missing constant gives 1.
    endlessOpenGuan = ConstantInt("fb_maxLevel_v2") + 1;
    // A value of 1010 gives 10. A missing constant gives -1000, and the stage test in bAutoRelease
    // then passes for every curGuan from -1000 up, leaving the flag to decide.
    autoOpenGuan = ConstantInt("fb_autoSkill") - 1000;
    const std::string tombstones = DataManager::Instance().GetConstantByName("TombstoneHeros");
    for (std::string_view part : SpliteExtend::SpliteAnd(tombstones)) {
        if (auto id = ParseInt(part))
            mTombstoneHeros[*id] = true;
        else if (m_reportedConstants.insert("TombstoneHeros").second)
            P::LogError("constant \"TombstoneHeros\" holds a value that is not a whole number: \"" +
                        std::string(part) + "\"; skipped");
    }
    // Must come after the team lists are cleared and the instance is set: the script can then
    // reach this controller, and entries it adds to the lists are not wiped.
    setLuaPlayerData();
    mCriticalCorrect = ConstantFloat("Critical_correct");
    mAntiRiotCorrect = ConstantFloat("Anti_riot_correct");
    MaxShowShieldRatio = ConstantFloat("shieldCap");
    MaximumRebornFrequency = ConstantInt("maximum_reborn_frequency");
    GodAwake();
    BattleAwake();
    PlayerAwake();
}

void FightTeam::OnInitConstant() {
    RW_PATCH(FightTeam, OnInitConstant);
    // ConstantInt always returns a number, so a missing constant overwrites the field's default of
    // 99 with 0.
    maxSoldierLevel = ConstantInt("soldierLevelMax");
    skill_level_max = ConstantInt("skill_level_max");
    maxLevelLimit = ConstantInt("automatic_synthesis");
    max_setting_synthesis = ConstantInt("max_setting_synthesis");
    compose_level_limit = ConstantInt("compose_level_limit");
    fb_drawLvP = ConstantInt("fb_drawLvP");
    fb_drawLvD = ConstantInt("fb_drawLvD");
    fb_drawLvM = ConstantInt("fb_drawLvM");
}

// Clears its lists before filling them, so a second call rebuilds the grid instead of doubling it.
// Without tfArray or its "SlotPos" child the lists stay empty.
void FightTeam::InitGridTeam() {
    RW_PATCH(FightTeam, InitGridTeam);
    engine::Transform* array = tfArray.Get();
    engine::Transform* root = array ? array->Find("SlotPos") : nullptr;
    slotPosRoot = root;
    slotTemplate.clear();
    slotGodTemplate.clear();
    slotGodTemplate.reserve(3);
    slotPos.clear();
    if (root) {
        slotTemplate.reserve(static_cast<std::size_t>(root->ChildCount()));
        // Both lists are filled in child order, so at this point index i in slotPos and in
        // slotTemplate means the same scene object. Reordering the children changes the slots'
        // indices.
        for (int i = 0; i < root->ChildCount(); ++i) {
            engine::GameObject* go = root->GetChild(i)->GetGameObject();
            slotPos.emplace_back(go);
            slotTemplate.push_back(std::make_shared<GridTemplate>(go));
        }
    }
    // Runs even when no slots were found. It receives slotTemplate by address and can change it,
    // so the pairing with slotPos is only certain before this call.
    if (GameCtrl* ctrl = GameCtrl::Instance())
        ctrl->ExtendSlotNum(&slotTemplate, godSlotIds.get(), ctrl->gameType(), ctrl->gameTypePage);
}

void FightTeam::setLuaPlayerData() {
    RW_PATCH(FightTeam, setLuaPlayerData);
    if (!IsSetLuaPlayerData) return;
    // A script error is logged and goes no further, because Awake still has the correction factors
    // and the three table steps to run after this.
    try {
        if (ScriptCall::Has("Player", "InitFightTeamData")) ScriptCall::Call("Player", "InitFightTeamData");
    } catch (const std::exception& e) {
        P::LogException(e);
    }
}

void FightTeam::GodAwake() {
    RW_PATCH(FightTeam, GodAwake);
    const auto range = [this](const char* name, float& low, float& high) {
        const std::string text = DataManager::Instance().GetConstantByName(name);
        const auto parts = SpliteExtend::SpliteAnd(text);
        // Each end falls back on its own: "3" gives low 3 and high 0, and "1&2&3" gives 1 and 2
        // with the third part ignored.
        const auto at = [&](std::size_t i) { return i < parts.size() ? ParseFloat(parts[i]) : std::nullopt; };
        const auto a = at(0);
        const auto b = at(1);
        if ((!a || !b) && m_reportedConstants.insert(name).second)
            P::LogError(std::string("constant \"") + name + "\" is not two numbers joined by '&': \"" + text +
                        "\"; the missing ones read as 0");
        low = a.value_or(0.0f);
        high = b.value_or(0.0f);
    };
    range("huanjiang_blue_place_x", mCallHeroGodRandomMinX, mCallHeroGodRandomMaxX);
    range("huanjiang_blue_place_y", mCallHeroGodRandomMinY, mCallHeroGodRandomMaxY);
    range("huanjiang_red_place_x", mCallEnemeyGodRandomMinX, mCallEnemeyGodRandomMaxX);
    range("huanjiang_red_place_y", mCallEnemeyGodRandomMinY, mCallEnemeyGodRandomMaxY);
}

void FightTeam::BattleAwake() {
    RW_PATCH(FightTeam, BattleAwake);
    // Resets every flag and gives the table its full size. GetIgnoreHeroTypes takes a non-empty
    // table as the sign that this has run.
    mIgnoreHeroTypes.assign(kSkillTargetTypeCount, false);
    const std::string text = DataManager::Instance().GetConstantByName("Battle_Ignore_HeroTypes");
    for (std::string_view part : SpliteExtend::SpliteAnd(text)) {
        const auto v = ParseInt(part);
        // The sign is tested before the cast, since a negative number would turn into a huge
        // index. "0&20&21" sets flags 0 and 20 and logs 21.
        if (v && *v >= 0 && static_cast<std::size_t>(*v) < kSkillTargetTypeCount) {
            mIgnoreHeroTypes[static_cast<std::size_t>(*v)] = true;
        } else if (m_reportedConstants.insert("Battle_Ignore_HeroTypes").second) {
            P::LogError("constant \"Battle_Ignore_HeroTypes\" holds \"" + std::string(part) +
                        "\", which is no target type (0 to 20); skipped");
        }
    }
}

void FightTeam::PlayerAwake() {
    RW_PATCH(FightTeam, PlayerAwake);
    mPlaySoundBattleTypes.clear();
    // Known modes are entered first as false, so that a 0 in the constant has entries to switch
    // on.
    for (GameCtrl::GameType t : GameCtrl::AllGameTypes())
        mPlaySoundBattleTypes[static_cast<std::int32_t>(t)] = false;
    const std::string text = DataManager::Instance().GetConstantByName("play_die_sound_type");
    for (std::string_view part : SpliteExtend::SpliteVerticalLine(text)) {
        const auto v = ParseInt(part);
        if (!v) {
            if (m_reportedConstants.insert("play_die_sound_type").second)
                P::LogError("constant \"play_die_sound_type\" holds \"" + std::string(part) +
                            "\", which is not a whole number; skipped");
            continue;
        }
        // A 0 stands for every mode entered so far and ends the reading: in "3|0|7" the 7 is never
        // looked at.
        if (*v == 0) {
            for (auto it = mPlaySoundBattleTypes.begin(); it != mPlaySoundBattleTypes.end(); ++it)
                it.value() = true;
            break;
        }
        mPlaySoundBattleTypes[*v] = true;
    }
}

bool FightTeam::GetPlayDieSound(std::int32_t gameType) const {
    RW_PATCH(FightTeam, GetPlayDieSound, gameType);
    // Uses find because operator[] would add an entry and is not available in a const method. A
    // mode that was never entered answers false.
    const auto it = mPlaySoundBattleTypes.find(gameType);
    return it != mPlaySoundBattleTypes.end() && it->second;
}

const std::vector<bool>& FightTeam::GetIgnoreHeroTypes() {
    RW_PATCH(FightTeam, GetIgnoreHeroTypes);
    // A call that comes before Awake builds the table here, so callers can index it from 0 to 20.
    // The returned reference shows later changes if BattleAwake runs again.
    if (mIgnoreHeroTypes.empty()) BattleAwake();
    return mIgnoreHeroTypes;
}

void FightTeam::SetAIType(std::int32_t type) {
    RW_PATCH(FightTeam, SetAIType, type);
    // Any other number is ignored without a log, and the current type stays.
    if (type == static_cast<std::int32_t>(enFightTeamAIType::OldVersion) ||
        type == static_cast<std::int32_t>(enFightTeamAIType::FastAIVersion))
        m_aiType = static_cast<enFightTeamAIType>(type);
}

void FightTeam::SoltSet(std::int32_t index, engine::Renderer* renderer) {
    RW_PATCH(FightTeam, SoltSet, index, renderer);
    if (!renderer) return;
    if (index < 0 || static_cast<std::size_t>(index) >= soltMatConfs.size()) {
        P::LogError("slot look " + std::to_string(index) + " is not configured (" +
                    std::to_string(soltMatConfs.size()) + " looks)");
        return;
    }
    if (!materialProperty) materialProperty = std::make_unique<engine::MaterialPropertyBlock>();
    engine::MaterialPropertyBlock& block = *materialProperty;
    // The block is shared between renderers, so this renderer's own properties are loaded first;
    // otherwise values left from the previous slot could be written to it.
    renderer->GetPropertyBlock(block);
    const SoltMatCfg& cfg = soltMatConfs[static_cast<std::size_t>(index)];
    block.SetColor("_TintColor", cfg.color);
    const float w = cfg.maxSize.x;
    const float h = cfg.maxSize.y;
    // Scale and offset as fractions of the atlas, with the top-based position turned into one
    // measured from the bottom. For a 1000 by 500 atlas and a picture 100 wide, 50 high, at left
    // 200 and top 100, the result is 0.1, 0.1, 0.2 and (500 - 50 - 100) / 500 = 0.7. Both atlas
    // sizes must be non-zero.
    block.SetVector("_ST",
                    {cfg.rect.x / w, cfg.rect.y / h, cfg.rect.z / w, (h - cfg.rect.y - cfg.rect.w) / h});
    renderer->SetPropertyBlock(block);
}
