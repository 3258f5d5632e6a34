/*
 * Converts 315-byte source records into 152-byte target records and compares the results with
 * bytes worked out by hand or from the layouts. The helpers build a source, set or read
 * little-endian numbers at fixed offsets, and convert with one fixed date so that results can be
 * repeated. The first cases take one field or rule at a time, mostly over a patterned source. The
 * later ones compare whole records with expectedSimplexRecord, also when the target buffer held
 * other bytes before.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "examples/sf_user_builder.h"
#include "records/convert.h"
#include "records/sf_user_record.h"
#include "records/simplex_user_record.h"
#include "support/expected_record.h"
#include "support/filler.h"

namespace quendix {
namespace {

using examples::encodeSfUser;
using examples::SfUser;
using testing::blanks;
using testing::nuls;

// Every byte distinct from NUL and blank, so a copied byte shows where it
// came from.
SfUserRecord patternedRecord() {
  SfUserRecord r;
  for (std::size_t i = 0; i < SfUserRecord::kSize; ++i) {
    // The values run from 0x80 to 0xFE and start over every 127 bytes, so none is 0xFF either. As
    // count bytes they are all 128 or more, so each text fills its target field.
    r.bytes()[i] = static_cast<std::uint8_t>(0x80 | (i % 0x7F));
  }
  return r;
}

// The same bytes as a string, for the cases that build their sources as strings and change single
// bytes.
std::string bytesOfPattern() {
  const SfUserRecord r = patternedRecord();
  return {r.bytes().begin(), r.bytes().end()};
}

// Stores the low bytes of v at offset, lowest first. Nothing checks the range, so offset + bytes
// must not exceed the 315 bytes of the record.
void put(SfUserRecord& r, std::size_t offset, std::uint32_t v, int bytes) {
  const std::string b = examples::littleEndian(v, bytes);
  std::copy(b.begin(), b.end(), r.bytes().begin() + offset);
}
void put16(SfUserRecord& r, std::size_t offset, std::uint16_t v) {
  put(r, offset, v, 2);
}
void put32(SfUserRecord& r, std::size_t offset, std::uint32_t v) {
  put(r, offset, v, 4);
}

// The shift binds tighter than the |, so only the second byte is moved up: 0x75 followed by 0x16
// gives 0x1675.
std::uint16_t get16(const SimplexUserRecord& r, std::size_t offset) {
  return static_cast<std::uint16_t>(r.bytes()[offset] | r.bytes()[offset + 1]
                                                            << 8);
}

// Starts at the highest byte and moves the value up by 8 bits before each lower one, so the bytes
// 00 04 00 00 give 0x400, which is 1024.
std::uint32_t get32(const SimplexUserRecord& r, std::size_t offset) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | r.bytes()[offset + i];
  return v;
}

// The date is always 21 March 1991, which packs to 0x1675, the value that the whole-record cases
// expect.
SimplexUserRecord convert(const SfUserRecord& r) {
  return convertUserRecord(r, {.day = 21, .month = 3, .yearSince1980 = 11});
}

// The source record of the text cases, written out as the layout has it:
// each text's count byte, then its character positions. No byte is a NUL
// or a blank, and each text runs in an order of its own, so that copied
// bytes show where they came from. The case sets the count under test.
const std::string kNameChars = "abcdefghijklmnopqrstuvwxyz1234";    // 1-30
// 30 characters, in upper case and forward, so that bytes taken from here cannot be mistaken for
// the name's.
const std::string kText31Chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ5678";  // 32-61
// 29 characters, one fewer than the two texts before it.
const std::string kText62Chars = "zyxwvutsrqponmlkjihgfedcba987";   // 63-91
// 21 characters, which end at offset 113, right before the level at 114.
const std::string kText92Chars = "ZYXWVUTSRQPONMLKJIHGF";           // 93-113

SfUserRecord textSource(std::size_t countOffset, std::uint8_t count) {
  // The marks !, #, $ and % stand where the count bytes are, at 0, 31, 62 and 92, and the whole
  // comes to 114 bytes. A mark that turns up in a target field shows that the copy ran into the
  // next text.
  const std::string texts = "!" + kNameChars + "#" + kText31Chars + "$" +
                            kText62Chars + "%" + kText92Chars;
  SfUserRecord r;
  // Everything behind the texts is '~', which none of the texts contains.
  std::fill(r.bytes().begin(), r.bytes().end(), '~');
  std::copy(texts.begin(), texts.end(), r.bytes().begin());
  // Set last, over the mark at that place. The other three texts keep their marks as counts, which
  // does no harm because a case looks at one field only.
  r.bytes()[countOffset] = count;
  return r;
}

// A target text field and the source text it is copied from.
struct TextField {
  const char* name;
  // The characters start at the byte after this one.
  std::size_t sourceCount;  // offset of the source text's count byte
  std::size_t targetOffset;
  std::size_t width;
};

// The one field wide enough to show the whole padding: after the counted characters come up to 32
// NULs, then blanks to the end. A count of 8 gives 8 + 32 + 1 = 41; from 9 on the NULs reach the
// end and no blank is left.
constexpr TextField kUserName{"userName", 0, 0, 41};
// The source has its texts in another order: this field comes from offset 62, the next from 31.
// The four target fields adjoin, since 41 + 16 = 57, 57 + 31 = 88 and 88 + 15 = 103, so a copy one
// byte too wide would damage its neighbour.
constexpr TextField kText41{"text41", 62, 41, 16};
constexpr TextField kText57{"text57", 31, 57, 31};
constexpr TextField kText88{"text88", 92, 88, 15};

struct TextCase {
  TextField field;
  std::uint8_t count;
  std::string expected;  // the whole target field
};

// Short, stable names for the cases: the field and the count.
std::string caseName(const TextCase& c) {
  // Gives names such as text41_count9. GoogleTest takes only letters, digits and underscores here,
  // and std::to_string prints the count as a number, not as a character.
  return std::string(c.field.name) + "_count" + std::to_string(c.count);
}

// GoogleTest finds this by its name and argument type and uses it in messages in place of a dump
// of the bytes.
void PrintTo(const TextCase& c, std::ostream* out) { *out << caseName(c); }

class TextCopy : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextCopy, FillsExactlyTheFieldAsTheRulesSay) {
  const TextCase& c = GetParam();
  const TextField& f = c.field;
  const SfUserRecord source = textSource(f.sourceCount, c.count);
  // Guards the table itself: an expected text of the wrong length would otherwise look like a
  // fault of the conversion.
  ASSERT_EQ(c.expected.size(), f.width);
  const std::vector<std::uint8_t> expected(c.expected.begin(),
                                           c.expected.end());

  const SimplexUserRecord target = convert(source);
  const auto field = target.bytes().subspan(f.targetOffset, f.width);
  EXPECT_EQ(std::vector<std::uint8_t>(field.begin(), field.end()), expected);

  // Alone, the copy touches nothing outside its field.
  std::vector<std::uint8_t> buffer(f.width + 2, 0xEE);
  // The span leaves out the first and the last byte of the buffer, and those must still hold 0xEE
  // afterwards.
  copyLengthPrefixedText(source, f.sourceCount,
                         std::span(buffer).subspan(1, f.width));
  EXPECT_EQ(buffer.front(), 0xEE);
  EXPECT_EQ(buffer.back(), 0xEE);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), buffer.begin() + 1));
}

// A count past the text's own positions takes the bytes after them: the
// next text's count byte ("#" after the name, "$" after text 31) and its
// characters.
INSTANTIATE_TEST_SUITE_P(
    AllFourFields, TextCopy,
    ::testing::Values(TextCase{kUserName, 0, nuls(32) + blanks(9)},
                      TextCase{kUserName, 8, "abcdefgh" + nuls(32) + blanks(1)},
                      TextCase{kUserName, 9, "abcdefghi" + nuls(32)},
                      TextCase{kUserName, 35, kNameChars + "#ABCD" + nuls(6)},
                      TextCase{kUserName, 40,
                               kNameChars + "#ABCDEFGHI" + nuls(1)},
                      TextCase{kUserName, 41, kNameChars + "#ABCDEFGHIJ"},
                      TextCase{kUserName, 42, kNameChars + "#ABCDEFGHIJ"},
                      TextCase{kUserName, 127, kNameChars + "#ABCDEFGHIJ"},
                      TextCase{kUserName, 200, kNameChars + "#ABCDEFGHIJ"},
                      TextCase{kText41, 0, nuls(16)},
                      TextCase{kText41, 8, "zyxwvuts" + nuls(8)},
                      TextCase{kText41, 9, "zyxwvutsr" + nuls(7)},
                      TextCase{kText41, 15, "zyxwvutsrqponml" + nuls(1)},
                      TextCase{kText41, 16, "zyxwvutsrqponmlk"},
                      TextCase{kText41, 17, "zyxwvutsrqponmlk"},
                      TextCase{kText41, 127, "zyxwvutsrqponmlk"},
                      TextCase{kText41, 200, "zyxwvutsrqponmlk"},
                      TextCase{kText57, 0, nuls(31)},
                      TextCase{kText57, 8, "ABCDEFGH" + nuls(23)},
                      TextCase{kText57, 9, "ABCDEFGHI" + nuls(22)},
                      TextCase{kText57, 30, kText31Chars + nuls(1)},
                      TextCase{kText57, 31, kText31Chars + "$"},
                      TextCase{kText57, 32, kText31Chars + "$"},
                      TextCase{kText57, 127, kText31Chars + "$"},
                      TextCase{kText57, 255, kText31Chars + "$"},
                      TextCase{kText88, 0, nuls(15)},
                      TextCase{kText88, 8, "ZYXWVUTS" + nuls(7)},
                      TextCase{kText88, 9, "ZYXWVUTSR" + nuls(6)},
                      TextCase{kText88, 14, "ZYXWVUTSRQPONM" + nuls(1)},
                      TextCase{kText88, 15, "ZYXWVUTSRQPONML"},
                      TextCase{kText88, 16, "ZYXWVUTSRQPONML"},
                      TextCase{kText88, 127, "ZYXWVUTSRQPONML"},
                      TextCase{kText88, 128, "ZYXWVUTSRQPONML"}),
    [](const ::testing::TestParamInfo<TextCase>& info) {
      // The names must differ within the suite, so a field may have each count only once in the
      // list above.
      return caseName(info.param);
    });

// Levels 10 to 99 go down to the nearest ten and 1 to 9 all give 1. Below 0 and from 100 up the
// result is 255, so the table has both ends of each step.
TEST(Privilege, EveryBoundaryOfTheTable) {
  struct {
    std::int16_t level;
    std::uint8_t privilege;
  } cases[] = {{-32768, 255}, {-1, 255}, {0, 0},   {1, 1},     {9, 1},
               {10, 10},      {19, 10},  {20, 20}, {29, 20},   {30, 30},
               {39, 30},      {40, 40},  {49, 40}, {50, 50},   {59, 50},
               {60, 60},      {69, 60},  {70, 70}, {79, 70},   {80, 80},
               {89, 80},      {90, 90},  {99, 90}, {100, 255}, {32767, 255}};
  for (const auto& c : cases) {
    EXPECT_EQ(privilegeForLevel(c.level), c.privilege) << c.level;

    SfUserRecord source = patternedRecord();
    // The cast keeps the bits of a negative level: -1 is stored as 0xFFFF.
    put16(source, 114, static_cast<std::uint16_t>(c.level));
    const SimplexUserRecord target = convert(source);
    EXPECT_EQ(target.bytes()[118], c.privilege) << c.level;
    // The two bytes after the privilege go with it: both are 0xFF at 255 and both 0 at any other
    // value.
    const std::uint8_t mark = c.privilege == 255 ? 0xFF : 0x00;
    EXPECT_EQ(target.bytes()[119], mark) << c.level;
    EXPECT_EQ(target.bytes()[120], mark) << c.level;
  }
}

// The low byte comes first and the pair is signed: FF FF is -1, not 65535, and 64 00 is 100.
TEST(Privilege, LevelBytesAreSigned) {
  SfUserRecord source;
  source.bytes()[114] = 0xFF;
  source.bytes()[115] = 0xFF;
  EXPECT_EQ(source.securityLevel(), -1);
  source.bytes()[114] = 0x64;
  source.bytes()[115] = 0x00;
  EXPECT_EQ(source.securityLevel(), 100);
}

// The day takes the low 5 bits, the month the next 4 and the year the 6 above: 11 * 512 + 3 * 32 +
// 21 = 5749, which is 0x1675. The year 2043 is 63, the largest that fits; 2044 is 64, which wraps
// to 0 and leaves 1 * 32 + 1 = 0x0021.
TEST(PackedDate, SixBitYearAtBothOffsets) {
  struct {
    BaseDate date;
    std::uint16_t packed;
  } cases[] = {{{.day = 21, .month = 3, .yearSince1980 = 1991 - 1980}, 0x1675},
               {{.day = 31, .month = 12, .yearSince1980 = 2043 - 1980}, 0x7F9F},
               {{.day = 1, .month = 1, .yearSince1980 = 2044 - 1980}, 0x0021}};
  for (const auto& c : cases) {
    EXPECT_EQ(packDate(c.date), c.packed);
    const SimplexUserRecord target =
        convertUserRecord(patternedRecord(), c.date);
    EXPECT_EQ(get16(target, 126), c.packed);
    EXPECT_EQ(get16(target, 128), c.packed);
  }
  const SimplexUserRecord march = convertUserRecord(
      patternedRecord(), {.day = 21, .month = 3, .yearSince1980 = 11});
  // The bytes by themselves, low one first, so the order does not rest on get16 being right.
  EXPECT_EQ(march.bytes()[126], 0x75);
  EXPECT_EQ(march.bytes()[127], 0x16);
}

// The product keeps its low 32 bits. 4,194,303 * 1024 is the last that fits, 0xFFFFFC00; one more
// gives 2 to the 32nd, which becomes 0.
TEST(ScaledValues, TimesTenTwentyFourModuloTwoToThe32) {
  struct {
    std::uint32_t source, scaled;
  } cases[] = {{1, 1024},
               {(1u << 22) - 1, 0xFFFFFC00u},
               {1u << 22, 0},
               {0xFFFFFFFFu, 0xFFFFFC00u}};
  for (const auto& c : cases) {
    SfUserRecord source = patternedRecord();
    put32(source, 124, c.source);
    put32(source, 128, c.source);
    const SimplexUserRecord target = convert(source);
    EXPECT_EQ(get32(target, 138), c.scaled) << c.source;
    EXPECT_EQ(get32(target, 144), c.scaled) << c.source;
  }
}

// Any nonzero value of byte 274 adds 5, and bit 0x04 of byte 142 adds 2. 0xFB has every bit except
// that one, so it shows that the others do not count.
TEST(Flags, BuiltFromBytes274And142) {
  struct {
    std::uint8_t byte274, byte142;
    std::uint16_t flags;
  } cases[] = {{0, 0xFB, 0},    {0, 0x04, 2},    {1, 0x00, 5},
               {0x80, 0xFB, 5}, {0xFF, 0x04, 7}, {1, 0xFF, 7}};
  for (const auto& c : cases) {
    SfUserRecord source = patternedRecord();
    source.bytes()[274] = c.byte274;
    source.bytes()[142] = c.byte142;
    EXPECT_EQ(get16(convert(source), 124), c.flags);
  }
}

TEST(Conversion, CopiesAndZeroFieldsWhateverTheSourceHolds) {
  SfUserRecord source;
  // With no zero byte in the source, a zero in the target cannot have been copied by chance.
  for (auto& b : source.bytes()) b = 0xFF;
  // The three 16-bit values go from 116 to 136, from 120 to 142 and from 132 to 132, and the byte
  // at 270 goes to 121. Each has its own value, so a mix-up shows.
  put16(source, 116, 0x1234);
  put16(source, 120, 0xABCD);
  put16(source, 132, 0x8001);
  source.bytes()[270] = 0x5A;

  const SimplexUserRecord target = convert(source);
  EXPECT_EQ(get16(target, 136), 0x1234);
  EXPECT_EQ(get16(target, 142), 0xABCD);
  EXPECT_EQ(get16(target, 132), 0x8001);
  EXPECT_EQ(target.bytes()[121], 0x5A);
  // These offsets are 0 for any source. The first, 103, comes right after the last text field, and
  // 151 is the end of the record.
  for (std::size_t i :
       {103, 104, 110, 117, 122, 123, 130, 131, 134, 135, 148, 149, 150, 151}) {
    EXPECT_EQ(target.bytes()[i], 0) << "offset " << i;
  }
}

TEST(Conversion, UnreadStretchesMakeNoDifference) {
  // The stretches that the conversion never reads: offset and width.
  const struct {
    // Behind the texts this leaves the bytes that are read: 114 to 117, 120, 121, 124 to 133, 142,
    // 270 and 274. A conversion that comes to read another byte needs its stretch changed here.
    std::size_t offset, width;
  } unread[] = {{118, 2}, {122, 2}, {134, 8}, {143, 127}, {271, 3}, {275, 40}};
  // The texts: the offset of the count byte, the character positions after.
  const struct {
    std::size_t countOffset, positions;
  } texts[] = {{0, 30}, {31, 30}, {62, 29}, {92, 21}};

  // Both counts are shorter than every text, so each text has positions left over that must not
  // matter.
  for (const std::uint8_t count : {0, 5}) {
    SfUserRecord a = patternedRecord();
    for (const auto& t : texts) a.bytes()[t.countOffset] = count;
    SfUserRecord b = a;
    for (const auto& f : unread) {
      for (std::size_t i = f.offset; i < f.offset + f.width; ++i) {
        // An exclusive or with a nonzero value changes the byte whatever it was, so b differs from
        // a in every unread place.
        b.bytes()[i] ^= 0x5A;
      }
    }
    // The character positions after the counted ones are not read either:
    // with a count of 0, none of them is.
    for (const auto& t : texts) {
      // Starts behind the counted characters: for the text at 62 with a count of 5 it changes 68
      // to 91.
      for (std::size_t i = t.countOffset + 1 + count;
           i <= t.countOffset + t.positions; ++i) {
        b.bytes()[i] ^= 0x5A;
      }
    }
    const SimplexUserRecord ta = convert(a);
    const SimplexUserRecord tb = convert(b);
    EXPECT_TRUE(
        std::equal(ta.bytes().begin(), ta.bytes().end(), tb.bytes().begin()))
        << "count " << int{count};
  }
}

// The string must not be longer than the record, as the copy does not check.
SfUserRecord recordOf(const std::string& bytes) {
  SfUserRecord r;
  std::copy(bytes.begin(), bytes.end(), r.bytes().begin());
  return r;
}

// Built from iterators, so NULs are kept and a comparison covers the whole record.
std::string bytesOf(const SimplexUserRecord& r) {
  return {r.bytes().begin(), r.bytes().end()};
}

// The run converts every record into the one target buffer it holds, so
// each conversion must set all 152 bytes whatever the buffer held: the
// record of the user before, or bytes that no conversion makes. Each case
// converts `after` into such a buffer and compares it whole with the
// record built from the layouts alone, byte by byte.
TEST(Conversion, IntoATargetThatHoldsAnotherRecord) {
  const BaseDate date{.day = 21, .month = 3, .yearSince1980 = 11};
  // The packed form of the date above, written out so that the expected record does not depend on
  // packDate.
  const std::uint16_t packed = 0x1675;
  // Every field set: texts, numbers and flags, at full privilege.
  const SfUser everything{"ALEXANDRA KONSTANTINOPOULOS",
                          "Thessaloniki and the country around it",
                          "555-0123 and 555-0124 evenings",
                          "Egnatia Odos 154 here",
                          -1,
                          0xFFFF,
                          0xFFFF,
                          0xFFFF,
                          0xFFFFFFFF,
                          0xFFFFFFFF,
                          0xFF,
                          0xFF,
                          0xFF};
  const SfUser nothing{"", "", "", "", 0};
  // In each pair the first user leaves bytes that the second must clear or replace. Level 255 sets
  // the privilege and the two bytes after it to 0xFF, for example, and level 15 needs 10 and two
  // zeros there.
  const struct {
    const char* what;
    SfUser before, after;
  } cases[] = {
      {"a sysop, then a user",
       {"SYSOP", "", "", "", 255},
       {"JOHN SMITH", "", "", "", 15}},
      {"a negative level, then level 0",
       {"LEVEL MINUS ONE", "", "", "", -1},
       {"NEW USER", "", "", "", 0}},
      {"flags, then none",
       {"FLAGGED", "", "", "", 10, 0, 0, 0, 0, 0, 0x04, 0, 1},
       {"PLAIN", "", "", "", 10, 0, 0, 0, 0, 0, 0xFB, 0, 0}},
      {"both flags, then the one of byte 142",
       {"FLAGGED", "", "", "", 10, 0, 0, 0, 0, 0, 0x04, 0, 1},
       {"HALF", "", "", "", 10, 0, 0, 0, 0, 0, 0x04, 0, 0}},
      {"a long name, then a short one",
       {"CO-SYSOP KAREN WEBB", "", "", "", 90},
       {"ED", "", "", "", 10}},
      {"long texts, then short ones",
       everything,
       {"BOB", "Austin", "555-0101", "Elm", 5}},
      {"every field set, then none", everything, nothing},
      {"numbers, then others",
       {"PAT DOE", "", "", "", 30, 7, 3, 9, 4194303, 4194304, 0, 5, 0},
       {"LEE CHEN", "", "", "", 99, 2, 1, 1, 5, 6, 0, 9, 1}},
  };
  for (const auto& c : cases) {
    const std::string after = encodeSfUser(c.after);
    const std::string expected = testing::expectedSimplexRecord(after, packed);

    SimplexUserRecord target =
        convertUserRecord(recordOf(encodeSfUser(c.before)), date);
    // This form writes into the buffer it is given, which still holds the first user's record.
    convertUserRecord(recordOf(after), date, target);
    EXPECT_EQ(bytesOf(target), expected) << c.what;

    // The same into a buffer of bytes no conversion writes.
    for (const std::uint8_t stale : {0x00, 0x20, 0xA5, 0xFF}) {
      // 0x00 and 0x20 are also the padding bytes, so a NUL or blank that was not written could go
      // unseen over one of them; the other values bring it out.
      target.fill({0, SimplexUserRecord::kSize}, stale);
      convertUserRecord(recordOf(after), date, target);
      // The plus turns the byte into an int, so the message shows a number and not a character.
      EXPECT_EQ(bytesOf(target), expected) << c.what << ", over " << +stale;
    }
  }
}

// Records of every kind, among them every extreme of the texts' counts,
// converted field by field as the layouts say.
TEST(Conversion, EveryFieldAsTheLayoutsSay) {
  const std::uint16_t packed = 0x1675;
  std::vector<std::string> sources = {
      std::string(315, '\0'), std::string(315, '\xFF'), bytesOfPattern()};
  // The counts lie around the points where the result changes: 8 and 9 for the blanks after the
  // name, 30 and 31 for the longest texts, 41 for the widest field, and 127 and 128, where a count
  // read as signed would turn negative.
  for (const std::uint8_t count : {0, 8, 9, 30, 31, 35, 41, 127, 128, 255}) {
    std::string s = bytesOfPattern();
    for (const std::size_t at : {0, 31, 62, 92})
      s[at] = static_cast<char>(count);
    sources.push_back(s);
  }
  for (const std::string& source : sources) {
    EXPECT_EQ(bytesOf(convert(recordOf(source))),
              testing::expectedSimplexRecord(source, packed))
        << ::testing::PrintToString(source.substr(0, 4));
  }
}

TEST(Conversion, KeepsNoStateBetweenCalls) {
  SfUserRecord first = patternedRecord();
  first.bytes()[0] = 3;  // a short name leaves NULs and blanks behind it
  SfUserRecord other;
  // As a count 0x41 is 65, more than any field holds, so this record fills every text field in
  // full.
  for (auto& b : other.bytes()) b = 0x41;

  const SimplexUserRecord once = convert(first);
  // The result is dropped on purpose: the call is there to disturb anything the conversion might
  // keep between calls.
  convert(other);
  const SimplexUserRecord again = convert(first);
  EXPECT_TRUE(std::equal(once.bytes().begin(), once.bytes().end(),
                         again.bytes().begin()));
}

}  // namespace
}  // namespace quendix
