#pragma once
// The battle's shared constants and formulas: the morale cap, the distances of battle scene
// layouts, the elemental attribute lists, unit types and fixed unit ids, model and attribute names,
// the ratio formulas of attribute assembly and the parser of attribute pairs from config rows.
// The soldier kinds are the config tables' GlobalData::SoldierKind (config/generated/table_enums.h).
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "util/attr_enum.h"

class TDIF;

namespace GlobalData {

// Set at game start from the constant "heroEnergy".
inline std::int32_t energyMax = 1000;
inline constexpr float mapGap = 105.55f;
inline constexpr float mapGapByAtkCity = 79.1f;
inline constexpr std::int32_t bothGap = 40;
inline constexpr float enemyGap = 90.0f;
inline constexpr float enemyAtkGap = 75.0f;
inline constexpr float barrierGap = 15.5f;
inline constexpr float babelEnemyGap = 25.0f;
inline constexpr std::int32_t babelBothGap = 30;

// Ice, ray, fire, soil, bane: index i of one list belongs to index i of the others.
extern const std::array<AttrEnum, 5> FiveElementAtkArr;
extern const std::array<AttrEnum, 5> FiveElementDefArr;
extern const std::array<AttrEnum, 5> FiveElementShieldArr;

using AttrTable = tsl::ordered_map<AttrEnum, float>;
// The one shared result of ParseAttrStr.
AttrTable& attrDic();

enum class SlotStaus : std::int32_t { Lock = 1, HasModel = 2, NoModel = 3, LoadingModel = 4 };

enum class SoldierType : std::int32_t {
    None = 0,
    Hero = 1,
    Soldier = 2,
    Build = 3,
    Boss = 4,
    Monster = 5,
    Summoned = 6,
    Cloned = 7,
    BigSoldier = 8,
    ExplosionSummoned = 9,
    God = 20,
};

enum class SoldierId : std::int32_t {
    Infantry = 111,
    Pikeman = 121,
    Archer = 131,
    Cavalry = 141,
    ZhaoYun = 201,
    XiangYu = 202,
    HuangZhong = 203,
    DaQiao = 204,
    DiaoChan = 205,
    JingKe = 206,
    ZhuGeLiang = 207,
};

namespace AttrName {
inline constexpr std::string_view attBase = "attBase";
inline constexpr std::string_view attSpeedBase = "attSpeedBase";
inline constexpr std::string_view defBase = "defBase";
inline constexpr std::string_view hpBase = "hpBase";
inline constexpr std::string_view spe = "spe";
inline constexpr std::string_view criProp = "criProp";
inline constexpr std::string_view defcriProp = "defcriProp";
inline constexpr std::string_view hitProp = "hitProp";
inline constexpr std::string_view evaBaseProp = "evaBaseProp";
inline constexpr std::string_view harmReduceProp = "harmReduceProp";
inline constexpr std::string_view criDamProp = "criDamProp";
inline constexpr std::string_view moraleRise = "moraleRise";
inline constexpr std::string_view harmUpProp = "harmUpProp";
inline constexpr std::string_view moraleUpProp = "moraleUpProp";
inline constexpr std::string_view cureUpProp = "cureUpProp";
inline constexpr std::string_view atkSpeedAdd = "atkSpeedAdd";
inline constexpr std::string_view atkSpeedBuff = "atkSpeedBuff";
inline constexpr std::string_view bloodRise = "bloodRise";
inline constexpr std::string_view doubleCritHurtProp = "doubleCritHurtProp";
inline constexpr std::string_view actSkillharmUpProp = "actSkillharmUpProp";
inline constexpr std::string_view actSkillharmReduceProp = "actSkillharmReduceProp";
inline constexpr std::string_view speProp = "speProp";
inline constexpr std::string_view attShield = "attShield";
inline constexpr std::string_view tenacity = "tenacity";
}  // namespace AttrName

namespace FiveElementAttrName {
inline constexpr std::string_view iceAtk = "iceAtk";
inline constexpr std::string_view rayAtk = "rayAtk";
inline constexpr std::string_view fireAtk = "fireAtk";
inline constexpr std::string_view soilAtk = "soilAtk";
inline constexpr std::string_view baneAtk = "baneAtk";
inline constexpr std::string_view iceDef = "iceDef";
inline constexpr std::string_view rayDef = "rayDef";
inline constexpr std::string_view fireDef = "fireDef";
inline constexpr std::string_view soilDef = "soilDef";
inline constexpr std::string_view baneDef = "baneDef";
inline constexpr std::string_view iceShield = "iceShield";
inline constexpr std::string_view rayShield = "rayShield";
inline constexpr std::string_view fireShield = "fireShield";
inline constexpr std::string_view soilShield = "soilShield";
inline constexpr std::string_view baneShield = "baneShield";
inline constexpr std::string_view bufflist = "bufflist";
}  // namespace FiveElementAttrName

// Model asset names: the name followed by "Model" ("_01" names keep it at the end), but for the
// rows the art named otherwise.
namespace ModelName {
inline constexpr std::string_view Infantry = "InfantryModel";
inline constexpr std::string_view Pikeman = "PikemanModel";
inline constexpr std::string_view Archer = "ArcherModel";
inline constexpr std::string_view Cavalry = "CavalryModel";
inline constexpr std::string_view Bird = "BirdModel";
inline constexpr std::string_view ZhaoYun = "ZhaoYunModel";
inline constexpr std::string_view XiangYu = "XiangYuModel";
inline constexpr std::string_view HuangZhong = "HuangZhongModel";
inline constexpr std::string_view DaQiao = "DaQiaoModel";
inline constexpr std::string_view DiaoChan = "DiaoChanModel";
inline constexpr std::string_view JingKe = "JingKeModel";
inline constexpr std::string_view ZhuGeLiang = "ZhuGeLiangModel";
inline constexpr std::string_view LvBu = "LvBuModel";
inline constexpr std::string_view LvBu_01 = "LvBuModel_01";
inline constexpr std::string_view SunShangXiang = "SunShangXiangModel";
inline constexpr std::string_view HuaMuLan = "HuaMuLanModel";
inline constexpr std::string_view QinShiHuang = "QinShiHuangModel";
inline constexpr std::string_view QinShiHuang_01 = "QingShiHuangModel_01";
inline constexpr std::string_view WuZeTian = "WuZeTianModel";
inline constexpr std::string_view AgateDragon = "AgateDragonModel";
inline constexpr std::string_view Phoenix = "PhoenixModel";
inline constexpr std::string_view HanWuDi = "HanWuDiModel";
inline constexpr std::string_view ZhangFei = "ZhangFeiModel";
inline constexpr std::string_view ChengJiSiHan = "ChengJiSiHanModel";
inline constexpr std::string_view GuiGuZi = "GuiGuZiModel";
inline constexpr std::string_view JiGuanNiao = "JiGuanNiaoModel";
inline constexpr std::string_view DragonBlue = "DragonModel";
inline constexpr std::string_view Spider = "SpiderModel";
inline constexpr std::string_view SpiderMini = "SpiderModelMini";
inline constexpr std::string_view Orang = "OrangModel";
inline constexpr std::string_view Scorpion = "ScorpionModel";
inline constexpr std::string_view GuanYu = "GuanYuModel";
inline constexpr std::string_view GuanYu_01 = "GuanYuModel_01";
inline constexpr std::string_view XiaHouDun = "XiaHouDunModel";
inline constexpr std::string_view LianPo = "LianPoModel";
inline constexpr std::string_view ZhouYu = "ZhouYuModel";
inline constexpr std::string_view WuSong = "WuSongModel";
inline constexpr std::string_view NeZha = "NeZhaModel";
inline constexpr std::string_view XuanZang = "XuanZangModel";
inline constexpr std::string_view ChengYaoJin = "ChengYaoJinModel";
inline constexpr std::string_view CaiWenJi = "CaiWenJiModel";
inline constexpr std::string_view HuangYueYing = "HuangYueYingModel";
inline constexpr std::string_view LiYuanBa = "LiYuanBaModel";
inline constexpr std::string_view CaoCao = "CaoCaoModel";
inline constexpr std::string_view CaoCao_01 = "CaoCaoModel_01";
inline constexpr std::string_view ZhuRongFuRen = "ZhuRongFuRenModel";
inline constexpr std::string_view ChiYou = "ChiYouModel";
inline constexpr std::string_view LiBai = "LiBaiModel";
inline constexpr std::string_view JingWei = "JingWeiModel";
inline constexpr std::string_view NvWa = "NvWaModel";
inline constexpr std::string_view ModMan = "ModManModel";
inline constexpr std::string_view HuaTuo = "HuaTuoModel";
inline constexpr std::string_view DaJi = "DaJiModel";
inline constexpr std::string_view Elephant = "ElephantModel";
inline constexpr std::string_view HongFuNv = "HongFuNvModel";
inline constexpr std::string_view ZhangLiao = "ZhangLiaoModel";
inline constexpr std::string_view MaChao = "MaChaoModel";
inline constexpr std::string_view MaChao_01 = "MaChaoModel_01";
inline constexpr std::string_view ChengJiSiHan_01 = "ChengJiSiHanModel_01";
inline constexpr std::string_view XiangYu_01 = "XiangYu_01Model";
inline constexpr std::string_view XiangYu_big01 = "XiangYu_big01Model";
inline constexpr std::string_view WuZeTian_01 = "WuZeTianModel_01";
inline constexpr std::string_view SunWuKong = "SunWuKongModel";
inline constexpr std::string_view SunWuKongClone = "SunWuKong_fs";
inline constexpr std::string_view SunWuKong_01_fs = "SunWuKong_01_fs";
inline constexpr std::string_view SunWuKong_01 = "SunWuKong_01";
inline constexpr std::string_view Huangyueying_01 = "HuangYueYingModel_01";
inline constexpr std::string_view ZhuBaJie_01 = "ZhuBaJieModel";
inline constexpr std::string_view XiongMao_01 = "XiongMaoJiuXianModel";
inline constexpr std::string_view NiuMoWang = "NiuMoWangModel";
inline constexpr std::string_view NiuMoWangClone = "NiuMoWang_fs";
inline constexpr std::string_view ZhouWang_h = "ZhouWangModel_h";
inline constexpr std::string_view ZhouWang_b = "ZhouWangModel_b";
inline constexpr std::string_view LiuErMiHou_fs1 = "LiuErMiHou_fs1";
}  // namespace ModelName

// (1 - newValue) x oldValue.
float GetHarmTenacityRatioValue(float oldValue, float newValue);
// (newValue + 1) x oldValue.
float GetHarmReduceRatioValue(float oldValue, float newValue);
// oldValue when both new values are 0, else (oldValue + 1) x (newValue1 + 1) x (newValue2 + 1):
// kept as it always was, although it jumps at 0 ((5, 1, 0) gives 12).
float GetHarmReduceRatioValue(float oldValue, float newValue1, float newValue2);
// atkBase x g^(level - 1), g = heightAttAdd above lowLevel, else lowAttAdd.
float GetAttackByBoss(float level, float lowLevel, float atkBase, float heightAttAdd, float lowAttAdd);
// The pairs (attribute id, value) summed by the attributes' cskey into attrDic(), which it returns
// (cleared first). Empty for no list or a first pair of Length 0; other pairs not of Length 2 and
// ids without an attribute row are skipped.
AttrTable& ParseAttrStr(const std::vector<std::unique_ptr<TDIF>>* str);
inline AttrTable& ParseAttrStr(const std::vector<std::unique_ptr<TDIF>>& str) {
    return ParseAttrStr(&str);
}

}  // namespace GlobalData
