/*
 * Gates warnings and errors on the switch of the one registered printer and forwards what passes
 * to the engine log or to P. Init has to run first: until then AllowPrint gives false and messages
 * are dropped without notice. The plain and coloured prints hold patch points only, so the switch
 * makes no difference to them.
 */
#include "util/printer.h"

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "util/p.h"

bool Printer::AllowPrint() {
    RW_PATCH_STATIC(Printer, AllowPrint);
    // A destroyed component reads as absent through its Ref.
    const Printer* printer = m_instance.Get();
    // Null covers both "no Init yet" and "registered but since destroyed"; either way the answer
    // is false, not the field's default of true.
    return printer && printer->m_allowPrint;
}

void Printer::SetAllowPrint(bool value) {
    RW_PATCH_STATIC(Printer, SetAllowPrint, value);
    // The value is not remembered for later: SetAllowPrint(false) before Init still leaves a fresh
    // printer at its default of true.
    if (Printer* printer = m_instance.Get()) printer->m_allowPrint = value;
}

void Printer::Init() {
    RW_PATCH(Printer, Init);
    // The switch belongs to the component, so replacing the printer also replaces the setting in
    // force.
    m_instance = engine::Ref<Printer>(this);
}

void Printer::Log(const LogValue& info) {
    RW_PATCH_STATIC(Printer, Log, info);
}

void Printer::LogFormat(std::string_view format, std::span<const LogValue> args) {
    RW_PATCH_STATIC(Printer, LogFormat, format, args);
}

void Printer::LogWarning(const LogValue& info) {
    RW_PATCH_STATIC(Printer, LogWarning, info);
    // The check comes first, so the text is not built while printing is off.
    if (AllowPrint()) engine::Debug::LogWarning(info.Text());
}

void Printer::LogWarningFormat(std::string_view format, std::span<const LogValue> args) {
    RW_PATCH_STATIC(Printer, LogWarningFormat, format, args);
    // The span may point at the header template's local array, which lives only for this call, so
    // the text is formatted here and the span is not kept.
    if (AllowPrint()) engine::Debug::LogWarning(FormatComposite(format, args));
}

void Printer::LogError(const LogValue& info) {
    RW_PATCH_STATIC(Printer, LogError, info);
    if (AllowPrint()) P::LogError(info);
}

void Printer::LogErrorFormat(std::string_view format, std::span<const LogValue> args) {
    RW_PATCH_STATIC(Printer, LogErrorFormat, format, args);
    if (AllowPrint()) engine::Debug::LogError(FormatComposite(format, args));
}

void Printer::Print(std::span<const LogValue> args) {
    RW_PATCH_STATIC(Printer, Print, args);
}

void Printer::PrintYellow(std::span<const LogValue> args) {
    RW_PATCH_STATIC(Printer, PrintYellow, args);
    PrintColor("yellow", args);
}

void Printer::PrintPurple(std::span<const LogValue> args) {
    RW_PATCH_STATIC(Printer, PrintPurple, args);
    PrintColor("purple", args);
}

void Printer::PrintRed(std::span<const LogValue> args) {
    RW_PATCH_STATIC(Printer, PrintRed, args);
    PrintColor("red", args);
}

void Printer::PrintOrange(std::span<const LogValue> args) {
    RW_PATCH_STATIC(Printer, PrintOrange, args);
    PrintColor("orange", args);
}

void Printer::PrintGreen(std::span<const LogValue> args) {
    RW_PATCH_STATIC(Printer, PrintGreen, args);
    PrintColor("green", args);
}

void Printer::PrintBlue(std::span<const LogValue> args) {
    RW_PATCH_STATIC(Printer, PrintBlue, args);
    PrintColor("blue", args);
}

void Printer::PrintWhite(std::span<const LogValue> args) {
    RW_PATCH_STATIC(Printer, PrintWhite, args);
    PrintColor("white", args);
}

void Printer::PrintColor(std::string_view color, std::span<const LogValue> args) {
    RW_PATCH_STATIC(Printer, PrintColor, color, args);
    // Coloured prints are kept as patch points only; nothing is printed.
}
