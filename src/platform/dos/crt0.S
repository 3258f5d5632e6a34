# The start of a DOS program of this project, a .COM in one 64 KB segment.
# DOS loads it behind its PSP and starts it with CS, DS, ES and SS at the
# PSP; the start-up moves on to the program's own segment, 10h paragraphs
# above, so that offset 0 is the program's first byte: a write through a
# null pointer lands in the guard there, not in the PSP, and the end of
# the run sees it. CS, DS, ES and SS then all hold that segment, the PSP
# is reached through dosPspSegment, and the code that the compiler makes
# for 16-bit real mode uses 32-bit offsets whose upper halves stay 0. Also
# the four entry points that DOS or the processor jump to: the
# divide-fault handler, the address DOS goes to when it has ended the
# program, the critical-error and the Ctrl-C handlers.

#include "platform/dos/dos_layout.h"

        .code16
        .section .startup, "ax"
        .globl _start, dosGuard
_start:
dosGuard:
        jmp     start

# The guard: the first DOS_GUARD_SIZE bytes of the program, the jump above
# included (dos_layout.h). Nothing writes them; their bytes combine by
# exclusive or to DOS_GUARD_CHECKSUM, which the build checks on the
# finished program and the end of a run checks again.
#include "dos_guard.h"
        .ascii  QUENDIX_DOS_GUARD_TEXT      # cmake/dos_guard.cmake
        .byte   QUENDIX_DOS_GUARD_BALANCE   # makes the sum the checksum

start:
        cld
        # DOS 1 knows no 4Ch: the program ends at once, before any output.
        movb    $0x30, %ah
        int     $0x21
        cmpb    $2, %al
        jae     1f
        int     $0x20
1:
        # Into the program's own segment: up to here the code ran in the
        # PSP's, where its offsets are the linker's and DOS_PROGRAM_START
        # more, with nothing but relative jumps. DS and ES stay at the PSP
        # for its fields.
        movw    %cs, %ax
        addw    $DOS_PROGRAM_START / 16, %ax
        pushw   %ax
        pushw   $1f
        lretw
1:
        movw    %ds, %cs:dosPspSegment
        movw    %cs, %ax
        movw    %ax, %ds
        movw    %cs:dosPspSegment, %bx
        # The memory DOS gave the program ends at the segment in the PSP.
        # With less than the program keeps, it says how much it needs, in
        # KB rounded up (64 paragraphs to a KB; at most 64 KB, one segment),
        # and ends with 255 before anything is opened. This end makes its
        # own 4Ch, the one outside dosEnd: it comes before the stack is
        # set and the zeroed data are zeroed, so before C++ can run, and
        # the program has changed nothing that would need putting back.
        movw    %es:DOS_PSP_MEMORY_END, %ax
        subw    %bx, %ax
        cmpw    $__paragraphs, %ax
        jae     2f
        # What the user must free: the program's block and the block of
        # its copy of the environment, which DOS takes from the same free
        # memory, with that block's header. A segment 0, or a header that
        # is none ('M' or 'Z'), adds nothing.
        movw    $__paragraphs, %ax
        movw    %es:DOS_PSP_ENVIRONMENT, %bx
        testw   %bx, %bx
        jz      5f
        decw    %bx
        pushw   %es
        movw    %bx, %es
        movb    %es:0, %cl
        movw    %es:DOS_BLOCK_HEADER_SIZE_PLACE, %dx
        popw    %es
        cmpb    $'M', %cl
        je      6f
        cmpb    $'Z', %cl
        jne     5f
6:
        incw    %dx                     # the header
        addw    %dx, %ax
        jc      7f
        # Two digits at most, whatever the header says.
        cmpw    $99 * 64, %ax
        jbe     5f
7:
        movw    $99 * 64, %ax
5:
        addw    $63, %ax
        movb    $6, %cl
        shrw    %cl, %ax
        movb    $10, %cl
        divb    %cl                     # AL the tens, AH the ones
        addw    $0x3030, %ax
        movw    %ax, memory_digits
        movw    $memory_digits, %dx
        movw    $2, %cx
        cmpb    $'0', %al
        jne     3f
        incw    %dx                     # no tens: the ones alone
        decw    %cx
3:
        pushw   %cx
        pushw   %dx
        movw    $memory_before, %dx
        movw    $memory_digits - memory_before, %cx
        call    write_error
        popw    %dx
        popw    %cx
        call    write_error
        movw    $memory_after, %dx
        movw    $memory_end - memory_after, %cx
        call    write_error
        movw    $0x4cff, %ax
        int     $0x21
2:
        cli
        movw    %ds, %ax
        movw    %ax, %ss
        movw    $__stack_top, %sp
        movzwl  %sp, %esp
        sti
        # Keep only what the program uses: the PSP, the image, its data,
        # the heap and the stack; 4Ah takes the PSP's block in ES.
        movw    $__paragraphs, %bx
        movb    $0x4a, %ah
        int     $0x21
        movw    %ds, %ax
        movw    %ax, %es
        # Zero the data that starts zero.
        movw    $__bss_start, %di
        movw    $__bss_end, %cx
        subw    %di, %cx
        xorb    %al, %al
        rep stosb
        xorl    %ebp, %ebp
        # The static objects' initialisers.
        movl    $__init_array_start, %esi
3:
        cmpl    $__init_array_end, %esi
        jae     4f
        calll   *(%esi)
        addl    $4, %esi
        jmp     3b
4:
        # main(argc, argv) from the command tail; what it returns ends the
        # program, through dosEnd like every end from here on.
        calll   dosCommandLine
        pushl   dosArgv
        pushl   %eax
        movl    dosArgv, %edx           # and in EAX, EDX (-mregparm=3)
        calll   main
        addl    $8, %esp
        pushl   %eax
        calll   dosEnd

# Writes CX bytes at DX to standard error.
write_error:
        movw    $2, %bx
        movb    $0x40, %ah
        int     $0x21
        ret

        .data
# The segment of the program's PSP; in the data that the image holds,
# since the start-up sets it before it zeroes the rest.
        .balign 2
        .globl  dosPspSegment
dosPspSegment:
        .word   0
memory_before:
        .ascii  "\r\nNot enough memory: QUENDIX needs "
memory_digits:
        .ascii  "NN"
memory_after:
        .ascii  " KB free\r\n"
memory_end:

# INT 0, a divide fault. It never returns: dosDivideFault ends the run.
# When the fault came while another stack was in use, the handler runs on
# a stack of its own above the program's (see com.ld.in), so that the
# program's frames stay as they were.
        .text
        .globl  dosDivideFaultEntry
dosDivideFaultEntry:
        cli
        movw    %cs, %ax
        movw    %ax, %ds
        movw    %ax, %es
        movw    %ss, %bx
        cmpw    %ax, %bx
        je      1f
        movw    %ax, %ss
        movw    $dosFaultStackTop, %sp
1:
        movzwl  %sp, %esp
        sti
        cld
        calll   dosDivideFault          # never returns

# Where DOS goes once it has ended the program by itself: Abort at the
# critical-error prompt where DOS allows no Fail (where it does, the
# critical-error handler below makes the Abort a Fail), or Ctrl-C or
# Ctrl-Break before the program's own handler is in place.
# An end of the program's own (dosEnd) puts the PSP's terminate address
# back first, so DOS goes straight to the parent then. The program's
# memory is already released but not yet reused. This puts back the INT 0
# vector and the parent's INT 22h vector, then goes on to the parent's
# return address, on the parent's stack.
        .globl  dosTerminateEntry
dosTerminateEntry:
        pushf
        cli
        pushw   %ax
        pushw   %ds
        xorw    %ax, %ax
        movw    %ax, %ds
        movw    %cs:dosSavedDivideVector, %ax
        movw    %ax, DOS_VECTOR_ADDRESS(DOS_DIVIDE_FAULT_VECTOR)
        movw    %cs:dosSavedDivideVector+2, %ax
        movw    %ax, DOS_VECTOR_ADDRESS(DOS_DIVIDE_FAULT_VECTOR)+2
        movw    %cs:dosParentTerminate, %ax
        movw    %ax, DOS_VECTOR_ADDRESS(DOS_TERMINATE_VECTOR)
        movw    %cs:dosParentTerminate+2, %ax
        movw    %ax, DOS_VECTOR_ADDRESS(DOS_TERMINATE_VECTOR)+2
        popw    %ds
        popw    %ax
        popf
        ljmpw   *%cs:dosParentTerminate

# INT 24h, a critical error: a disk that failed a read or a write, or is
# not ready. The handler that was there before asks the operator, as it
# always has; an Abort answered there becomes a Fail where DOS allows one,
# so that the DOS call comes back with its error and the run ends with its
# report, its files closed and kept: DOS would end the program as if all
# were well. Every other answer goes back to DOS as it was given. DOS
# expects every register but AL kept.
        .globl  dosCriticalErrorEntry
dosCriticalErrorEntry:
        movb    %ah, %cs:critical_error_allows
        pushf
        lcallw  *%cs:dosSavedCriticalVector
        cmpb    $DOS_CRITICAL_ABORT, %al
        jne     1f
        testb   $DOS_CRITICAL_FAIL_ALLOWED, %cs:critical_error_allows
        jz      1f
        movb    $DOS_CRITICAL_FAIL, %al
1:
        iret

# INT 23h, Ctrl-C or Ctrl-Break, which DOS raises from within one of the
# program's calls once it has left its own work, on the stack the call was
# made on: DOS may be called again from here, and the program ended.
# dosInterrupt ends the run, or returns where the end of the run is under
# way; the interrupt is then ignored, and the IRET, every register kept,
# has DOS go on with the call. Raised on a stack that is not the
# program's, it is ignored too.
        .globl  dosInterruptEntry
dosInterruptEntry:
        pushal
        pushw   %ds
        pushw   %es
        movw    %ss, %ax
        movw    %cs, %bx
        cmpw    %ax, %bx
        jne     1f
        movw    %bx, %ds
        movw    %bx, %es
        movzwl  %sp, %esp
        sti
        cld
        calll   dosInterrupt
1:
        popw    %es
        popw    %ds
        popal
        iret

        .bss
        .balign 4
        .globl  dosSavedDivideVector, dosParentTerminate
        .globl  dosSavedCriticalVector
dosSavedDivideVector:
        .space  4
dosParentTerminate:
        .space  4
dosSavedCriticalVector:
        .space  4
critical_error_allows:
        .space  1
