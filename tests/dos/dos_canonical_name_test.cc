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
      // The letters of code page 437 as their plain capitals; other
      // bytes stay as typed.
      {"\x81" "ber\xE1",     'C', "",         "C:\\UBER\xE1"},
      // Blanks are dropped, as some DOSes drop them.
      {"S \\USERLIST.BBS",  'C', "C05",      "C:\\C05\\S\\USERLIST.BBS"},
      {"A B\\ \\X . Y",     'C', "",         "C:\\AB\\X.Y"},
      {". \\X",              'C', "C05",      "C:\\C05\\X"},
      // A part of more dots climbs one level for each dot after the first.
      {"SUB\\...",          'C', "C05",      "C:\\"},
      {"A\\B\\....\\X",      'C', "C05",      "C:\\X"},
      {"...",               'C', "",         "C:\\"},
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

std::string identity(std::string_view canonical, DosCaseMap caseMap = nullptr) {
  char name[128];
  return std::string(name, dosIdentityName(canonical, caseMap, name));
}

// Each spelling of the first name that some DOS answers from 60h, or that
// the program builds, for a file that the DOS's open finds as the first.
TEST(DosIdentityName, EverySpellingThatADosOpensAlike) {
  struct Row {
    const char* name;
    const char* spellings[4];
  };
  // clang-format off
  const Row rows[] = {
      // A blank before a backslash, kept in the name that 60h answers.
      {"C:\\C05\\S\\USERLIST.BBS",
       {"C:\\C05\\S \\USERLIST.BBS", "C:\\C05\\S   \\USERLIST.BBS ",
        "c:\\c05\\s\\userlist.bbs", "C:\\C05\\ S\\USER LIST.B BS"}},
      // A trailing dot in a directory, an empty extension's dot.
      {"C:\\C05\\T\\A\\USERLIST.BBS",
       {"C:\\C05\\T.\\A\\USERLIST.BBS", "C:\\C05\\T\\A.\\USERLIST.BBS",
        "C:\\C05\\T. \\A .\\USERLIST.BBS.", "C:\\C05\\T\\A\\USERLISTXY.BBSX"}},
      // The letters of code page 437, folded as one DOS or another folds
      // them: 82h to E and to 90h, 84h to 8Eh, 94h to 99h, 81h to 9Ah, A4h
      // to A5h.
      {"C:\\SE\\E.E",
       {"C:\\S\x82\\\x88.\x89", "C:\\S\x90\\\x8A.e", "C:\\se\\\x82.\x90",
        "C:\\S\x82\\e.E"}},
      {"C:\\AOUN\\\x92",
       {"C:\\\x84\x94\x81\xA4\\\x91", "C:\\\x8E\x99\x9A\xA5\\\x92",
        "C:\\\xA0\xA2\xA3N\\\x91", "C:\\aoun\\\x92"}},
      {"C:\\", {"C:\\", "c:", "C:\\\\", "C:"}},
  };
  // clang-format on
  for (const Row& row : rows) {
    EXPECT_EQ(identity(row.name), row.name);
    for (const char* spelling : row.spellings) {
      EXPECT_EQ(identity(spelling), row.name) << spelling;
    }
  }
}

// Names that no DOS takes for one file stay apart.
TEST(DosIdentityName, OtherFilesStayApart) {
  for (const char* other :
       {"C:\\C05\\SIMPLEX\\USERLIST.BAS", "C:\\C05\\SIMPLEY\\USERLIST.BBS",
        "D:\\C05\\SIMPLEX\\USERLIST.BBS", "C:\\C05\\SIMPLEX\\USERLIST.BBS\\X",
        "C:\\C05\\SIMPLEX\\USERLIST", "C:\\C05\\USERLIST.BBS",
        "C:\\C05\\SIMPLEX\\USERLIST.BB\xE1"}) {
    EXPECT_NE(identity(other), identity("C:\\C05\\SIMPLEX\\USERLIST.BBS"))
        << other;
  }
}

// Where the DOS gives a case map, its capitals count too: a byte that the
// map folds into another gives the other's name.
std::uint8_t codePage850Map(std::uint8_t c) {
  return c == 0xD0 ? 0xD1 : c == 0xA0 ? 0xB5 : c;
}

TEST(DosIdentityName, TheDosCaseMapFoldsToo) {
  EXPECT_EQ(identity("C:\\X\xD0", codePage850Map),
            identity("C:\\X\xD1", codePage850Map));
  EXPECT_NE(identity("C:\\X\xD0"), identity("C:\\X\xD1"));
  // The fixed letters after the map's capital: 82h still folds to E.
  EXPECT_EQ(identity("C:\\\x82", codePage850Map), "C:\\E");
  EXPECT_EQ(dosNameCapital('\xA0', codePage850Map), '\xB5');
  EXPECT_EQ(dosNameCapital('\xA0', nullptr), 'A');
  EXPECT_EQ(dosNameCapital('z', codePage850Map), 'Z');
}

TEST(DosIdentityName, ANameThatDoesNotFitIsNone) {
  char name[6];
  EXPECT_EQ(dosIdentityName("C:\\ABC", nullptr, name), 6u);
  EXPECT_EQ(dosIdentityName("C:\\ABCD", nullptr, name), 0u);
}

TEST(DosCanonicalName, TheDriveThatAPathNames) {
  EXPECT_EQ(dosDriveOfPath("a:\\X", 'C'), 'A');
  EXPECT_EQ(dosDriveOfPath("D:X", 'C'), 'D');
  EXPECT_EQ(dosDriveOfPath("X", 'C'), 'C');
  EXPECT_EQ(dosDriveOfPath("\\X", 'c'), 'C');
  EXPECT_EQ(dosDriveOfPath("1:X", 'C'), 'C');
}

// A source answer that some DOS's open would cut short, and open the file
// named by what comes before the cut, is taken for no file.
TEST(DosTakesWholeName, ABlankOrAControlByteBeforeTheEnd) {
  struct Row {
    std::string path;
    bool whole;
  };
  // clang-format off
  const Row rows[] = {
      {"SUB\\SFUSERS.DAT",             true},
      {"SUB\\SFUSERS.DAT   ",          true},   // blanks at the end pad it
      {"C:\\SF\\SFUSERS.DAT",          true},
      {"SUB\\\x9A" "BER.DAT",          true},   // a letter of the code page
      {"SUB\\SFUSERS.DAT OLD",         false},
      {"SUB\\SFUSERS.DAT\tOLD",        false},
      {"SUB\\SFUSERS.DAT\t",           false},
      {"SUB\\SFUSERS.DAT\x01",         false},
      {"SUB\\SFUSERS.DAT\x7F",         false},
      {"SUB\\SFUSERS.DAT\x1A" "MORE",  false},
      {"SUB\\SFUSERS.DAT\x1A",         false},
      {"SUB \\SFUSERS.DAT",            false},
      {" SUB\\SFUSERS.DAT",            false},
      {std::string("SUB\\SF\0USERS.DAT", 16), false},
  };
  // clang-format on
  for (const Row& row : rows) {
    EXPECT_EQ(dosTakesWholeName(row.path), row.whole) << row.path;
  }
}

}  // namespace
}  // namespace quendix
