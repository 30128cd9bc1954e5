#pragma once
// Revealers: rectangles of fog cells that clear the fog on one or both layers. The main thread
// writes their fields under FOWSystem::RevealerLock(); the worker copies them under the same lock
// at the start of a pass and works on the copy.

#include <atomic>
#include <cstdint>

#include "assets/pooled_class_object.h"
#include "platform/math/vector3_int.h"
#include "worldmap/elements/fog/fow_types.h"

class IFOWRevealer {
public:
    virtual ~IFOWRevealer() = default;
    virtual void SetId(std::int32_t id) = 0;
    virtual std::int32_t Id() const = 0;
    virtual bool IsValid() const = 0;
    virtual engine::Vector3Int GetPosition() const = 0;
    virtual void Release() = 0;
    virtual bool IsChanged() const = 0;
    virtual void SetIsChanged(bool changed) = 0;
    virtual std::int32_t GetWidth() const = 0;
    virtual std::int32_t GetHeight() const = 0;
    virtual void SetValid(bool valid) = 0;
    virtual eFOWLayer fogLevel() const = 0;
    virtual void SetFogLevel(eFOWLayer level) = 0;
    virtual std::int32_t xmin() const = 0;
    virtual std::int32_t ymin() const = 0;
    virtual std::int32_t xmax() const = 0;
    virtual std::int32_t ymax() const = 0;
};

namespace FogOfWar {

class FOWRevealer : public Pool::PooledClassObject, public IFOWRevealer {
public:
    static FOWRevealer* Get();

    void OnRelease() override;
    void OnInit() override;
    void Release() override { PooledClassObject::Release(); }

    void SetId(std::int32_t id) override;
    std::int32_t Id() const override;
    bool IsValid() const override;
    engine::Vector3Int GetPosition() const override;
    bool IsChanged() const override;
    void SetIsChanged(bool changed) override;
    std::int32_t GetWidth() const override;
    std::int32_t GetHeight() const override;
    void SetValid(bool valid) override;
    eFOWLayer fogLevel() const override;
    void SetFogLevel(eFOWLayer level) override;
    std::int32_t xmin() const override;
    std::int32_t ymin() const override;
    std::int32_t xmax() const override;
    std::int32_t ymax() const override;

    // Moves the centre (fog cells); the covered cells follow at the next SetSize.
    void SetPosition(engine::Vector3Int position);
    // Size in fog cells; the covered cells are recomputed round the centre and clamped to the world.
    void SetSize(std::int32_t width, std::int32_t height);

protected:
    bool m_isValid = false;
    engine::Vector3Int m_position{};
    std::atomic<bool> m_isChanged{true};  // cleared by the worker's copy, set by the main thread
    std::int32_t m_Width = 0, m_Height = 0;
    eFOWLayer m_fogLevel = eFOWLayer::None;
    std::int32_t m_xmin = 0, m_ymin = 0, m_xmax = 0, m_ymax = 0;
    std::int32_t m_id = 0;
};

// The revealer the fog logic makes: valid from the start, with its id set by InitInfo.
class FOWCharactorRevealer : public FOWRevealer {
public:
    static FOWCharactorRevealer* Get();
    void OnInit() override;
    void OnRelease() override;
    void SetValid(bool valid) override;
    void InitInfo(std::int32_t charaID);
};

}  // namespace FogOfWar
