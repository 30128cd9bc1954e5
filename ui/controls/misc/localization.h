#pragma once
// A small localization kit of the framework layer (no patch hooks, not bound to scripts): a text
// table keyed by 64-bit key codes, the rule turning a text key into its code, per-component-type
// strategies that put a text on a kind of UI component, and a component that fills its labels
// from their keys when it is made. Strategies come from a registry of known classes (each
// registers a maker by name), never from a scan of loaded code; none exist yet, so labels stay
// as they are until one is supplied.
//
// The texts' zip archive password is the secret setting "localization.zipPassword" (no default,
// never logged); nothing reads it yet.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

namespace Rw::Localization {

class ILocalizationComponent {
public:
    virtual ~ILocalizationComponent() = default;
    // The engine component type it handles.
    virtual std::type_index ComponentType() const = 0;
    // Puts text on a component of that type.
    virtual void Set(engine::Component* component, const std::string& text) = 0;
};

class LocalizationUtility {
public:
    using StrategyMaker = std::function<std::shared_ptr<ILocalizationComponent>()>;

    LocalizationUtility() = delete;

    // A strategy class known to the kit, made once by every initialisation.
    static void RegisterKnownStrategy(const std::string& className, StrategyMaker make);

    // Registers func for the type, replacing an earlier one.
    static void Regist(std::type_index type, std::shared_ptr<ILocalizationComponent> func);
    // The strategy of exactly that type (base types are not searched), or null.
    static ILocalizationComponent* GetLC(std::type_index type);
    // Upper 32 bits: the text hash of the key; lower: the length (mod 256) mixed with its first
    // characters, each shifted by (position + 3) mod 32.
    static std::uint64_t TransCode(std::string_view key);
    static const std::string& Get(std::string_view key);
    // The table's text for the code, or the empty string.
    static const std::string& Get(std::uint64_t code);

    // The text table (nothing fills it yet).
    static std::unordered_map<std::uint64_t, std::string>& dic();
    // The secret setting "localization.zipPassword"; empty when unset.
    static std::string ZipPassword();

    // Back to the state before the first use (tests); known strategies stay known.
    static void Reset();
};

class LocalizationMono : public engine::MonoBehaviour {
public:
    struct Data {
        std::string key;
        engine::Ref<engine::Component> label;
    };

    LocalizationMono() = default;
    void Awake() override { UpdateLabel(false); }

    // Fills every label that has a strategy, in order (reset changes nothing).
    void UpdateLabel(bool reset);

    std::vector<Data> datas;
};

}  // namespace Rw::Localization
