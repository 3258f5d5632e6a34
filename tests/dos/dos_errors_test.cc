// DOS's error codes, and Windows', as the reasons that the reports show.

#include <gtest/gtest.h>

#include "platform/dos/dos_errors.h"
#include "platform/windows/windows_errors.h"

namespace quendix {
namespace {

TEST(DosErrors, EachCodeAsItsReason) {
  const DosVersion dos2 = dosVersion(2, 11);
  const DosVersion dos3 = dosVersion(3, 30);
  struct Row {
    std::uint16_t code;
    Reason beforeVersion3;
    Reason fromVersion3;
  };
  // clang-format off
  const Row rows[] = {
      { 2, Reason::kNotFound,         Reason::kNotFound},
      { 3, Reason::kNotFound,         Reason::kNotFound},
      {18, Reason::kNotFound,         Reason::kNotFound},
      { 5, Reason::kAccessDenied,     Reason::kAccessDenied},
      {16, Reason::kAccessDenied,     Reason::kAccessDenied},
      {32, Reason::kOther,            Reason::kLocked},
      {33, Reason::kOther,            Reason::kLocked},
      { 4, Reason::kTooManyOpenFiles, Reason::kTooManyOpenFiles},
      { 1, Reason::kInvalid,          Reason::kInvalid},
      {12, Reason::kInvalid,          Reason::kInvalid},
      {13, Reason::kInvalid,          Reason::kInvalid},
      {80, Reason::kAlreadyExists,    Reason::kAlreadyExists},
      { 8, Reason::kNoMemory,         Reason::kNoMemory},
      { 0, Reason::kOther,            Reason::kOther},
      { 6, Reason::kOther,            Reason::kOther},  // invalid handle
      {21, Reason::kOther,            Reason::kOther},  // drive not ready
      {30, Reason::kOther,            Reason::kOther},  // read fault
  };
  // clang-format on
  for (const Row& row : rows) {
    EXPECT_EQ(dosReason(row.code, dos2), row.beforeVersion3) << row.code;
    EXPECT_EQ(dosReason(row.code, dos3), row.fromVersion3) << row.code;
  }
}

TEST(DosErrors, OnlyCode5RefusesAWriteForAccess) {
  const DosVersion dos5 = dosVersion(5, 0);
  EXPECT_EQ(dosWriteReason(5, dos5), Reason::kAccessDenied);
  for (std::uint16_t code : {16, 32, 33}) {
    EXPECT_EQ(dosWriteReason(code, dos5), Reason::kOther) << code;
  }
  EXPECT_EQ(dosWriteReason(6, dos5), Reason::kOther);
}

// Windows' codes 1 to 89 are DOS's as a DOS with file sharing reads them,
// but for the few that Windows reports on its own; past 89, only its own
// mean anything.
TEST(WindowsErrors, DosCodesAndWindowsOwn) {
  const struct {
    std::uint32_t code;
    Reason reason;
  } own[] = {
      {19, Reason::kAccessDenied},    // write-protected
      {14, Reason::kNoMemory},        // out of memory
      {39, Reason::kNoSpace},         // disk full (a handle's)
      {112, Reason::kNoSpace},        // disk full
      {223, Reason::kNoSpace},        // file too large
      {183, Reason::kAlreadyExists},  // already exists
  };
  for (const auto& row : own) {
    EXPECT_EQ(windowsReason(row.code), row.reason) << row.code;
  }
  for (std::uint16_t code = 0; code <= 89; ++code) {
    bool isOwn = false;
    for (const auto& row : own) isOwn = isOwn || row.code == code;
    if (isOwn) continue;
    EXPECT_EQ(windowsReason(code), dosReason(code, dosVersion(3, 0))) << code;
  }
  for (std::uint32_t code : {90u, 0x10002u, 0x10005u, 0xFFFFFFFFu}) {
    EXPECT_EQ(windowsReason(code), Reason::kOther) << code;
  }
}

TEST(WindowsErrors, OnlyCode5RefusesAWriteForAccess) {
  EXPECT_EQ(windowsWriteReason(5), Reason::kAccessDenied);
  for (std::uint32_t code : {16u, 19u, 32u, 33u}) {
    EXPECT_EQ(windowsWriteReason(code), Reason::kOther) << code;
  }
  EXPECT_EQ(windowsWriteReason(112), Reason::kNoSpace);
}

TEST(DosErrors, AHandleOf20OrMoreIsNone) {
  EXPECT_TRUE(dosHandleUsable(5));
  EXPECT_TRUE(dosHandleUsable(19));
  EXPECT_FALSE(dosHandleUsable(20));
  EXPECT_FALSE(dosHandleUsable(254));
}

// Too many open files while the program has a handle free is no shortage
// of handles but a directory with no room for the name: another refusal.
TEST(DosErrors, TooManyOpenFilesWithAHandleFreeIsAFullDirectory) {
  const DosVersion dos5 = dosVersion(5, 0);
  EXPECT_EQ(dosOpenReason(4, dos5, false), Reason::kTooManyOpenFiles);
  EXPECT_EQ(dosOpenReason(4, dos5, true), Reason::kOther);
  EXPECT_EQ(dosOpenReason(4, dosVersion(2, 11), true), Reason::kOther);
  for (const std::uint16_t error : {2, 3, 5, 32, 80}) {
    EXPECT_EQ(dosOpenReason(error, dos5, true), dosReason(error, dos5))
        << error;
  }
}

}  // namespace
}  // namespace quendix
