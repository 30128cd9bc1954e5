#pragma once
// Engine services below the object model: the log sink, settings, application paths and notices, the main-
// thread queue, the thread pool, random numbers, the screen, layers and events.

#include "platform/base/application.h"
#include "platform/base/debug_log.h"
#include "platform/base/event.h"
#include "platform/base/layer_mask.h"
#include "platform/base/main_thread.h"
#include "platform/base/random.h"
#include "platform/base/screen.h"
#include "platform/base/settings.h"
#include "platform/base/system_info.h"
#include "platform/base/thread_pool.h"
