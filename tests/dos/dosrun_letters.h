// The letters of DOSRUN.COM's second argument, FAULTS: what each asks of
// the run, in one list for DOSRUN.COM (dosrun.cc), its INT 21h hook
// (dosrun_hooks.S) and the cases under DOSBox (dosbox_test.cc), which
// name them with failures in these words.
//
// DOSRUN_LETTER(name, letter, words) for each letter; in C++ the list
// makes a constant kName (in namespace dosrun) per letter and the table
// kLetters, in assembly a symbol kName.

#ifndef QUENDIX_TESTS_DOS_DOSRUN_LETTERS_H
#define QUENDIX_TESTS_DOS_DOSRUN_LETTERS_H

#define DOSRUN_LETTERS(DOSRUN_LETTER)                                          \
  DOSRUN_LETTER(kTypedAtTheConsole, 'k',                                       \
                "the keys of KEYS are typed at the console (INT 16h); all "    \
                "three handles stay the console, and the text screen is "      \
                "copied to SCREEN")                                            \
  DOSRUN_LETTER(kOneFreeHandle, 'h', "the program inherits one free handle")   \
  DOSRUN_LETTER(kInputClosed, 'i', "the program inherits handle 0 closed")     \
  DOSRUN_LETTER(kOutputClosed, 'o', "the program inherits handle 1 closed")    \
  DOSRUN_LETTER(kErrorClosed, 'e', "the program inherits handle 2 closed")     \
  DOSRUN_LETTER(kInputIsNul, 'n', "handle 0 is NUL, not IN")                   \
  DOSRUN_LETTER(kInputIsPrn, 'P',                                              \
                "handle 0 is PRN, not IN: under DOSBox a device that answers " \
                "NUL bytes and never a line end")                              \
  DOSRUN_LETTER(kDos300, 'V', "30h answers DOS 3.00, beside any other fault")  \
  DOSRUN_LETTER(kLittleMemory, 'm',                                            \
                "the program gets enough memory to be loaded and 1 KB more")   \
  DOSRUN_LETTER(kMemoryNamedFreed, 'b',                                        \
                "run twice with an environment of 1000 bytes: first with "     \
                "little memory (standard error to NEED), then with the KB "    \
                "free that NEED names")                                        \
  DOSRUN_LETTER(kMemoryNamedLessOne, 'l',                                      \
                "run twice with an environment of 1000 bytes: first with "     \
                "little memory (standard error to NEED), then with 1 KB less " \
                "than NEED names")                                             \
  DOSRUN_LETTER(kEveryEnvironmentSize, 'E',                                    \
                "before the run, with environments of 64 sizes a paragraph "   \
                "apart and 15 between the first two: the program gets too "    \
                "little memory, then the KB its message names, then 1 KB "     \
                "less; ENVIRONS lists each size where that was not just "      \
                "enough")                                                      \
  DOSRUN_LETTER(kTrueClock, 't',                                               \
                "the program reads the true clock, not 14:05 on 21 December "  \
                "1991")                                                        \
  DOSRUN_LETTER(kDos1, 'v', "30h answers DOS 1.00")                            \
  DOSRUN_LETTER(kDos2, 'd', "30h answers DOS 2.11")                            \
  DOSRUN_LETTER(kSerialConsole, 's',                                           \
                "handles 0 and 1 are a serial line (CTTY COM1) that hands "    \
                "over the keys of KEYS; RESULT counts the keys left unread")   \
  DOSRUN_LETTER(kReadFault, 'r',                                               \
                "each read of the SpitFire file fails with 1Eh, read fault")   \
  DOSRUN_LETTER(kDivideFault, 'z', "2Ch makes a divide fault")                 \
  DOSRUN_LETTER(kDivideFaultOnAnotherStack, 'f',                               \
                "2Ch makes a divide fault on a stack of the helper's")         \
  DOSRUN_LETTER(kEndedByDos, 'a',                                              \
                "2Ch ends the program through DOS (4Ch, status 3)")            \
  DOSRUN_LETTER(kGuardChanged, 'g', "2Ch changes a byte of the guard")         \
  DOSRUN_LETTER(kNameAsGiven, 'p',                                             \
                "60h answers the name as given, blanks and dots kept")         \
  DOSRUN_LETTER(kCaseMapFolds, 'c',                                            \
                "38h's case map makes D0h a capital U, and 60h answers each "  \
                "small u as D0h")                                              \
  DOSRUN_LETTER(kDeepDirectoryOnDos2, 'w',                                     \
                "30h answers DOS 2.11, and 47h a current directory of 79 "     \
                "bytes")                                                       \
  DOSRUN_LETTER(kDuplicateCloseFailsOnDos2, 'j',                               \
                "30h answers DOS 2.11, and the close of a duplicate of "       \
                "USERLIST.BBS's handle closes it, then fails with 1Dh")        \
  DOSRUN_LETTER(kSourceCloseFails, 'x',                                        \
                "the close of the SpitFire file closes it, then fails with "   \
                "1Dh, write fault")                                            \
  DOSRUN_LETTER(kReadsEndEarly, 'q',                                           \
                "the third read of the SpitFire file gets no more than 270 "   \
                "bytes, every later read none, with no error")                 \
  DOSRUN_LETTER(kCriticalReadError, 'u',                                       \
                "the third read of the SpitFire file meets a critical error "  \
                "(INT 24h, read fault on drive C); RESULT counts the prompts") \
  DOSRUN_LETTER(kCriticalWriteError, 'y',                                      \
                "the third write of USERLIST.BBS meets a critical error "      \
                "(INT 24h, write fault on drive C); RESULT counts the "        \
                "prompts")                                                     \
  DOSRUN_LETTER(kInterruptAtFirstPrompt, 'C',                                  \
                "INT 23h, as for Ctrl-C, at the first read of handle 0, "      \
                "before DOS takes it")                                         \
  DOSRUN_LETTER(kInterruptAtSecondPrompt, 'D',                                 \
                "INT 23h, as for Ctrl-C, at the second read of handle 0, "     \
                "before DOS takes it")                                         \
  DOSRUN_LETTER(kInterruptAtRead, 'R',                                         \
                "INT 23h, as for Ctrl-C, at the third read of the SpitFire "   \
                "file, before DOS takes it")                                   \
  DOSRUN_LETTER(kInterruptAtWrite, 'W',                                        \
                "INT 23h, as for Ctrl-C, at the third write of "               \
                "USERLIST.BBS, before DOS takes it")                           \
  DOSRUN_LETTER(kRootDirectoryFull, 'F',                                       \
                "3Ch answers 4, too many open files, as a DOS answers a "      \
                "create in a full root directory")                             \
  DOSRUN_LETTER(kWriteTakesPart, 'T',                                          \
                "the third write of USERLIST.BBS stores no more than 100 "     \
                "bytes, with no error")                                        \
  DOSRUN_LETTER(kAnswerIgnore, '0',                                            \
                "the critical-error prompt answers Ignore")                    \
  DOSRUN_LETTER(kAnswerRetry, '1', "the critical-error prompt answers Retry")  \
  DOSRUN_LETTER(kAnswerAbort, '2', "the critical-error prompt answers Abort")  \
  DOSRUN_LETTER(kFailAllowed, '+',                                             \
                "DOS allows Fail at the critical-error prompt")

#ifdef __ASSEMBLER__

#define DOSRUN_SYMBOL(name, letter, words) .equ name, letter;
DOSRUN_LETTERS(DOSRUN_SYMBOL)
#undef DOSRUN_SYMBOL

#else

namespace dosrun {

#define DOSRUN_CONSTANT(name, letter, words) constexpr char name = letter;
DOSRUN_LETTERS(DOSRUN_CONSTANT)
#undef DOSRUN_CONSTANT

struct Letter {
  char letter;
  const char* words;
};

#define DOSRUN_ENTRY(name, letter, words) {letter, words},
constexpr Letter kLetters[] = {DOSRUN_LETTERS(DOSRUN_ENTRY)};
#undef DOSRUN_ENTRY

// Each letter asks for one thing only.
constexpr bool lettersDiffer() {
  for (const Letter& a : kLetters) {
    int same = 0;
    for (const Letter& b : kLetters) same += a.letter == b.letter;
    if (same != 1) return false;
  }
  return true;
}
static_assert(lettersDiffer(), "two of DOSRUN's letters are the same");

// The faults made in INT 21h: one of them at a time, the last given.
constexpr char kDosFaults[] = {kDos1,
                               kDos2,
                               kSerialConsole,
                               kReadFault,
                               kDivideFault,
                               kDivideFaultOnAnotherStack,
                               kEndedByDos,
                               kGuardChanged,
                               kNameAsGiven,
                               kCaseMapFolds,
                               kDeepDirectoryOnDos2,
                               kDuplicateCloseFailsOnDos2,
                               kSourceCloseFails,
                               kReadsEndEarly,
                               kCriticalReadError,
                               kCriticalWriteError,
                               kInterruptAtFirstPrompt,
                               kInterruptAtSecondPrompt,
                               kInterruptAtRead,
                               kInterruptAtWrite,
                               kRootDirectoryFull,
                               kWriteTakesPart};

}  // namespace dosrun

#endif

#endif
