#pragma once
// The factory of world-map elements: a fixed table from element kind to element class (19 rows,
// none for None and ScaleThings; Wonder makes the class of InternalCity) and a registry of makers
// by class name, which the library owning each class fills at start-up. Every element it makes
// shares the factory's one position transform. A row whose class has no maker yet makes nothing
// and is logged once per kind. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/core/scene_element_type.h"
#include "worldmap/elements/base/element_pos_tramsform.h"

namespace GameMap::Things {

// Kinds are equal when their integer values are; the hash of a kind is its integer value.
struct SceneElementTypeComparer {
    std::size_t operator()(SceneElementType kind) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(kind));
    }
    bool operator()(SceneElementType a, SceneElementType b) const noexcept {
        return static_cast<std::int32_t>(a) == static_cast<std::int32_t>(b);
    }
};

class SceneElementFactory {
public:
    using Entity = WorldMapSystem::SceneEntityBase;
    using Maker = std::function<std::unique_ptr<Entity>(std::shared_ptr<const IMapPosTramsform>)>;

    static SceneElementFactory& Inst();

    // The library owning `className` installs its maker (a second call replaces it; an empty
    // maker removes it).
    static void RegisterClass(const std::string& className, Maker maker);
    template <class C>
    static void RegisterClass(const std::string& className) {
        RegisterClass(className, [](std::shared_ptr<const IMapPosTramsform> t) -> std::unique_ptr<Entity> {
            return std::make_unique<C>(std::move(t));
        });
    }

    // The element of that kind as a T, or none (no row, no maker, or another class).
    template <class T>
    std::unique_ptr<T> GetPosInfo(SceneElementType kind) {
        std::unique_ptr<Entity> made = Make(kind);
        if (!made) return nullptr;
        T* typed = dynamic_cast<T*>(made.get());
        if (!typed) return nullptr;
        made.release();
        return std::unique_ptr<T>(typed);
    }

    // The class name of a kind's row; empty without a row.
    std::string_view ClassOf(SceneElementType kind) const;
    std::size_t RowCount() const { return ElementObject.size(); }
    const std::shared_ptr<const ElementPosTramsform>& elementPosTramsform() const { return m_tramsform; }

private:
    SceneElementFactory();
    std::unique_ptr<Entity> Make(SceneElementType kind);

    std::unordered_map<SceneElementType, std::string, SceneElementTypeComparer, SceneElementTypeComparer>
        ElementObject;
    std::unordered_map<std::string, Maker> m_makers;
    std::set<std::int32_t> m_missingLogged;  // kinds whose class had no maker, logged once
    std::shared_ptr<const ElementPosTramsform> m_tramsform;
};

}  // namespace GameMap::Things
