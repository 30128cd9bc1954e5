#pragma once
// The first start-up procedure: in its enter step it starts the start-up stopwatch, reads the
// build info, reports the launch, sets quality level 0 and the resource variant of the player's
// language, and changes to the splash. ProcedureLaunchRecord is its reduced copy: it only starts
// the stopwatch and never changes.

#include <string>
#include <string_view>

#include "boot/procedures/procedure_base.h"
#include "platform/framework/localization_component.h"

namespace Vornis {

class ProcedureLaunch : public ProcedureBase {
public:
    std::string TypeName() const override { return "Vornis.ProcedureLaunch"; }
    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureOwner& owner) override;

    void InitQualitySettings();
    void InitCurrentVariant();

    // "zh-cn", "zh-tw", "en-us", "ko-kr"; "zh-cn" for every other language.
    static std::string_view VariantOf(engine::Language language);
};

class ProcedureLaunchRecord : public ProcedureBase {
public:
    std::string TypeName() const override { return "Vornis.ProcedureLaunchRecord"; }
    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureOwner& owner) override;

    void InitQualitySettings();
    void InitCurrentVariant();
};

}  // namespace Vornis
