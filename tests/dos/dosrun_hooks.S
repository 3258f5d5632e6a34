# The interrupt hooks of DOSRUN.COM, active only while the program under
# test runs, and the calls that C++ cannot make in one segment: EXEC, the
# vectors, the text screen. Functions called from C++ take their arguments
# on the stack (32-bit slots after a 32-bit return address) and keep EBX,
# ESI, EDI and EBP.

#include "dosrun_letters.h"

        .code16
        .text

# INT 16h: reads and peeks of the keyboard get the keys of dosrunKeys, one
# after another; once they are used up, Ctrl-Z and Enter over and over, so
# that a read of the console cannot wait for ever.
        .globl  dosrunKeyHook
dosrunKeyHook:
        cmpb    $0x00, %ah
        je      read_key
        cmpb    $0x10, %ah
        je      read_key
        cmpb    $0x01, %ah
        je      peek_key
        cmpb    $0x11, %ah
        je      peek_key
        ljmpw   *%cs:dosrunOldKeyVector
read_key:
        call    next_key
        incw    %cs:dosrunKeyPosition
        iret
peek_key:
        call    next_key
        pushw   %bp
        movw    %sp, %bp
        andw    $0xffbf, 6(%bp)         # ZF clear: a key is there
        popw    %bp
        iret
# AX: the key at dosrunKeyPosition, its scan code 1Ch for Enter.
next_key:
        pushw   %si
        movw    %cs:dosrunKeyPosition, %si
        cmpw    %cs:dosrunKeyCount, %si
        jb      1f
        subw    %cs:dosrunKeyCount, %si
        andw    $1, %si
        movb    $0x1a, %al
        jz      2f
        movb    $0x0d, %al
        jmp     2f
1:
        movb    %cs:dosrunKeys(%si), %al
2:
        xorb    %ah, %ah
        cmpb    $0x0d, %al
        jne     3f
        movb    $0x1c, %ah
3:
        popw    %si
        ret

# INT 21h: notes the mode (AL) of each open (3Dh) in dosrunOpenModes, up
# to 16 of them; the clock of 14:05 on 21 December 1991 (2Ah, 2Ch) unless
# dosrunTrueClock, the faults that a test asks for (dosrunFault, a letter
# of dosrun_letters.h), then DOS.
#   kDos1 30h answers DOS 1.00
#   kDos2 30h answers DOS 2.11
#   kSerialConsole handles 0 and 1 are a serial line, as after CTTY COM1:
#       4400h answers 80C0h for them, a character device that is not the
#       console, and 3Fh on handle 0 hands over the keys of dosrunKeys, no
#       more than asked and none once they are used up; a read that asks
#       for more than one byte sets dosrunManyBytesAsked
#   kDivideFault 2Ch makes a divide fault, as if the program had divided
#       by 0
#   kDivideFaultOnAnotherStack the same on a stack of the helper's, as in
#       a resident program
#   kEndedByDos 2Ch ends the program through DOS, as Ctrl-C would, or
#       Abort at the critical-error prompt where DOS allows no Fail
#   kGuardChanged 2Ch changes a byte of the program's guard
#   kNameAsGiven 60h answers the name as it was given, blanks and dots
#       kept, as some DOSes' canonical name keeps a blank that their open
#       drops
#   kCaseMapFolds 38h points to a case map of the helper's, which makes
#       D0h a capital U, and 60h answers the name as given with each small
#       u as D0h: as a DOS whose canonical name keeps a letter of its code
#       page that its open folds
#   kDeepDirectoryOnDos2 30h answers DOS 2.11, and 47h a current
#       directory of 79 bytes, as DOSBox's 47h can answer one
# and on the program's user files, told apart by the name each handle was
# opened (3Dh) or made (3Ch) under, whatever its number: the source is a
# name whose last part is SFUSERS.DAT, the target one whose last part is
# USERLIST.BBS, in any letters; a handle made by 45h or 46h is a
# duplicate of its file (dosrunFileKinds):
#   kReadFault each read of the source fails with 1Eh, read fault
#   kDuplicateCloseFailsOnDos2 30h answers DOS 2.11, and the close of a
#       duplicate of the target closes it, then fails with 1Dh, write fault
#   kSourceCloseFails the close of the source closes it, then fails with
#       1Dh, write fault, as a close fails that writes back a buffer the
#       disk will not take
#   kReadsEndEarly the third read of the source gets no more than 270
#       bytes, and every later read none, with no error: what some DOSes
#       answer once Fail was given at the prompt for a sector that could
#       not be read
#   kCriticalReadError, kCriticalWriteError the third read of the source
#       or write of the target meets a critical error: INT 24h for a read
#       fault (0Bh) or a write fault (0Ah) of drive C, with AH
#       dosrunCriticalAllows (and bit 0 for a write); as it answers, the
#       call is made (Ignore, Retry), fails with 53h (Fail), or the
#       program is ended through DOS with status 0 (Abort)
#   kInterruptAtRead, kInterruptAtWrite INT 23h, as for Ctrl-C, at the
#       third read of the source or write of the target, before DOS takes
#       the call, as DOS raises it; if the handler returns, the call is
#       made
#   kWriteTakesPart the third write of the target stores no more than 100
#       bytes, with no error, as a write that meets the end of the disk
# and besides:
#   kInterruptAtFirstPrompt, kInterruptAtSecondPrompt INT 23h at the first
#       or the second read of handle 0, the answers' reads, before DOS
#       takes the call; if the handler returns, the call is made
#   kRootDirectoryFull 3Ch answers 4, too many open files, as a DOS
#       answers a create in a full root directory
#   with dosrunVersion3 (kDos300), 30h answers DOS 3.00

# The kinds of file in dosrunFileKinds, one byte for each of the first
# kKnownHandles handles.
        .equ    kOtherFile, 0
        .equ    kSourceFile, 1
        .equ    kTargetFile, 2
        .equ    kDuplicate, 0x80
        .equ    kKnownHandles, 32

        .globl  dosrunDosHook
dosrunDosHook:
        cmpb    $0x30, %ah
        jne     81f
        cmpb    $0, %cs:dosrunVersion3
        jne     dos_3_00
81:
        cmpb    $kRootDirectoryFull, %cs:dosrunFault
        jne     82f
        cmpb    $0x3c, %ah
        jne     82f
        movw    $4, %ax
        stc
        lret    $2
82:
        cmpb    $0x3c, %ah
        je      open_call
        cmpb    $0x3d, %ah
        jne     72f
        pushw   %bx
        movw    %cs:dosrunOpenCount, %bx
        cmpw    $16, %bx
        jae     70f
        movb    %al, %cs:dosrunOpenModes(%bx)
        incw    %cs:dosrunOpenCount
70:
        popw    %bx
        jmp     open_call
72:
        call    handle_kind
        cmpb    $kInterruptAtFirstPrompt, %cs:dosrunFault
        je      40f
        cmpb    $kInterruptAtSecondPrompt, %cs:dosrunFault
        jne     41f
40:
        cmpb    $0x3f, %ah
        jne     49f
        cmpw    $0, %bx
        jne     49f
        incw    %cs:dosrunHookCalls
        cmpb    $kInterruptAtSecondPrompt, %cs:dosrunFault
        je      42f
        cmpw    $1, %cs:dosrunHookCalls
        jmp     43f
42:
        cmpw    $2, %cs:dosrunHookCalls
43:
        jne     49f
        int     $0x23
        jmp     49f
41:
        cmpb    $kInterruptAtRead, %cs:dosrunFault
        jne     44f
        cmpb    $0x3f, %ah
        jne     49f
        cmpb    $kSourceFile, %cs:handleKind
        jne     49f
        jmp     45f
44:
        cmpb    $kInterruptAtWrite, %cs:dosrunFault
        jne     46f
        cmpb    $0x40, %ah
        jne     49f
        cmpb    $kTargetFile, %cs:handleKind
        jne     49f
45:
        incw    %cs:dosrunHookCalls
        cmpw    $3, %cs:dosrunHookCalls
        jne     49f
        int     $0x23
        jmp     49f
46:
        cmpb    $kWriteTakesPart, %cs:dosrunFault
        jne     49f
        cmpb    $0x40, %ah
        jne     49f
        cmpb    $kTargetFile, %cs:handleKind
        jne     49f
        incw    %cs:dosrunHookCalls
        cmpw    $3, %cs:dosrunHookCalls
        jne     49f
        cmpw    $100, %cx
        jbe     49f
        movw    $100, %cx
49:
        cmpb    $0x45, %ah
        je      duplicate_call
        cmpb    $0x46, %ah
        je      force_duplicate_call
        cmpb    $kDos1, %cs:dosrunFault
        jne     1f
        cmpb    $0x30, %ah
        jne     1f
        movw    $0x0001, %ax
        xorw    %bx, %bx
        xorw    %cx, %cx
        iret
1:
        cmpb    $kDeepDirectoryOnDos2, %cs:dosrunFault
        jne     12f
        cmpb    $0x47, %ah
        je      deep_directory
        cmpb    $0x30, %ah
        je      dos_2_11
12:
        cmpb    $kDuplicateCloseFailsOnDos2, %cs:dosrunFault
        jne     13f
        cmpb    $0x30, %ah
        je      dos_2_11
        cmpb    $0x3e, %ah
        jne     13f
        cmpb    $kTargetFile | kDuplicate, %cs:handleKind
        jne     13f
        jmp     close_then_fail
13:
        cmpb    $kDos2, %cs:dosrunFault
        jne     8f
        cmpb    $0x30, %ah
        jne     8f
dos_2_11:
        movw    $0x0b02, %ax
        xorw    %bx, %bx
        xorw    %cx, %cx
        iret
dos_3_00:
        movw    $0x0003, %ax
        xorw    %bx, %bx
        xorw    %cx, %cx
        iret
8:
        cmpb    $kNameAsGiven, %cs:dosrunFault
        jne     10f
        cmpb    $0x60, %ah
        je      name_as_given
10:
        cmpb    $kCaseMapFolds, %cs:dosrunFault
        jne     11f
        cmpb    $0x60, %ah
        je      name_with_d0
        cmpw    $0x3800, %ax
        je      country_information
11:
        cmpb    $kSerialConsole, %cs:dosrunFault
        jne     9f
        cmpw    $1, %bx
        ja      9f
        cmpw    $0x4400, %ax
        je      serial_information
        cmpb    $0x3f, %ah
        jne     9f
        cmpw    $0, %bx
        je      serial_read
9:
        cmpb    $kReadFault, %cs:dosrunFault
        jne     20f
        cmpb    $0x3f, %ah
        jne     2f
        cmpb    $kSourceFile, %cs:handleKind
        jne     2f
        movw    $0x1e, %ax
        stc
        lret    $2
20:
        cmpb    $kSourceCloseFails, %cs:dosrunFault
        jne     21f
        cmpb    $0x3e, %ah
        jne     2f
        cmpb    $kSourceFile, %cs:handleKind
        jne     2f
        jmp     close_then_fail
21:
        cmpb    $kReadsEndEarly, %cs:dosrunFault
        jne     22f
        cmpb    $0x3f, %ah
        jne     2f
        cmpb    $kSourceFile, %cs:handleKind
        jne     2f
        incw    %cs:dosrunFileCalls
        cmpw    $3, %cs:dosrunFileCalls
        jb      2f
        ja      23f
        cmpw    $270, %cx
        jbe     2f
        movw    $270, %cx
        jmp     2f
23:
        xorw    %ax, %ax
        clc
        lret    $2
22:
        cmpb    $kCriticalReadError, %cs:dosrunFault
        jne     24f
        cmpb    $0x3f, %ah
        jne     2f
        cmpb    $kSourceFile, %cs:handleKind
        je      critical_error
        jmp     2f
24:
        cmpb    $kCriticalWriteError, %cs:dosrunFault
        jne     2f
        cmpb    $0x40, %ah
        jne     2f
        cmpb    $kTargetFile, %cs:handleKind
        jne     2f
critical_error:
        incw    %cs:dosrunFileCalls
        cmpw    $3, %cs:dosrunFileCalls
        jne     2f
        pushw   %ax
        pushw   %si
        pushw   %di
        pushw   %bp
        movw    $0x0b, %di              # read fault
        cmpb    $0x40, %ah
        movb    %cs:dosrunCriticalAllows, %ah
        jne     25f
        orb     $0x01, %ah              # a write
        movw    $0x0a, %di              # write fault
25:
        movb    $2, %al                 # drive C
        xorw    %si, %si
        xorw    %bp, %bp
        int     $0x24
        popw    %bp
        popw    %di
        popw    %si
        cmpb    $3, %al
        je      26f
        cmpb    $2, %al
        je      27f
        popw    %ax                     # Ignore, Retry: the call is made
        jmp     2f
26:
        popw    %ax                     # Fail
        movw    $0x53, %ax
        stc
        lret    $2
27:
        popw    %ax                     # Abort
        movw    $0x4c00, %ax
        jmp     chain_dos
2:
        cmpb    $0x2c, %ah
        je      time_call
        cmpb    $0x2a, %ah
        jne     chain_dos
        cmpb    $0, %cs:dosrunTrueClock
        jne     chain_dos
        movw    $1991, %cx              # Saturday, 21 December 1991
        movw    $0x0c15, %dx
        movb    $6, %al
        iret
time_call:
        cmpb    $kDivideFaultOnAnotherStack, %cs:dosrunFault
        jne     6f
        movw    %cs, %ax
        movw    %ax, %ss
        movw    $foreign_stack_top, %sp
        jmp     7f
6:
        cmpb    $kDivideFault, %cs:dosrunFault
        jne     3f
7:
        xorw    %dx, %dx
        xorw    %cx, %cx
        divw    %cx
3:
        cmpb    $kEndedByDos, %cs:dosrunFault
        jne     4f
        movw    $0x4c03, %ax
        jmp     chain_dos
4:
        cmpb    $kGuardChanged, %cs:dosrunFault
        jne     5f
        xorb    $0xff, %ds:0x10         # offset 0 of its segment: the guard
5:
        cmpb    $0, %cs:dosrunTrueClock
        jne     chain_dos
        movw    $0x0e05, %cx            # 14:05:00.00
        xorw    %dx, %dx
        iret
chain_dos:
        ljmpw   *%cs:dosrunOldDosVector

# The kind of the file of handle BX to handleKind (kOtherFile past the
# handles known); a close (3Eh) forgets it. Changes the flags: called
# before any test of them.
handle_kind:
        pushw   %ax
        movb    $kOtherFile, %cs:handleKind
        cmpw    $kKnownHandles, %bx
        jae     1f
        movb    %cs:dosrunFileKinds(%bx), %al
        movb    %al, %cs:handleKind
        cmpb    $0x3e, %ah
        jne     1f
        movb    $kOtherFile, %cs:dosrunFileKinds(%bx)
1:
        popw    %ax
        ret

# 3Ch, 3Dh: DOS's answer; the new handle gets the kind of the name at
# DS:DX.
open_call:
        call    name_kind
        pushf
        lcallw  *%cs:dosrunOldDosVector
        jc      1f
        pushw   %bx
        movw    %ax, %bx
        call    set_kind
        popw    %bx
        clc
1:
        lret    $2

# 45h, 46h: DOS's answer; the new handle (AX, or CX for 46h) gets the
# kind of BX's file, as a duplicate.
duplicate_call:
        pushf
        lcallw  *%cs:dosrunOldDosVector
        jc      1f
        pushw   %bx
        movw    %ax, %bx
        jmp     2f
force_duplicate_call:
        pushf
        lcallw  *%cs:dosrunOldDosVector
        jc      1f
        pushw   %bx
        movw    %cx, %bx
2:
        orb     $kDuplicate, %cs:handleKind
        call    set_kind
        popw    %bx
        clc
1:
        lret    $2

# handleKind as the kind of the file of handle BX.
set_kind:
        cmpw    $kKnownHandles, %bx
        jae     1f
        pushw   %ax
        movb    %cs:handleKind, %al
        movb    %al, %cs:dosrunFileKinds(%bx)
        popw    %ax
1:
        ret

# handleKind: kSourceFile or kTargetFile for a name at DS:DX whose last
# part is the source's or the target's, else kOtherFile.
name_kind:
        pushw   %si
        pushw   %di
        movb    $kOtherFile, %cs:handleKind
        movw    %dx, %si
1:
        cmpb    $0, (%si)
        je      2f
        incw    %si
        jmp     1b
2:
        movw    $source_part, %di
        call    last_part_is
        jc      3f
        movb    $kSourceFile, %cs:handleKind
        jmp     4f
3:
        movw    $target_part, %di
        call    last_part_is
        jc      4f
        movb    $kTargetFile, %cs:handleKind
4:
        popw    %di
        popw    %si
        ret

# CF clear where the name at DS:DX, whose NUL is at DS:SI, has as its last
# part (the whole name, or what follows its last \, / or :) the part at
# CS:DI: its length, then its capitals. Small letters count as capitals.
last_part_is:
        pushw   %si
        pushw   %di
        pushw   %cx
        pushw   %ax
        movzbw  %cs:(%di), %cx
        addw    %cx, %di
        movw    %si, %ax
        subw    %dx, %ax
        cmpw    %cx, %ax
        jb      8f
1:
        decw    %si
        movb    (%si), %al
        cmpb    $'a', %al
        jb      2f
        cmpb    $'z', %al
        ja      2f
        subb    $0x20, %al
2:
        cmpb    %cs:(%di), %al
        jne     8f
        decw    %di
        loop    1b
        cmpw    %dx, %si
        je      7f
        movb    -1(%si), %al
        cmpb    $'\\', %al
        je      7f
        cmpb    $'/', %al
        je      7f
        cmpb    $':', %al
        je      7f
8:
        stc
        jmp     9f
7:
        clc
9:
        popw    %ax
        popw    %cx
        popw    %di
        popw    %si
        ret
source_part:
        .byte   11
        .ascii  "SFUSERS.DAT"
target_part:
        .byte   12
        .ascii  "USERLIST.BBS"

# DOS closes the handle; the close then fails with 1Dh, write fault, as
# one fails that writes back a buffer the disk will not take.
close_then_fail:
        pushf
        lcallw  *%cs:dosrunOldDosVector
        movw    $0x1d, %ax
        stc
        lret    $2

# The 79 bytes and NUL of deep_directory_name to DS:SI.
deep_directory:
        pushw   %si
        pushw   %di
        pushw   %cx
        pushw   %es
        pushw   %ds
        popw    %es
        movw    %si, %di
        movw    $deep_directory_name, %si
        movw    $80, %cx
        cld
        rep movsb %cs:(%si), %es:(%di)
        popw    %es
        popw    %cx
        popw    %di
        popw    %si
        clc
        lret    $2
deep_directory_name:
        .ascii  "AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\"
        .ascii  "FFFFFFFF\\GGGGGGGG\\HHHHHHHH\\ABCDEFG"
        .byte   0

# DS:SI to ES:DI, up to and with its NUL, each u as D0h.
name_with_d0:
        pushw   %si
        pushw   %di
        cld
1:
        lodsb
        cmpb    $'u', %al
        jne     2f
        movb    $0xd0, %al
2:
        stosb
        testb   %al, %al
        jnz     1b
        popw    %di
        popw    %si
        clc
        lret    $2

# DOS's answer, then the case map's address at 12h of the buffer at DS:DX.
country_information:
        pushf
        lcallw  *%cs:dosrunOldDosVector
        jc      1f
        pushw   %bx
        movw    %dx, %bx
        movw    $dosrunCaseMap, 0x12(%bx)
        movw    %cs, 0x14(%bx)
        popw    %bx
        clc
1:
        lret    $2

# AL: its capital, U for D0h.
dosrunCaseMap:
        cmpb    $0xd0, %al
        jne     1f
        movb    $'U', %al
1:
        lret

# DS:SI to ES:DI, up to and with its NUL.
name_as_given:
        pushw   %si
        pushw   %di
        cld
1:
        lodsb
        stosb
        testb   %al, %al
        jnz     1b
        popw    %di
        popw    %si
        clc
        lret    $2

serial_information:
        movw    $0x80c0, %dx
        movw    %dx, %ax
        clc
        lret    $2
# CX bytes at most, to DS:DX.
serial_read:
        cmpw    $1, %cx
        jbe     1f
        movb    $1, %cs:dosrunManyBytesAsked
1:
        pushw   %si
        pushw   %di
        pushw   %es
        pushw   %ds
        movw    %cs:dosrunKeyCount, %ax
        subw    %cs:dosrunKeyPosition, %ax
        cmpw    %ax, %cx
        jbe     2f
        movw    %ax, %cx                # no more than are left
2:
        pushw   %ds
        popw    %es
        movw    %dx, %di
        movw    %cs:dosrunKeyPosition, %si
        addw    $dosrunKeys, %si
        addw    %cx, %cs:dosrunKeyPosition
        movw    %cx, %ax
        pushw   %cs
        popw    %ds
        cld
        rep movsb
        popw    %ds
        popw    %es
        popw    %di
        popw    %si
        clc
        lret    $2

# INT 24h as the program finds it: the prompt of a shell, answered with
# dosrunCriticalAnswer, counted, and AH kept.
        .globl  dosrunCriticalHandler
dosrunCriticalHandler:
        incw    %cs:dosrunCriticalPrompts
        movb    %ah, %cs:dosrunCriticalAsked
        movb    %cs:dosrunCriticalAnswer, %al
        iret

# int dosrunExec(const char* program, void* parameterBlock): 4B00h; the
# program's exit code and way of ending (4Dh) as AH:AL, or -1.
        .globl  dosrunExec
dosrunExec:
        pushl   %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        movw    20(%esp), %dx
        movw    24(%esp), %bx
        movw    %sp, %cs:saved_sp
        movw    $0x4b00, %ax
        int     $0x21
        cli
        movw    %cs, %cx
        movw    %cx, %ss
        movw    %cs:saved_sp, %sp
        movzwl  %sp, %esp
        movw    %cx, %ds
        movw    %cx, %es
        sti
        cld
        jc      1f
        movb    $0x4d, %ah
        int     $0x21
        movzwl  %ax, %eax
        jmp     2f
1:
        movl    $-1, %eax
2:
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        retl

# void dosrunGetVector(int number, uint16_t vector[2]): 35h.
        .globl  dosrunGetVector
dosrunGetVector:
        pushl   %ebx
        movb    8(%esp), %al
        movb    $0x35, %ah
        pushw   %es
        int     $0x21
        movw    %es, %cx
        popw    %es
        movl    12(%esp), %edx
        movw    %bx, (%edx)
        movw    %cx, 2(%edx)
        popl    %ebx
        retl

# void dosrunSetVector(int number, const uint16_t vector[2]): 25h.
        .globl  dosrunSetVector
dosrunSetVector:
        movb    4(%esp), %al
        movb    $0x25, %ah
        movl    8(%esp), %ecx
        movw    (%ecx), %dx
        movw    2(%ecx), %cx
        pushw   %ds
        movw    %cx, %ds
        int     $0x21
        popw    %ds
        retl

# void dosrunCopyScreen(char* to): the 2000 characters of the 80x25 text
# screen at B800:0000, without their attributes.
        .globl  dosrunCopyScreen
dosrunCopyScreen:
        pushl   %esi
        pushl   %edi
        movl    12(%esp), %edi
        xorw    %si, %si
        movw    $2000, %cx
        pushw   %ds
        movw    $0xb800, %ax
        movw    %ax, %ds
1:
        lodsw
        stosb
        loop    1b
        popw    %ds
        popl    %edi
        popl    %esi
        retl

saved_sp:
        .word   0

        .bss
        .space  256
foreign_stack_top:

        .data
        .globl  dosrunFault, dosrunTrueClock, dosrunKeyCount, dosrunKeyPosition
        .globl  dosrunOldKeyVector, dosrunOldDosVector, dosrunManyBytesAsked
        .globl  dosrunVersion3
        .globl  dosrunOpenCount, dosrunOpenModes
        .globl  dosrunCriticalAllows, dosrunCriticalAnswer
        .globl  dosrunCriticalAsked, dosrunCriticalPrompts
dosrunFault:
        .byte   0
dosrunCriticalAllows:
        .byte   0
dosrunCriticalAnswer:
        .byte   0
dosrunCriticalAsked:
        .byte   0
dosrunTrueClock:
        .byte   0
dosrunManyBytesAsked:
        .byte   0
dosrunVersion3:
        .byte   0
        .balign 2
dosrunKeyCount:
        .word   0
dosrunKeyPosition:
        .word   0
dosrunOldKeyVector:
        .word   0, 0
dosrunOldDosVector:
        .word   0, 0
dosrunOpenCount:
        .word   0
dosrunFileCalls:
        .word   0
dosrunHookCalls:
        .word   0
dosrunCriticalPrompts:
        .word   0
dosrunOpenModes:
        .space  16
handleKind:
        .byte   0
dosrunFileKinds:
        .space  kKnownHandles
