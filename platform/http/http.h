#pragma once
// The HTTP client on libcurl; completions arrive on the main thread.

#include "platform/http/http_client.h"
#include "platform/http/http_transfer.h"
