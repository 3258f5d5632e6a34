// Writes SpitFire user files (315-byte records) to try QUENDIX on and to
// measure it with. `make_sfusers FILE` writes the dozen fictional users of
// examples/SFUSERS.DAT; `make_sfusers FILE N [SEED]` writes N made-up users,
// every one with a name of its own and levels, dates and numbers varied
// from the seed, so that a large file looks like a board's.

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "examples/sf_user_builder.h"

namespace {

using quendix::examples::encodeSfUser;
using quendix::examples::SfUser;

constexpr const char* kUsage =
    "Usage: make_sfusers FILE [N [SEED]]\n"
    "Writes a SpitFire user file of 315-byte records, for trying and\n"
    "measuring QUENDIX. FILE is replaced if it exists.\n"
    "  make_sfusers FILE          the dozen users of examples/SFUSERS.DAT\n"
    "  make_sfusers FILE N        N made-up users, each with a name of its\n"
    "                             own, levels and dates varied from seed 1\n"
    "  make_sfusers FILE N SEED   the same from another seed\n"
    "  make_sfusers --help        this text\n";

// The example file: the same twelve users every time.
const std::array<SfUser, 12> kExampleUsers = {{
    {"SYSOP", "Board Room", "555-0100", "Main Street", 255, 1, 2, 3, 400, 12,
     0x04, 1, 1},
    {"JOHN SMITH", "Springfield", "555-0134", "Oak Avenue", 15, 7, 0, 9, 20, 3,
     0x00, 0, 0},
    {"MARY O'NEIL", "Dublin", "555-0177", "Harbour Road", 50, 0, 3, 0, 1024, 64,
     0x04, 2, 0},
    {"LEE CHEN", "Vancouver", "555-0142", "Pine Lane", 99, 2, 0, 1, 5, 5, 0x00,
     0, 1},
    {"ANNA-LISA BERG", "Uppsala", "555-0119", "Kungsgatan", 100, 0, 0, 0, 0, 0,
     0x04, 3, 1},
    {"NEW USER", "", "", "", 0, 0, 0, 0, 0, 0, 0x00, 0, 0},
    {"BOB", "Austin", "555-0101", "", 5, 0, 0, 0, 1, 1, 0xFB, 0, 0},
    {"CO-SYSOP KAREN WEBB", "Leeds", "555-0165", "Station Rd", 90, 4, 4, 4,
     4194303, 4194304, 0x04, 9, 1},
    // Security level -1: a negative level converts to full privilege 255,
    // just as every level from 100 up does. Not a locked-out user.
    {"LEVEL MINUS ONE", "Edge Case", "555-0009", "", -1, 0, 0, 0, 0, 0, 0x00, 0,
     0},
    {"PAT DOE", "Portland", "555-0188", "Elm Court", 30, 0, 1, 0, 77, 8, 0x00,
     0, 0},
    {"ALEXANDRA KONSTANTINOPOULOS", "Thessaloniki", "555-0123", "Egnatia", 70,
     1, 1, 1, 300, 300, 0x04, 0, 0},
    {"ED", "Reno", "555-0155", "", 10, 0, 0, 0, 0xFFFFFFFF, 2, 0x00, 0, 1},
}};

constexpr std::array<std::string_view, 32> kFirstNames = {
    "JOHN",  "MARY",   "LEE",    "ANNA", "BOB",   "KAREN", "PAT",   "ED",
    "SUSAN", "DAVID",  "LINDA",  "MIKE", "NANCY", "PAUL",  "JUDY",  "MARK",
    "CAROL", "STEVE",  "DONNA",  "GARY", "RUTH",  "FRANK", "HELEN", "RAY",
    "JOAN",  "WALTER", "MARTHA", "CARL", "ALICE", "ROY",   "IRENE", "SAM"};
constexpr std::array<std::string_view, 32> kLastNames = {
    "SMITH",  "JONES",  "BROWN",  "CHEN",    "BERG",   "WEBB",   "DOE",
    "O'NEIL", "MILLER", "DAVIS",  "GARCIA",  "WILSON", "MOORE",  "TAYLOR",
    "WHITE",  "HARRIS", "MARTIN", "CLARK",   "LEWIS",  "WALKER", "HALL",
    "ALLEN",  "YOUNG",  "KING",   "WRIGHT",  "SCOTT",  "GREEN",  "BAKER",
    "ADAMS",  "NELSON", "HILL",   "CAMPBELL"};
constexpr std::array<std::string_view, 16> kCities = {
    "Springfield", "Dublin",   "Vancouver", "Uppsala",     "Austin", "Leeds",
    "Portland",    "Reno",     "Boston",    "Tulsa",       "Dayton", "Fresno",
    "Omaha",       "Syracuse", "Boise",     "Thessaloniki"};
constexpr std::array<std::string_view, 12> kStreets = {
    "Main Street", "Oak Avenue", "Pine Lane", "Elm Court",
    "Station Rd",  "Mill Road",  "High St",   "Lake Drive",
    "Church Lane", "Park Ave",   "Bridge St", "Harbour Road"};
// Security levels as a board hands them out: mostly ordinary callers, a few
// new users, co-sysops and sysops, now and then a negative level.
constexpr std::array<std::int16_t, 32> kLevels = {
    10, 10, 10, 10, 10, 10, 10, 10, 15, 15, 20, 20, 20, 20,  30,  30,
    30, 0,  0,  0,  5,  5,  50, 50, 50, 70, 70, 90, 99, 100, 255, -1};

// splitmix64: small, fast and the same on every machine.
std::uint64_t mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

// Made-up user number n (from 0) of a file made from seed. Each round of
// 1024 users takes every pair of a first and a last name once, in an order
// that the seed shuffles (steps that each map 0-1023 onto itself), and
// from the second round on a name carries the round's number, so no two
// users share one.
SfUser madeUpUser(std::uint64_t n, std::uint64_t seed) {
  static_assert(kFirstNames.size() * kLastNames.size() == 1024);
  const std::uint64_t round = n / 1024;
  std::uint64_t pair = n % 1024;
  pair = (pair * (mix(seed) | 1) + mix(seed + 1)) % 1024;
  pair ^= pair >> 5;
  pair = pair * (mix(seed + 2) | 1) % 1024;
  pair ^= pair >> 5;

  const std::uint64_t r = mix(seed ^ mix(n + 2));
  auto pick = [r](int shift, std::uint64_t size) {
    return static_cast<std::size_t>((r >> shift) % size);
  };
  SfUser user;
  // Written with snprintf: gcc 12 warns falsely about the same done with
  // std::string's operator+ (its -Wrestrict, in an optimised build).
  std::array<char, 40> text{};
  const std::string_view first = kFirstNames[pair % kFirstNames.size()];
  const std::string_view last = kLastNames[pair / kFirstNames.size()];
  std::snprintf(text.data(), text.size(), "%.*s %.*s",
                static_cast<int>(first.size()), first.data(),
                static_cast<int>(last.size()), last.data());
  user.name = text.data();
  if (round > 0) {
    std::snprintf(text.data(), text.size(), " %llu",
                  static_cast<unsigned long long>(round + 1));
    user.name += text.data();
  }
  user.text31 = kCities[pick(0, kCities.size())];
  std::snprintf(text.data(), text.size(), "555-%04zu", pick(4, 10000));
  user.text62 = text.data();
  user.text92 = pick(20, 4) == 0 ? "" : kStreets[pick(22, kStreets.size())];
  user.securityLevel = kLevels[pick(26, kLevels.size())];
  // A date as DOS packs it, between 1988 and 1995, and two counts.
  const std::uint64_t year = 8 + pick(30, 8), month = 1 + pick(33, 12),
                      day = 1 + pick(37, 28);
  user.word116 = static_cast<std::uint16_t>(day | month << 5 | year << 9);
  user.word120 = static_cast<std::uint16_t>(pick(42, 500));
  user.word132 = static_cast<std::uint16_t>(pick(46, 2000));
  // Amounts that now and then pass 4,194,304 and wrap when scaled.
  user.dword124 = static_cast<std::uint32_t>(mix(r) % 5000000);
  user.dword128 = static_cast<std::uint32_t>(mix(r + 1) % 5000);
  user.flags142 = static_cast<std::uint8_t>(pick(50, 256));
  user.byte270 = static_cast<std::uint8_t>(pick(54, 10));
  user.byte274 = static_cast<std::uint8_t>(pick(58, 2));
  return user;
}

// A whole number of at most 18 digits, or -1.
long long numberOf(const char* text) {
  const std::size_t length = std::strlen(text);
  if (length == 0 || length > 18) return -1;
  long long value = 0;
  for (std::size_t i = 0; i < length; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 ||
                   std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // No file, an option taken for one, a count or seed that is no number:
  // the usage, and no file made.
  const long long count = argc > 2 ? numberOf(argv[2]) : 0;
  const long long seed = argc > 3 ? numberOf(argv[3]) : 1;
  if (argc < 2 || argc > 4 || argv[1][0] == '-' || count < 0 || seed < 0) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  const char* path = argv[1];
  std::FILE* out = std::fopen(path, "wb");
  if (out == nullptr) {
    std::perror(path);
    return 1;
  }
  if (argc == 2) {
    for (const SfUser& user : kExampleUsers) {
      const std::string record = encodeSfUser(user);
      std::fwrite(record.data(), 1, record.size(), out);
    }
  } else {
    for (long long n = 0; n < count; ++n) {
      const std::string record = encodeSfUser(madeUpUser(
          static_cast<std::uint64_t>(n), static_cast<std::uint64_t>(seed)));
      std::fwrite(record.data(), 1, record.size(), out);
    }
  }
  const bool written = std::ferror(out) == 0;
  return std::fclose(out) == 0 && written ? 0 : 1;
}
