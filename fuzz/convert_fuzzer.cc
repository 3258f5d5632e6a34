// Any 315 bytes and any base date: the converted record keeps every
// promise of the SIMPLEX layout.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "records/convert.h"

namespace {

void require(bool promise) {
  if (!promise) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace quendix;
  SfUserRecord source;
  std::memcpy(source.bytes().data(), data,
              size < SfUserRecord::kSize ? size : SfUserRecord::kSize);
  BaseDate date{.day = 1, .month = 1, .yearSince1980 = 11};
  if (size >= SfUserRecord::kSize + 3) {
    date.day = data[SfUserRecord::kSize];
    date.month = data[SfUserRecord::kSize + 1];
    date.yearSince1980 = data[SfUserRecord::kSize + 2];
  }

  const SimplexUserRecord target = convertUserRecord(source, date);
  const auto bytes = target.bytes();

  for (Field zero : {simplex::zeros103, simplex::zero122, simplex::zero130,
                     simplex::zero134, simplex::zeros148}) {
    for (std::uint8_t b : target.field(zero)) require(b == 0);
  }

  const std::uint8_t privilege = target.privilege();
  bool known = false;
  for (int p : {0, 1, 10, 20, 30, 40, 50, 60, 70, 80, 90, 255}) {
    known = known || privilege == p;
  }
  require(known);
  const std::uint8_t mark = privilege == 255 ? 0xFF : 0x00;
  require(bytes[119] == mark && bytes[120] == mark);

  const std::uint16_t flags = target.flags();
  require(flags == 0 || flags == 2 || flags == 5 || flags == 7);
  require(bytes[126] == bytes[128] && bytes[127] == bytes[129]);
  require((bytes[127] & 0x80) == 0);

  // The run converts every record into the one buffer it holds: into a
  // buffer that holds the record of another user, or bytes that no
  // conversion writes, the source converts to the same bytes.
  SfUserRecord other;
  for (std::size_t i = 0; i < SfUserRecord::kSize; ++i) {
    other.bytes()[i] = static_cast<std::uint8_t>(~source.bytes()[i]);
  }
  SimplexUserRecord reused = convertUserRecord(other, date);
  convertUserRecord(source, date, reused);
  require(std::memcmp(reused.bytes().data(), bytes.data(), 152) == 0);
  reused.fill({0, SimplexUserRecord::kSize}, 0xA5);
  convertUserRecord(source, date, reused);
  require(std::memcmp(reused.bytes().data(), bytes.data(), 152) == 0);
  return 0;
}
