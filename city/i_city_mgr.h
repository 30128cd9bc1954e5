#pragma once
// ICityMgr: the scripts' city manager, the global script table "CityMgr". It owns the building
// lists and the server traffic; the city only calls it. ScriptCityMgr calls the table's functions
// of the same names as methods (self first); a script error is logged and the call answers the
// result type's empty value. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "city/city_info.h"
#include "foundation/base/delegate.h"
#include "script/lua/lua_ref.h"

class ICityMgr {
public:
    using Callback = Delegate<void(lua::LuaRef)>;

    virtual ~ICityMgr() = default;
    virtual void RequestChangeCityPos(std::int32_t index, std::int32_t posX, std::int32_t posY) = 0;
    virtual void RequestBuildCity(std::int32_t buildingId, std::int32_t posX, std::int32_t posY,
                                  bool costDiamond) = 0;
    // "UpdateCity" with code -1: a changed own building; "OnGetOtherCity" with a role id: that
    // city's list is ready.
    virtual void RegistCallBack(const std::string& key, Callback callBack, std::int64_t code) = 0;
    virtual void DeleteCallBack(const std::string& key, std::int64_t code) = 0;
    virtual void RequestReceiveCityRes(std::int32_t index) = 0;
    virtual bool CheckisMyCity(std::int64_t roleId) = 0;
    virtual std::optional<CityInfos> GetCityInfos() = 0;
    virtual std::optional<CityInfos> GetOtherCityInfos(std::int64_t roleId) = 0;
    virtual void RequestOtherCityInfo(std::int64_t roleId) = 0;
    virtual void ShowHint(const std::string& text) = 0;
    virtual bool HasFreeWorker() = 0;
    virtual lua::LuaRef GetCanUpgradeIDList() = 0;
    virtual std::int32_t GetShowTipsTime(std::int32_t buildId, std::int32_t level) = 0;
    virtual bool CheckBuildQue() = 0;
};

class ScriptCityMgr : public ICityMgr {
public:
    static constexpr const char* kTableName = "CityMgr";

    explicit ScriptCityMgr(lua::LuaRef table) : m_table(std::move(table)) {}
    // The running scripts' "CityMgr"; none while the scripts have not defined it.
    static std::shared_ptr<ICityMgr> Find();

    void RequestChangeCityPos(std::int32_t index, std::int32_t posX, std::int32_t posY) override;
    void RequestBuildCity(std::int32_t buildingId, std::int32_t posX, std::int32_t posY,
                          bool costDiamond) override;
    void RegistCallBack(const std::string& key, Callback callBack, std::int64_t code) override;
    void DeleteCallBack(const std::string& key, std::int64_t code) override;
    void RequestReceiveCityRes(std::int32_t index) override;
    bool CheckisMyCity(std::int64_t roleId) override;
    std::optional<CityInfos> GetCityInfos() override;
    std::optional<CityInfos> GetOtherCityInfos(std::int64_t roleId) override;
    void RequestOtherCityInfo(std::int64_t roleId) override;
    void ShowHint(const std::string& text) override;
    bool HasFreeWorker() override;
    lua::LuaRef GetCanUpgradeIDList() override;
    std::int32_t GetShowTipsTime(std::int32_t buildId, std::int32_t level) override;
    bool CheckBuildQue() override;

private:
    template <class R = void, class... A>
    R Invoke(const char* name, A&&... args);

    lua::LuaRef m_table;
};
