// Writes the example SpitFire user file: a dozen fictional users with
// varied names, security levels and flags. Usage: make_sfusers [FILE [N]]
// (default SFUSERS.DAT). With N, writes N records, the dozen over and over,
// for measuring large runs.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "examples/sf_user_builder.h"

int main(int argc, char** argv) {
  using quendix::examples::encodeSfUser;
  using quendix::examples::SfUser;

  const SfUser users[] = {
      {"SYSOP", "Board Room", "555-0100", "Main Street", 255, 1, 2, 3, 400, 12,
       0x04, 1, 1},
      {"JOHN SMITH", "Springfield", "555-0134", "Oak Avenue", 15, 7, 0, 9, 20,
       3, 0x00, 0, 0},
      {"MARY O'NEIL", "Dublin", "555-0177", "Harbour Road", 50, 0, 3, 0, 1024,
       64, 0x04, 2, 0},
      {"LEE CHEN", "Vancouver", "555-0142", "Pine Lane", 99, 2, 0, 1, 5, 5,
       0x00, 0, 1},
      {"ANNA-LISA BERG", "Uppsala", "555-0119", "Kungsgatan", 100, 0, 0, 0, 0,
       0, 0x04, 3, 1},
      {"NEW USER", "", "", "", 0, 0, 0, 0, 0, 0, 0x00, 0, 0},
      {"BOB", "Austin", "555-0101", "", 5, 0, 0, 0, 1, 1, 0xFB, 0, 0},
      {"CO-SYSOP KAREN WEBB", "Leeds", "555-0165", "Station Rd", 90, 4, 4, 4,
       4194303, 4194304, 0x04, 9, 1},
      // Security level -1: a negative level converts to full privilege 255,
      // just as every level from 100 up does. Not a locked-out user.
      {"LEVEL MINUS ONE", "Edge Case", "555-0009", "", -1, 0, 0, 0, 0, 0, 0x00,
       0, 0},
      {"PAT DOE", "Portland", "555-0188", "Elm Court", 30, 0, 1, 0, 77, 8, 0x00,
       0, 0},
      {"ALEXANDRA KONSTANTINOPOULOS", "Thessaloniki", "555-0123", "Egnatia", 70,
       1, 1, 1, 300, 300, 0x04, 0, 0},
      {"ED", "Reno", "555-0155", "", 10, 0, 0, 0, 0xFFFFFFFF, 2, 0x00, 0, 1},
  };

  const char* path = argc > 1 ? argv[1] : "SFUSERS.DAT";
  std::FILE* out = std::fopen(path, "wb");
  if (out == nullptr) {
    std::perror(path);
    return 1;
  }
  constexpr long kUsers = sizeof users / sizeof users[0];
  const long count = argc > 2 ? std::atol(argv[2]) : kUsers;
  std::string records;
  for (const SfUser& user : users) records += encodeSfUser(user);
  for (long n = 0; n < count; ++n) {
    std::fwrite(records.data() + (n % kUsers) * 315, 1, 315, out);
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
