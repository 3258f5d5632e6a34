// The texts and layouts of the console lines of a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/fixed_text.h"
#include "platform/platform.h"
#include "quendix_version.h"
#include "records/simplex_user_record.h"

namespace quendix {

namespace text {
inline constexpr std::string_view kBanner =
    " QUENDIX version " QUENDIX_VERSION ",";
inline constexpr std::string_view kPurpose =
    " Convert SpitFire user file to SIMPLEX 1.03";
inline constexpr std::string_view kBannerEnd = " ";
inline constexpr std::string_view kSourceExample =
    " I expect something as:  C:\\SF\\SFUSERS.DAT {ENTER}.";
inline constexpr std::string_view kSourcePrompt =
    " Enter complete SF User filespec: ";
inline constexpr std::string_view kDoNotAppend =
    " Do NOT append \\USERLIST.BBS, I will do this for you.";
inline constexpr std::string_view kDirectoryExample =
    " I expect something as:  C:\\SIMPLEX {ENTER}.";
inline constexpr std::string_view kDirectoryPrompt =
    " Enter SIMPLEX User PATHspec: ";
inline constexpr std::string_view kNotFound = " I couldn't find: ";
inline constexpr std::string_view kRunAgain =
    " Run me again and get it right this time!";
inline constexpr std::string_view kProcessing = " Processing   SF:  ";
inline constexpr std::string_view kCreating = " Creating SIMPLEX: ";
}  // namespace text

// A line's text, laid out item by item with no separator. The longest
// line is a progress line whose name shows on a UTF-8 terminal as 41
// characters of three bytes each. In front of the text there is room for
// what the console writes before it: a line end, or a blank.
using Line = FixedText<160, 2>;

// The width of a number item: the record number and the privilege.
inline constexpr std::size_t kNumberWidth = 11;

// "Base date: MM-DD-YYYY  Base Time: HH:MM", blank-filled, never zeros.
Line dateLine(const ClockReading& base);

class NameDisplay;

// The progress line of one record after another, kept from one to the
// next: the record number in it is text, counted up in place, and each
// record's name and privilege are laid out behind it anew.
class ProgressLine {
 public:
  // The line of record number, 0 or more, until advance().
  explicit ProgressLine(std::int32_t number);
  // The same, made anew in place.
  void restart(std::int32_t number);

  // The record number, a blank, the 41 bytes of userName as display shows
  // them, and the privilege. Where the caller knows that only the first
  // nameCharacters bytes of the name are its characters, and the rest its
  // tail of NULs and blanks, a terminal's table shows only those.
  Line& show(const SimplexUserRecord& record, const NameDisplay& display,
             std::size_t nameCharacters = simplex::userName.width);
  // On to the next record number.
  void advance();

 private:
  Line line_;
};

// The progress line of one record.
Line progressLine(std::int32_t recordNumber, const SimplexUserRecord& record,
                  const NameDisplay& display);

}  // namespace quendix
