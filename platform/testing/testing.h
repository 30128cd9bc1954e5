#pragma once
// Helpers the test binaries share (header only): scratch folders, local servers, tracers, closeness checks.

#include "platform/testing/drain_until.h"
#include "platform/testing/expect_near.h"
#include "platform/testing/http_test_server.h"
#include "platform/testing/lifecycle_tracer.h"
#include "platform/testing/run_frames_until.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/server_process.h"
