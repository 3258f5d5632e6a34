// The messages of the stops that a platform's own limits make, each
// written to standard error once: a divide fault on every platform, and on
// DOS the stack check and the end-of-run guard check. Each is a line end,
// "run-time error " and the stop's code, then a line of a dash, a blank
// and the description.
#pragma once

namespace quendix::stop {

#define QUENDIX_STOP_MESSAGE(code, description) \
  "\r\nrun-time error " code "\r\n- " description "\r\n"

inline constexpr char kStackOverflow[] =
    QUENDIX_STOP_MESSAGE("R6000", "stack overflow");
inline constexpr char kNullPointerAssignment[] =
    QUENDIX_STOP_MESSAGE("R6001", "null pointer assignment");
inline constexpr char kDivideByZero[] =
    QUENDIX_STOP_MESSAGE("R6003", "integer divide by 0");

#undef QUENDIX_STOP_MESSAGE

}  // namespace quendix::stop
