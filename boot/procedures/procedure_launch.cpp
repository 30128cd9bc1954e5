/*
 * Runs the opening step of the start-up and asks for the splash within the same enter call, so
 * nothing here waits for an update. Both procedures pass quality and variant on to the same two
 * local functions, which keeps their results alike. The record procedure offers those methods, but
 * its enter step does not call them.
 */
#include "boot/procedures/procedure_launch.h"

#include <fmt/format.h>

#include "boot/procedures/boot_services.h"
#include "boot/procedures/builtin_data_component.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"
#include "platform/render/quality_settings.h"
#include "platform/resource/resource_component.h"
#include "util/app_const.h"
#include "util/game_entry.h"
#include "util/p.h"

namespace Vornis {

namespace {

void LaunchQuality() {
    engine::QualitySettings::SetQualityLevel(0, true);
    // Both values are read back after the change. The line goes through LogError on the normal
    // path too, so it is no sign of a failure.
    P::LogError(fmt::format("Init quality settings complete.{}   {}",
                            engine::QualitySettings::GetQualityLevel(),
                            engine::Application::TargetFrameRate()));
}

void LaunchVariant() {
    if (GameEntry::Base().EditorResourceMode) return;
    engine::LocalizationComponent* localization = GameEntry::Localization();
    engine::ResourceComponent* resource = GameEntry::Resource();
    if (!resource) return;
    // Without a localization component the language counts as Unspecified, which VariantOf turns
    // into "zh-cn", so a variant is still set.
    const engine::Language language =
        localization ? localization->GetLanguage() : engine::Language::Unspecified;
    resource->SetCurrentVariant(ProcedureLaunch::VariantOf(language));
}

}  // namespace

// The view points at string literals, so it stays valid after the call.
std::string_view ProcedureLaunch::VariantOf(engine::Language language) {
    switch (language) {
        case engine::Language::ChineseSimplified:
            return "zh-cn";
        case engine::Language::ChineseTraditional:
            return "zh-tw";
        case engine::Language::English:
            return "en-us";
        case engine::Language::Korean:
            return "ko-kr";
        default:
            return "zh-cn";
    }
}

void ProcedureLaunch::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedureLaunch, OnEnter, owner);
    // Started before the other work, so that the time this step takes is counted too.
    AppConst::stopwatch = Stopwatch::StartNew();
    ProcedureBase::OnEnter(owner);
    if (BuiltinDataComponent* builtin = BuiltinDataComponent::Get()) builtin->InitBuildInfo();
    BootServices::Dot("600006", "show");
    BootServices::AddLoadPro(0.01f, "读取系统配置(加载不消耗流量)...");
    InitQualitySettings();
    InitCurrentVariant();
    BootServices::AddLoadPro(0.01f, "读取系统配置完成(加载不消耗流量)...");
    // Comes last, so that quality and variant are set before the splash takes over.
    owner.ChangeState("Vornis.ProcedureSplash");
}

void ProcedureLaunch::InitQualitySettings() {
    RW_PATCH(ProcedureLaunch, InitQualitySettings);
    LaunchQuality();
}

void ProcedureLaunch::InitCurrentVariant() {
    RW_PATCH(ProcedureLaunch, InitCurrentVariant);
    LaunchVariant();
}

void ProcedureLaunchRecord::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedureLaunchRecord, OnEnter, owner);
    AppConst::stopwatch = Stopwatch::StartNew();
    ProcedureBase::OnEnter(owner);
}

void ProcedureLaunchRecord::InitQualitySettings() {
    RW_PATCH(ProcedureLaunchRecord, InitQualitySettings);
    LaunchQuality();
}

void ProcedureLaunchRecord::InitCurrentVariant() {
    RW_PATCH(ProcedureLaunchRecord, InitCurrentVariant);
    LaunchVariant();
}

}  // namespace Vornis
