// What the scripts see of the consent windows and the scene-loading transitions.
#include <functional>
#include <string>

#include "boot/screens/loading_ani.h"
#include "boot/screens/loading_tips.h"
#include "boot/screens/privacy_windows.h"
#include "script/lua/lua_bind_helpers.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"

// Registers four classes in one call: this window, the agreement window, the authorize window and
// Gw_PrivacyPolicyWindow. The quoted names are what scripts look up, so a renamed C++ member must
// keep its old string here or the scripts lose it. Each class builder is kept in a local because
// the reference helpers take it as their first argument.
void PrivacyPolicyWindow::BindScript(ScriptBinder& b) {
    using lua::RefListProperty;
    using lua::RefProperty;
    auto policy = b.Class<PrivacyPolicyWindow>();
    policy.Base<AbsComMono>()
        .Method("Refuse", &PrivacyPolicyWindow::Refuse)
        .Method("Agree", &PrivacyPolicyWindow::Agree)
        .Method("NotifyAgree", &PrivacyPolicyWindow::NotifyAgree)
        .Method("NotifyRefuse", &PrivacyPolicyWindow::NotifyRefuse);
    // The braced list forces all its pairs to one type, so it can hold only fields whose member
    // pointers have the same type; a field of another type stops the build here and needs a
    // RefProperty call of its own. The names may differ in length, since std::pair deduces each as
    // const char*.
    for (const auto& [name, field] : {std::pair{"userP", &PrivacyPolicyWindow::userP},
                                      std::pair{"privacyP", &PrivacyPolicyWindow::privacyP},
                                      std::pair{"payP", &PrivacyPolicyWindow::payP},
                                      std::pair{"btnRefuse", &PrivacyPolicyWindow::btnRefuse},
                                      std::pair{"btnAgree", &PrivacyPolicyWindow::btnAgree},
                                      std::pair{"btnNotifyRefuse", &PrivacyPolicyWindow::btnNotifyRefuse},
                                      std::pair{"btnNotifyAgree", &PrivacyPolicyWindow::btnNotifyAgree}})
        RefProperty(policy, name, field);
    RefProperty(policy, "Centre", &PrivacyPolicyWindow::Centre);
    RefProperty(policy, "NotifyWindow", &PrivacyPolicyWindow::NotifyWindow);

    auto agreement = b.Class<PrivacyAgreementWindow>();
    agreement.Base<AbsComMono>()
        .StaticProperty("titles",
                        [] {
                            // Each read builds a new vector from the static titles, so the getter
                            // returns a copy and changes to that vector do not reach
                            // PrivacyAgreementWindow::titles.
                            return std::vector<std::string>(PrivacyAgreementWindow::titles.begin(),
                                                            PrivacyAgreementWindow::titles.end());
                        })
        .Method("ShowAgreement", &PrivacyAgreementWindow::ShowAgreement)
        .Method("Close", &PrivacyAgreementWindow::Close);
    // This field is a list of references and goes through the list helper; the single references
    // below use RefProperty.
    RefListProperty(agreement, "textContents", &PrivacyAgreementWindow::textContents);
    RefProperty(agreement, "title", &PrivacyAgreementWindow::title);
    RefProperty(agreement, "btnClose", &PrivacyAgreementWindow::btnClose);
    RefProperty(agreement, "maskClose", &PrivacyAgreementWindow::maskClose);

    auto authorize = b.Class<PrivacyAuthorizeWindow>();
    authorize.Base<AbsComMono>()
        .Method("Refuse", &PrivacyAuthorizeWindow::Refuse)
        .Method("Agree", &PrivacyAuthorizeWindow::Agree)
        .Method("ClickClose", &PrivacyAuthorizeWindow::ClickClose);
    RefProperty(authorize, "btnRefuse", &PrivacyAuthorizeWindow::btnRefuse);
    RefProperty(authorize, "btnAgree", &PrivacyAuthorizeWindow::btnAgree);
    RefProperty(authorize, "textNotice", &PrivacyAuthorizeWindow::textNotice);

    // Method names are registered exactly as the class spells them, "RefreshActvie" included, and
    // a script must use the same spelling.
    auto channel = b.Class<Gw_PrivacyPolicyWindow>();
    channel.Base<AbsComMono>()
        .Method("RefreshActvie", &Gw_PrivacyPolicyWindow::RefreshActvie)
        .Method("Agree", &Gw_PrivacyPolicyWindow::Agree);
    RefProperty(channel, "userP", &Gw_PrivacyPolicyWindow::userP);
    RefProperty(channel, "privacyP", &Gw_PrivacyPolicyWindow::privacyP);
    RefProperty(channel, "consentToggle", &Gw_PrivacyPolicyWindow::consentToggle);
}

// Also registers LoadingFireAni, LoadingNewAni and LoadingTips, which declare no BindScript of
// their own. Callbacks arrive as LuaRef and are wrapped by lua::ScriptAction, because the C++
// methods take a std::function; that is why most of the show methods are bound through lambdas.
void LoadingAni::BindScript(ScriptBinder& b) {
    using lua::RefProperty;
    b.Class<LoadingAni>()
        .Base<AbsComMono>()
        .StaticProperty("instance", [] { return LoadingAni::instance(); })
        .Method("ShowCloudCloseAni",
                [](LoadingAni& a, const lua::LuaRef& fn) { a.ShowCloudCloseAni(lua::ScriptAction(fn)); })
        .Method("ShowCloudCloseAni",
                [](LoadingAni& a, const lua::LuaRef& fn, engine::Transform* parent) {
                    // The second form under the same script name: it hangs the cloud under the
                    // given parent, where the form without one moves it under the UI camera.
                    a.ShowCloudCloseAni(lua::ScriptAction(fn), parent);
                })
        .Method("ShowCloudOpenAni", static_cast<void (LoadingAni::*)()>(&LoadingAni::ShowCloudOpenAni))
        .Method("ShowCloudOpenAni",
                [](LoadingAni& a, const lua::LuaRef& fn) { a.ShowCloudOpenAni(lua::ScriptAction(fn)); })
        .Method("PauseCloudAniEvent", &LoadingAni::PauseCloudAniEvent)
        .Method("StopCloudAniEvent", &LoadingAni::StopCloudAniEvent)
        .Method("stopShowTimeTcik", &LoadingAni::stopShowTimeTcik)
        .Property("animator", &LoadingAni::animator)
        .Field("invokeCallBack", &LoadingAni::invokeCallBack)
        .Field("open", &LoadingAni::open)
        .Field("showTime", &LoadingAni::showTime);
    // HideAfterClose is private and not registered, so a script ends the flash through CloseAni
    // and the hiding follows from its timer.
    b.Class<LoadingFireAni>()
        .Base<AbsComMono>()
        .StaticProperty("instance", [] { return LoadingFireAni::instance(); })
        .Method("ShowFireOpenAni",
                [](LoadingFireAni& a, const lua::LuaRef& fn) { a.ShowFireOpenAni(lua::ScriptAction(fn)); })
        .Method("CloseAni", &LoadingFireAni::CloseAni);
    auto overlay = b.Class<LoadingNewAni>();
    overlay.Base<AbsComMono>()
        .StaticProperty("instance", [] { return LoadingNewAni::instance(); })
        .Method("ShowNewLoadingOpenAni",
                [](LoadingNewAni& a, const lua::LuaRef& fn, bool isAutoClose) {
                    // The form without a delay: the C++ overload it calls fills in 0.3 s.
                    a.ShowNewLoadingOpenAni(lua::ScriptAction(fn), isAutoClose);
                })
        .Method("ShowNewLoadingOpenAni",
                [](LoadingNewAni& a, const lua::LuaRef& fn, float delayTime, bool isAutoClose) {
                    // The delay stands between the callback and the flag, and it has an effect
                    // only when isAutoClose is true.
                    a.ShowNewLoadingOpenAni(lua::ScriptAction(fn), delayTime, isAutoClose);
                })
        .Method("CloseAni", &LoadingNewAni::CloseAni);
    RefProperty(overlay, "imageTran", &LoadingNewAni::imageTran);
    RefProperty(overlay, "imageTranTa", &LoadingNewAni::imageTranTa);
    RefProperty(overlay, "imageBjTran", &LoadingNewAni::imageBjTran);
    RefProperty(overlay, "jiazaizhongTran", &LoadingNewAni::jiazaizhongTran);
    // There is no Base call, as LoadingTips derives from SingletonCS and not from AbsComMono. The
    // getter spells out its reference return type; without it the lambda would return a copy of
    // the singleton, with its own copy of the random generator.
    b.Class<LoadingTips>()
        .StaticProperty("Instance", []() -> LoadingTips& { return LoadingTips::Instance(); })
        .Method("Tip", &LoadingTips::Tip)
        .Field("jsonStr", &LoadingTips::jsonStr);
}
