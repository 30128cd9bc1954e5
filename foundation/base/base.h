#pragma once
// What the other modules share: delegates, exceptions, the tagged debug log, events, file, text and list
// helpers.

#include "foundation/base/argument_exception.h"
#include "foundation/base/array_utility.h"
#include "foundation/base/date_time_text.h"
#include "foundation/base/debug.h"
#include "foundation/base/delegate.h"
#include "foundation/base/event_func.h"
#include "foundation/base/file_ex.h"
#include "foundation/base/format_exception.h"
#include "foundation/base/function_ref.h"
#include "foundation/base/list_extend.h"
#include "foundation/base/reflection_exception.h"
#include "foundation/base/text_parse.h"
