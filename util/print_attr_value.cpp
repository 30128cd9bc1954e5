/*
 * Three patch points with no work of their own; they leave their arguments and the shared dic
 * field untouched.
 */
#include "util/print_attr_value.h"

#include "foundation/patch/patch_hook.h"
#include "util/observer_dictionary.h"

void PrintAttrValue::Start(std::string_view tag, ObserverDictionary* dic) {
    RW_PATCH_STATIC(PrintAttrValue, Start, tag, dic);
}

void PrintAttrValue::Print(std::string_view step) {
    RW_PATCH_STATIC(PrintAttrValue, Print, step);
}

void PrintAttrValue::Over() {
    RW_PATCH_STATIC(PrintAttrValue, Over);
}
