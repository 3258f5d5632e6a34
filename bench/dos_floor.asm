; FLOOR.COM, the floor that bench/dosbox.sh measures QUENDIX.COM against:
; a converter written by hand for a 386 in real mode, with per record the
; DOS calls that QUENDIX.COM makes (3Fh of 315 bytes, 40h of 152 bytes, 40h
; of the 66-byte progress line with the line end owed before it), and the
; same bytes: the records, and on standard output the progress lines as
; QUENDIX.COM writes them there. It converts SFUSERS.DAT in the current
; directory into SIMPLEX\USERLIST.BBS. No dialogue, no stack check, and no
; check beyond the counts that DOS answers: a read of fewer than 315 bytes
; ends the run, a record written short stops it with status 1.
;
; Per record: each text as whole double words of its characters, then a
; template of NULs (and for the name blanks after 32 of them) laid at its
; count, the double words past a field's end overwritten by the next
; field; the privilege, its mark and its digits in the line from a table
; indexed by the level; each number field one load and one store; what
; no record changes (the dates, the zero fields) written once a run. The
; record number is kept as decimal text in the line and counted up in
; place. Where standard output is a character device (the screen, NUL),
; only the name's characters go through a 256-byte table of what each
; byte shows as there (a NUL as a blank, a control byte as ?); the rest of
; the field, NULs and blanks, shows as blanks, laid in one move. To a file
; the field's bytes are copied as they are.
;
; CALLS.COM, made of this file with CALLS_ONLY defined, makes the same
; three calls per record and nothing else: what DOS's own work costs.
;
;   nasm -f bin -o FLOOR.COM bench/dos_floor.asm
;   nasm -f bin -DCALLS_ONLY -o CALLS.COM bench/dos_floor.asm

        cpu     386
        bits    16
        org     100h

SOURCE_SIZE     equ     315
TARGET_SIZE     equ     152
LINE_SIZE       equ     66      ; CR LF, 11 columns, a blank, 41, 11
NUMBER_END      equ     13      ; after the last digit of the number
NAME_AT         equ     14
DIGITS_AT       equ     62      ; a blank and the privilege's 3 columns

start:
        cld
        mov     ax, 3D00h               ; open SFUSERS.DAT for reading
        mov     dx, source_name
        int     21h
        jc      failed
        mov     bp, ax                  ; the source's handle, in BP
        mov     ah, 3Ch                 ; create SIMPLEX\USERLIST.BBS
        xor     cx, cx
        mov     dx, target_name
        int     21h
        jc      failed
        mov     [target_handle], ax

%ifndef CALLS_ONLY
        ; The target's fields that no record changes: zeros, and the dates.
        mov     di, target
        xor     eax, eax
        mov     cx, TARGET_SIZE / 4
        rep     stosd
        ; 2Ah: the year in CX, the month in DH, the day in DL.
        mov     ah, 2Ah
        int     21h
        sub     cx, 1980
        shl     cx, 9
        movzx   ax, dh
        shl     ax, 5
        or      ax, cx
        and     dx, 1Fh
        or      ax, dx
        mov     [target + 126], ax
        mov     [target + 128], ax

        ; 4400h: bit 7 of DX, standard output is a character device.
        mov     ax, 4400h
        mov     bx, 1
        int     21h
        and     dl, 80h
        mov     [device], dl

        ; What each byte shows as on a device.
        mov     di, shown
        xor     ax, ax
.shown: mov     bl, al
        cmp     al, 20h
        jae     .printable
        mov     bl, '?'
.printable:
        cmp     al, 7Fh
        jne     .kept
        mov     bl, '?'
.kept:  mov     [di], bl
        inc     di
        inc     al
        jnz     .shown
        mov     byte [shown], ' '
%endif

        ; The line: CR LF, then blanks, and 0 as the record number before
        ; the first.
        mov     di, line
        mov     eax, 20202020h
        mov     cx, LINE_SIZE / 2 + 1
        rep     stosw
        mov     word [line], 0A0Dh
        mov     byte [line + NUMBER_END - 1], '0'

record:
        mov     ah, 3Fh
        mov     bx, bp
        mov     cx, SOURCE_SIZE
        mov     dx, source
        int     21h
        cmp     ax, cx
        jne     done

%ifndef CALLS_ONLY
; A text: the characters of the source's count byte at COUNT, cut to
; WIDTH, as whole double words at the target's AT, then TEMPLATE laid from
; the count on in whole double words to REACH, the field's width or more:
; at most 3 bytes past it, where the next field comes, or for the last
; text NULs in zeros103, past where its characters reach.
%macro copy_text 5              ; COUNT, AT, WIDTH, TEMPLATE, REACH
        movzx   bx, byte [source + %1]
        cmp     bx, %3
        jbe     %%fits
        mov     bx, %3
%%fits: mov     si, source + %1 + 1
        mov     di, target + %2
        lea     cx, [bx + 3]
        shr     cx, 2
        rep     movsd
        lea     di, [bx + target + %2]
        mov     si, %4
        mov     cx, %5 + 3
        sub     cx, bx
        shr     cx, 2
        rep     movsd
%endmacro
        copy_text 0, 0, 41, nuls_then_blanks, 41
        copy_text 62, 41, 16, nuls, 16
        copy_text 31, 57, 31, nuls, 31
        copy_text 92, 88, 15, nuls, 16

        ; The privilege and its mark, from the level: 0 to 99 index the
        ; table, every other level (a negative one too) takes entry 100.
        mov     bx, [source + 114]
        cmp     bx, 100
        jbe     .level
        mov     bx, 100
.level: shl     bx, 3
        mov     eax, [privileges + bx]
        mov     [target + 118], eax
        mov     al, [source + 270]
        mov     [target + 121], al
        mov     eax, [privileges + bx + 4]
        mov     [line + DIGITS_AT], eax

        ; The flags: 5 for any byte 274 but 0, 2 for the bit of value 4 of
        ; byte 142.
        cmp     byte [source + 274], 1
        cmc
        sbb     ax, ax
        and     ax, 5
        movzx   dx, byte [source + 142]
        shr     dx, 1
        and     dx, 2
        or      ax, dx
        mov     [target + 124], ax

        mov     ax, [source + 132]
        mov     [target + 132], ax
        mov     ax, [source + 116]
        mov     [target + 136], ax
        mov     eax, [source + 124]
        shl     eax, 10
        mov     [target + 138], eax
        mov     ax, [source + 120]
        mov     [target + 142], ax
        mov     eax, [source + 128]
        shl     eax, 10
        mov     [target + 144], eax
%endif

        mov     ah, 40h
        mov     bx, [target_handle]
        mov     cx, TARGET_SIZE
        mov     dx, target
        int     21h
        cmp     ax, cx
        jne     failed

%ifndef CALLS_ONLY
        ; One more in the record number: a 9 turns to 0 and carries, a
        ; blank in front becomes 1.
        mov     bx, line + NUMBER_END - 1
.digit: inc     byte [bx]
        cmp     byte [bx], '9' + 1
        je      .carry
        cmp     byte [bx], ' ' + 1
        jne     .counted
        mov     byte [bx], '1'
        jmp     .counted
.carry: mov     byte [bx], '0'
        dec     bx
        jmp     .digit
.counted:

        mov     di, line + NAME_AT
        cmp     byte [device], 0
        jne     .device
        mov     si, target
        mov     cl, 10
        rep     movsd
        movsb
        jmp     .shown
.device:
        movzx   cx, byte [source]
        cmp     cx, 41
        jbe     .name
        mov     cl, 41
.name:  mov     si, target
        mov     bx, shown
        jcxz    .blanks
.byte:  lodsb
        xlatb
        stosb
        loop    .byte
.blanks:
        ; The rest of the field as blanks, with at most 3 more in the
        ; privilege's blank columns after it.
        mov     cx, line + NAME_AT + 41 + 3
        sub     cx, di
        shr     cx, 2
        mov     eax, 20202020h
        rep     stosd
.shown:
%endif

        mov     ah, 40h
        mov     bx, 1
        mov     cx, LINE_SIZE
        mov     dx, line
        int     21h
        jmp     record

done:
        mov     ah, 3Eh
        mov     bx, bp
        int     21h
        mov     ah, 3Eh
        mov     bx, [target_handle]
        int     21h
        jc      failed
        mov     ax, 4C00h
        int     21h
failed:
        mov     ax, 4C01h
        int     21h

source_name     db      'SFUSERS.DAT', 0
target_name     db      'SIMPLEX\USERLIST.BBS', 0

%ifndef CALLS_ONLY
; Per level 0 to 99, and at 100 for every other: the privilege, its mark
; twice and a pad byte (the source's byte 270 goes there), then a blank and
; the privilege's 3 columns in the line.
%macro privilege 1
%if %1 == 255
        db      255, 255, 255, 0, ' 255'
%elif %1 >= 10
        db      %1, 0, 0, 0, '  ', '0' + %1 / 10, '0'
%else
        db      %1, 0, 0, 0, '   ', '0' + %1
%endif
%endmacro
        align   4
privileges:
        privilege 0
%assign level 1
%rep 99
%if level < 10
        privilege 1
%else
        privilege level / 10 * 10
%endif
%assign level level + 1
%endrep
        privilege 255

; NULs for the three short texts; for the name 32 NULs and then blanks.
nuls:
nuls_then_blanks times 32 db 0
                times 12 db ' '
%endif

        section .bss
        alignb  4
source          resb    SOURCE_SIZE + 1
        alignb  4
target          resb    TARGET_SIZE
line            resb    LINE_SIZE + 2
target_handle   resw    1
device          resb    1
        alignb  4
shown           resb    256
