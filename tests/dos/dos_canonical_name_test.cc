// The canonical name that the DOS build makes where DOS cannot be asked for
// one: every spelling of one file must give the same name.

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/dos_canonical_name.h"

namespace quendix {
namespace {

std::string canonical(std::string_view path, char currentDrive,
                      std::string_view currentDirectory) {
  char name[128];
  const std::size_t size = dosCanonicalName(
      path, dosDriveOfPath(path, currentDrive), currentDirectory, name);
  return std::string(name, size);
}

TEST(DosCanonicalName, EverySpellingOfOneFile) {
  const std::string target = "C:\\C05\\SIMPLEX\\USERLIST.BBS";
  for (const char* path : {
           "SIMPLEX\\USERLIST.BBS",
           ".\\SIMPLEX\\USERLIST.BBS",
           "SIMPLEX\\..\\SIMPLEX\\USERLIST.BBS",
           "SIMPLEX\\USERLISTXY.BBS",
           "SIMPLEX\\USERLIST.BBSX",
           "C:\\C05\\SIMPLEX\\USERLIST.BBS",
           "c:\\c05\\simplex\\userlist.bbs",
           "C:SIMPLEX\\USERLIST.BBS",
           "SIMPLEX/USERLIST.BBS",
           "SIMPLEX\\\\USERLIST.BBS",
           "\\C05\\.\\SIMPLEX\\USERLIST.BBS",
           "..\\..\\C05\\SIMPLEX\\USERLIST.BBS",
       }) {
    EXPECT_EQ(canonical(path, 'C', "C05"), target) << path;
  }
}

TEST(DosCanonicalName, Corners) {
  struct Row {
    const char* path;
    char currentDrive;
    const char* currentDirectory;  // of the drive the path names
    const char* name;
  };
  // clang-format off
  const Row rows[] = {
      // A drive with no '\' after it starts at its current directory.
      {"C:NAME",            'A', "C05\\SUB", "C:\\C05\\SUB\\NAME"},
      {"d:name.dat",        'C', "",         "D:\\NAME.DAT"},
      {"NAME.",             'C', "C05",      "C:\\C05\\NAME"},
      {"NAME.DAT.",         'C', "",         "C:\\NAME.DAT"},
      {"..\\..\\..\\NAME",  'C', "C05",      "C:\\NAME"},
      {"\\..\\NAME",        'C', "C05",      "C:\\NAME"},
      {"SUB\\..",           'C', "C05",      "C:\\C05"},
      {"..",                'C', "C05",      "C:\\"},
      {"C:",                'C', "C05",      "C:\\C05"},
      {"C:\\",              'C', "C05",      "C:\\"},
      {"\\\\DIR\\\\NAME\\", 'C', "",         "C:\\DIR\\NAME"},
      {"LONGNAMEXY",        'C', "",         "C:\\LONGNAME"},
      {".BBS",              'C', "",         "C:\\.BBS"},
      // Only ASCII letters become capitals; other bytes stay as typed.
      {"\x81" "ber",        'C', "",         "C:\\\x81" "BER"},
      {"SUB\\...",          'C', "",         ""},
  };
  // clang-format on
  for (const Row& row : rows) {
    EXPECT_EQ(canonical(row.path, row.currentDrive, row.currentDirectory),
              row.name)
        << row.path;
  }
}

TEST(DosCanonicalName, ANameThatDoesNotFitIsNone) {
  char name[8];
  EXPECT_EQ(dosCanonicalName("ABC", 'C', "", name), 6u);  // C:\ABC
  EXPECT_EQ(dosCanonicalName("ABCDE", 'C', "", name), 8u);
  EXPECT_EQ(dosCanonicalName("ABCDEF", 'C', "", name), 0u);
  EXPECT_EQ(dosCanonicalName("ABCDEFGH\\..\\X", 'C', "", name), 0u);
}

TEST(DosCanonicalName, TheDriveThatAPathNames) {
  EXPECT_EQ(dosDriveOfPath("a:\\X", 'C'), 'A');
  EXPECT_EQ(dosDriveOfPath("D:X", 'C'), 'D');
  EXPECT_EQ(dosDriveOfPath("X", 'C'), 'C');
  EXPECT_EQ(dosDriveOfPath("\\X", 'c'), 'C');
  EXPECT_EQ(dosDriveOfPath("1:X", 'C'), 'C');
}

}  // namespace
}  // namespace quendix
