#include "app/gameclient/script_http.h"

#include "net/http/lua_web_mgr.h"
#include "platform/base/settings.h"
#include "util/app_const.h"

namespace gameclient {

void InstallScriptHttp() {
    // Until the server address list fills it at boot.
    if (AppConst::logReportUrl.empty()) AppConst::logReportUrl = engine::Settings::Get("app.logReportUrl");
    LuaWebMgr::Install();
}

}  // namespace gameclient
