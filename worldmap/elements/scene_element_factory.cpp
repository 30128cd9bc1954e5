/*
 * Makes an element in two lookups, from kind to class name and from class name to a maker
 * registered at run time, so this code needs no element class at build time. GetPosInfo runs both
 * through Make and narrows the result to the type asked for. A kind yields nothing until its class
 * has been registered.
 */
#include "worldmap/elements/scene_element_factory.h"

#include <utility>

#include "foundation/patch/patch_hook.h"
#include "util/p.h"

namespace GameMap::Things {

// Built on the first call, so RegisterClass may run from static initialisers in any order.
SceneElementFactory& SceneElementFactory::Inst() {
    static SceneElementFactory m_Inst;
    return m_Inst;
}

SceneElementFactory::SceneElementFactory() : m_tramsform(std::make_shared<ElementPosTramsform>()) {
    RW_PATCH_CTOR(SceneElementFactory);
    using K = SceneElementType;
    const std::pair<K, const char*> rows[] = {
        {K::DefualtThings, "DefualtThings"},
        {K::Rivers, "Rivers"},
        {K::MainCity, "MainCity"},
        {K::Village, "Village"},
        {K::Freld, "Freld"},
        {K::NeutralCity, "NeutralCity"},
        {K::TowerCity, "TowerCity"},
        {K::Monster, "Monster"},
        {K::InternalCity, "InternalCity"},
        {K::CityWall, "CityWall"},
        {K::RoadPath, "RoadPath"},
        {K::OldRoadPath, "OldRoadPath"},
        {K::FogVision, "FogVision"},
        {K::Water, "Water"},
        {K::LegionPlayer, "LegionPlayer"},
        {K::BattleGround, "BattleGround"},
        {K::WorldMapBoss, "WorldMapBoss"},
        {K::Wonder, "InternalCity"},
        {K::FogVisionStamp, "FogVisionStamp"},
    };
    for (const auto& [kind, name] : rows)
        ElementObject.emplace(kind, name);
}

void SceneElementFactory::RegisterClass(const std::string& className, Maker maker) {
    SceneElementFactory& f = Inst();
    if (maker)
        f.m_makers[className] = std::move(maker);
    else
        f.m_makers.erase(className);
}

// The view points into ElementObject, which is filled in the constructor and not changed
// afterwards, so it stays valid as long as the factory lives.
std::string_view SceneElementFactory::ClassOf(SceneElementType kind) const {
    const auto it = ElementObject.find(kind);
    return it == ElementObject.end() ? std::string_view{} : std::string_view(it->second);
}

std::unique_ptr<SceneElementFactory::Entity> SceneElementFactory::Make(SceneElementType kind) {
    RW_PATCH(SceneElementFactory, Make, kind);
    const auto row = ElementObject.find(kind);
    // A kind without a row gives null silently; only a row whose class lacks a maker is logged.
    if (row == ElementObject.end()) return nullptr;
    const auto maker = m_makers.find(row->second);
    if (maker == m_makers.end()) {
        // insert reports true only for a kind not yet in the set. The set is keyed by kind rather
        // than class, so Wonder and InternalCity each get their own message for the one class they
        // share.
        if (m_missingLogged.insert(static_cast<std::int32_t>(kind)).second)
            P::LogErrorFormat("SceneElementFactory: no element class {0} registered for kind {1}",
                              row->second, static_cast<std::int32_t>(kind));
        return nullptr;
    }
    return maker->second(m_tramsform);
}

}  // namespace GameMap::Things
