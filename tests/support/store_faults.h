// The ways the written target can fail to reach the disk at the end of a
// run, and the failure number each is reported with: a sync of the file,
// a sync of the directory that the open made it in, or its close.
#pragma once

#include "platform/platform.h"
#include "support/test_platform.h"

namespace quendix::testing {

struct StoreFault {
  Call call;
  Reason reason;
  int number;
};

inline constexpr StoreFault kStoreFaults[] = {
    {Call::kSync, Reason::kNoSpace, 6422},
    {Call::kSync, Reason::kAccessDenied, 6423},
    {Call::kSync, Reason::kOther, 6423},
    {Call::kSyncDirectory, Reason::kNoSpace, 6422},
    {Call::kSyncDirectory, Reason::kOther, 6423},
    {Call::kClose, Reason::kNoSpace, 6422},
    {Call::kClose, Reason::kOther, 6423}};

}  // namespace quendix::testing
