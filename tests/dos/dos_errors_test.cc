// DOS's error codes as the reasons that the reports show.

#include <gtest/gtest.h>

#include "platform/dos_errors.h"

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
      {32, Reason::kOther,            Reason::kAccessDenied},
      {33, Reason::kOther,            Reason::kAccessDenied},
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

TEST(DosErrors, AHandleOf20OrMoreIsNone) {
  EXPECT_TRUE(dosHandleUsable(5));
  EXPECT_TRUE(dosHandleUsable(19));
  EXPECT_FALSE(dosHandleUsable(20));
  EXPECT_FALSE(dosHandleUsable(254));
}

}  // namespace
}  // namespace quendix
