// The conversion of one SpitFire user record into one SIMPLEX user record.
// A pure function of the source bytes and the run's base date: no state,
// no input or output, no failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "records/sf_user_record.h"
#include "records/simplex_user_record.h"

namespace quendix {

// The run's base date, read once from the clock: every record of a run
// carries it.
struct BaseDate {
  std::uint16_t day;            // 1 to 31
  std::uint16_t month;          // 1 to 12
  std::uint16_t yearSince1980;  // 0 for 1980
};

std::uint16_t packDate(BaseDate date);

// The base date as both date fields of a record hold it (packDate), made
// once a run.
struct PackedDate {
  std::uint16_t value;
};

// Sets every one of the 152 target bytes, in place: the run converts every
// record into the one buffer it holds, with no copy.
void convertUserRecord(const SfUserRecord& source, PackedDate date,
                       SimplexUserRecord& target);
inline void convertUserRecord(const SfUserRecord& source, BaseDate date,
                              SimplexUserRecord& target) {
  convertUserRecord(source, PackedDate{packDate(date)}, target);
}

// The same, as a new record.
inline SimplexUserRecord convertUserRecord(const SfUserRecord& source,
                                           BaseDate date) {
  SimplexUserRecord target;
  convertUserRecord(source, date, target);
  return target;
}

// How many bytes of the userName that source converts to are the name's
// characters: the rest of the field is its tail, NULs and then blanks.
inline std::size_t nameCharacters(const SfUserRecord& source) {
  const std::size_t count = source.byteAt(sf::userNameCount);
  return count < simplex::userName.width ? count : simplex::userName.width;
}

// Copies the text whose count byte is at countOffset, one of the four
// texts of the record, into the whole of target, at most 41 bytes: the
// characters, then at most 32 NULs, then blanks.
void copyLengthPrefixedText(const SfUserRecord& source, std::size_t countOffset,
                            std::span<std::uint8_t> target);

constexpr std::uint8_t privilegeForLevel(std::int16_t securityLevel) {
  if (securityLevel < 0 || securityLevel >= 100) return 255;
  if (securityLevel == 0) return 0;
  if (securityLevel < 10) return 1;
  return static_cast<std::uint8_t>(securityLevel / 10 * 10);
}

}  // namespace quendix
