#pragma once
// The values that cross the bridge to the Android host: argument and result kinds of a static
// call, the record of a served call, and the error a call the host cannot serve raises.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class HostActivity;
class JavaObject;
class JavaProxy;

// In the order of HostArg's alternatives. Object: a Java object made on the host by class name
// (null for none); TextArray: a String[] (nullopt for none).
enum class HostArgKind { Text, Int32, Bool, Activity, Proxy, Object, TextArray };
// In the order of HostResult's alternatives.
enum class HostResultKind { None, Text, Bool, Int32 };

// The host keeps every proxy it is handed for as long as it lives, hence the shared ownership.
using HostArg = std::variant<std::string, std::int32_t, bool, const HostActivity*, std::shared_ptr<JavaProxy>,
                             std::shared_ptr<JavaObject>, std::optional<std::vector<std::string>>>;
using HostResult = std::variant<std::monostate, std::string, bool, std::int32_t>;
// What the host hands a proxy: null, text, int32 or bool.
using HostValue = std::variant<std::monostate, std::string, std::int32_t, bool>;

inline HostArgKind KindOf(const HostArg& arg) {
    return static_cast<HostArgKind>(arg.index());
}
inline HostResultKind KindOf(const HostResult& result) {
    return static_cast<HostResultKind>(result.index());
}

// A Java object made on the host by class name (the engine's AndroidJavaObject): its class, the
// constructor's arguments, and whether the game released it.
class JavaObject {
public:
    JavaObject(std::string className, std::vector<HostArg> args)
        : m_className(std::move(className)), m_args(std::move(args)) {}
    const std::string& ClassName() const { return m_className; }
    const std::vector<HostArg>& Args() const { return m_args; }
    bool Released() const { return m_released; }
    void Release() { m_released = true; }

private:
    std::string m_className;
    std::vector<HostArg> m_args;
    bool m_released = false;
};

// A class or method the host does not offer, or an exception thrown on the host's side.
class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One call the host served, as it was looked up.
struct HostCall {
    std::string className;  // the activity's class for an instance call on the activity
    std::string method;
    std::vector<HostArgKind> argKinds;
    HostResultKind resultKind = HostResultKind::None;
    std::vector<HostArg> args;
    bool onActivity = false;  // an instance method of the current activity, not a static one
};

// The JNI form of a signature, e.g. "(Ljava/lang/String;I)Z", for error texts.
std::string HostSignature(const std::vector<HostArgKind>& args, HostResultKind result);

}  // namespace engine
