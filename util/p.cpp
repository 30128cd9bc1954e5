#include "util/p.h"

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"

void P::Log(const LogValue& _message) {
    RW_PATCH_STATIC(P, Log, _message);
}

void P::LogFormat(std::string_view _format, std::span<const LogValue> _args) {
    RW_PATCH_STATIC(P, LogFormat, _format, _args);
}

void P::LogWarning(const LogValue& _message) {
    RW_PATCH_STATIC(P, LogWarning, _message);
}

void P::LogWarningFormat(std::string_view _format, std::span<const LogValue> _args) {
    RW_PATCH_STATIC(P, LogWarningFormat, _format, _args);
}

void P::LogError(const LogValue& _message) {
    RW_PATCH_STATIC(P, LogError, _message);
    engine::Debug::LogError(_message.Text());
}

void P::PrintError(const LogValue& _message) {
    RW_PATCH_STATIC(P, PrintError, _message);
}

void P::LogErrorFormat(std::string_view _format, std::span<const LogValue> _args) {
    RW_PATCH_STATIC(P, LogErrorFormat, _format, _args);
    engine::Debug::LogError(FormatComposite(_format, _args));
}

void P::LogException(std::exception_ptr _exception) {
    RW_PATCH_STATIC(P, LogException, _exception);
    engine::Debug::LogException(_exception);
}

void P::LogException(const std::exception& _exception) {
    RW_PATCH_STATIC_OVERLOAD(P, LogException, 1, _exception);
    engine::Debug::LogException(_exception);
}

void P::LogAssertion(const LogValue& _message) {
    RW_PATCH_STATIC(P, LogAssertion, _message);
}

void P::LogAssertionFormat(std::string_view _format, std::span<const LogValue> _args) {
    RW_PATCH_STATIC(P, LogAssertionFormat, _format, _args);
}
