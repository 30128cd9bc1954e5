#pragma once
// The hero hall's controller: the tables, the hall camera and the player's touches (a tap chooses
// a table, any movement drags the turntable, a release after a drag snaps it), the per-table calls
// of the scripts' "QunyingHallMgr", and that script table seen as IQunyingHallMgr. Main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"

class MeshRendererShowControl;
class QunyingTable;
class ScriptBinder;

namespace engine {
class Camera;
class GameObject;
class Material;
class Transform;
}  // namespace engine

// The scripts' hall manager (the table "QunyingHallMgr").
class IQunyingHallMgr {
public:
    virtual ~IQunyingHallMgr() = default;
    virtual void UpdateHero(engine::GameObject* go, std::int32_t heroId) = 0;
    virtual std::string GetTaiziMat(std::int32_t idx) = 0;
    virtual std::string GetBaoshiMat(std::int32_t idx) = 0;
    virtual void SetMat(MeshRendererShowControl* meshCtrl, std::int32_t idx, std::int32_t type) = 0;
};

// IQunyingHallMgr over the global table "QunyingHallMgr", looked up on each call; each operation
// is a method call (the table, then the arguments). A missing table or function, or the script's
// error, is reported and answers nothing ("" for the paths).
class LuaQunyingHallMgr : public IQunyingHallMgr {
public:
    static constexpr const char* kTable = "QunyingHallMgr";
    // Bound when the scripts hold the table; null otherwise.
    static std::shared_ptr<IQunyingHallMgr> Bind();

    void UpdateHero(engine::GameObject* go, std::int32_t heroId) override;
    std::string GetTaiziMat(std::int32_t idx) override;
    std::string GetBaoshiMat(std::int32_t idx) override;
    void SetMat(MeshRendererShowControl* meshCtrl, std::int32_t idx, std::int32_t type) override;
};

class QunyingHallCtrl : public AbsComMono {
public:
    struct SubMaterials {
        std::int32_t type = 0;
        std::vector<std::shared_ptr<engine::Material>> colorMaterials;
    };

    static void BindScript(ScriptBinder& b);
    static inline engine::Ref<QunyingHallCtrl> instance;

    void SetCameraActive(bool b);
    void SetTableDetail(std::int32_t tableIdx, std::int32_t heroId, std::int64_t startTime,
                        std::int32_t level, std::int32_t exp);
    void SwitchTable();
    void SetHeroSlider(std::int32_t tableIdx, std::int32_t lv, std::int32_t leadExp, std::int32_t sumExp,
                       bool isLimit);
    void SetCircular(std::int32_t tableIdx, bool clear);
    void PlayUpEff(std::int32_t tableIdx);
    void PlayTableUpEff(std::int32_t tableIdx);
    void PlayShangzhenEff(std::int32_t tableIdx);
    void PlayXiazhenEff(std::int32_t tableIdx);
    void PlayCollectionEff(std::int32_t tableIdx);
    void PlayIncreaseCount(std::int32_t tableIdx, const std::string& str);
    void SetDragModelVisible(bool isVisible);
    // Table k (1-based) of tableList; null outside 1..count.
    QunyingTable* Table(std::int32_t tableIdx) const;
    // The table the last tap chose (null after a press or a drag).
    QunyingTable* CurTable() const;

    bool m_bClickDown = false;
    engine::Vector3 m_vClickPos{};
    engine::Ref<QunyingTable> m_oCurQunyingTable;
    bool m_bHitTable = false;
    engine::Ref<QunyingTable> m_oStartHitTable;
    engine::Ref<engine::GameObject> dragModel;
    std::vector<engine::Ref<QunyingTable>> tableList;
    std::vector<SubMaterials> changeMaterials;
    engine::Ref<engine::Camera> camera;
    std::shared_ptr<IQunyingHallMgr> qunyingHallMgr;
    engine::Vector3 dragVect{};

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void _OnMouseDown();
    void _OnMouseUp();
};

namespace QunyingHall {
// The hall's four component types and their template slots (once, at start-up).
void RegisterTemplates();
}  // namespace QunyingHall
