#!/usr/bin/python3
# The instructions that a DOS program of this project runs per record,
# counted one by one: the .COM runs on an emulated 386 in real mode
# (Debian's python3-unicorn) with the few DOS calls that a run makes
# answered here, from memory. It converts a file of N records and one of
# 2N, and the difference, divided by N, is the cost of one record, by
# function (from the ELF program's symbols), with the 66h and 67h prefixes
# that 32-bit operands and addresses cost in 16-bit code. DOS's own work
# is no part of it: each INT 21h counts as one instruction.
#
#   bench/dos_profile.py ELF COM SFUSERS.DAT-MAKER [N [file|nul]]
#
# ELF is the linked program (build/dos/quendix), COM the .COM made of it
# (build/dos/QUENDIX.COM), the maker build/make_sfusers. For a .COM with no
# ELF program, such as FLOOR.COM, ELF is - and the count is not split by
# function. Standard output
# goes to a file, or to NUL, a character device.
import bisect
import subprocess
import sys
import tempfile

try:
    from unicorn import Uc, UC_ARCH_X86, UC_MODE_16, UC_HOOK_CODE, UC_HOOK_INTR
except ImportError:
    sys.exit('bench/dos_profile.py needs unicorn (Debian: python3-unicorn; '
             'tools/install-test-packages.sh --bench installs it)')
from unicorn.x86_const import (UC_X86_REG_AX, UC_X86_REG_BX, UC_X86_REG_CX,
                               UC_X86_REG_DX, UC_X86_REG_SI, UC_X86_REG_DI,
                               UC_X86_REG_CS, UC_X86_REG_DS, UC_X86_REG_ES,
                               UC_X86_REG_SS, UC_X86_REG_SP, UC_X86_REG_EFLAGS,
                               UC_X86_REG_IP)

SEGMENT = 0x1000
BASE = SEGMENT * 16


def symbols(elf):
    if elf == '-':
        return [], []
    out = subprocess.run(['nm', '-C', '--defined-only', '-n', elf],
                         capture_output=True, text=True, check=True).stdout
    table = []
    for line in out.splitlines():
        parts = line.split(' ', 2)
        if len(parts) == 3 and parts[1] in 'tTwW':
            table.append((int(parts[0], 16), parts[2]))
    table.sort()
    return [a for a, _ in table], [n for _, n in table]


class Dos:
    def __init__(self, com, files, answers, to_nul):
        self.uc = Uc(UC_ARCH_X86, UC_MODE_16)
        self.uc.mem_map(0, 0x100000)
        psp = bytearray(256)
        psp[0:2] = b'\xcd\x20'
        psp[2:4] = (SEGMENT + 0x1000).to_bytes(2, 'little')  # 64 KB
        psp[0x80] = 0
        psp[0x81] = 0x0D
        self.uc.mem_write(BASE, bytes(psp))
        self.uc.mem_write(BASE + 0x100, com)
        for reg in (UC_X86_REG_CS, UC_X86_REG_DS, UC_X86_REG_ES,
                    UC_X86_REG_SS):
            self.uc.reg_write(reg, SEGMENT)
        self.uc.reg_write(UC_X86_REG_SP, 0xFFFE)
        self.files = files  # upper-case name -> bytearray
        self.handles = {0: ['<in>', 0], 1: ['<out>', 0], 2: ['<err>', 0]}
        self.answers = answers
        self.to_nul = to_nul
        self.out = bytearray()
        self.err = bytearray()
        self.status = None
        self.uc.hook_add(UC_HOOK_INTR, self.interrupt)

    def reg(self, r):
        return self.uc.reg_read(r)

    # Where an offset lies in the segment that DS (or ES) holds: the
    # program runs in the segment that begins at its first byte, 10h
    # paragraphs above its PSP.
    def at(self, offset, segment=UC_X86_REG_DS):
        return self.reg(segment) * 16 + offset

    def string(self, offset):
        data = self.uc.mem_read(self.at(offset), 128)
        return bytes(data[:data.index(0)]).decode('latin-1')

    def answer(self, ax=None, carry=False, **regs):
        if ax is not None:
            self.uc.reg_write(UC_X86_REG_AX, ax & 0xFFFF)
        names = {'bx': UC_X86_REG_BX, 'cx': UC_X86_REG_CX,
                 'dx': UC_X86_REG_DX}
        for name, value in regs.items():
            self.uc.reg_write(names[name], value & 0xFFFF)
        flags = self.reg(UC_X86_REG_EFLAGS)
        self.uc.reg_write(UC_X86_REG_EFLAGS,
                          flags | 1 if carry else flags & ~1)

    def interrupt(self, uc, number, _):
        if number == 0x20:
            self.status = 0
            uc.emu_stop()
            return
        if number != 0x21:
            raise RuntimeError('INT %02Xh' % number)
        ax, bx, cx, dx = (self.reg(r) for r in (UC_X86_REG_AX, UC_X86_REG_BX,
                                                UC_X86_REG_CX, UC_X86_REG_DX))
        ah, al = ax >> 8, ax & 0xFF
        if ah == 0x30:
            self.answer(0x0005)
        elif ah == 0x4A or ah == 0x25 or ah == 0x0C:
            self.answer(ax)
        elif ah == 0x35:
            self.answer(ax, bx=0)
        elif ah == 0x2A:
            self.answer(ax, cx=2026, dx=12 << 8 | 25)
        elif ah == 0x2C:
            self.answer(ax, cx=14 << 8 | 5, dx=0)
        elif ah == 0x19:
            self.answer(2)
        elif ah == 0x47:
            self.uc.mem_write(self.at(self.reg(UC_X86_REG_SI)), b'\0')
            self.answer(ax)
        elif ah == 0x43:
            name = self.string(dx).upper()
            if name in self.files or name in ('SIMPLEX',):
                self.answer(ax, cx=0x10 if name == 'SIMPLEX' else 0x20)
            else:
                self.answer(2, carry=True)
        elif ah == 0x60:
            name = 'C:\\' + self.string(self.reg(UC_X86_REG_SI)).upper()
            self.uc.mem_write(self.at(self.reg(UC_X86_REG_DI),
                                      UC_X86_REG_ES),
                              name.encode('latin-1') + b'\0')
            self.answer(ax)
        elif ah == 0x3D or ah == 0x3C:
            name = self.string(dx).upper()
            if name == 'NUL':
                handle = max(self.handles) + 1
                self.handles[handle] = ['<nul>', 0]
                self.answer(handle)
            elif ah == 0x3D and name not in self.files:
                self.answer(2, carry=True)
            else:
                if ah == 0x3C:
                    self.files[name] = bytearray()
                handle = max(self.handles) + 1
                self.handles[handle] = [name, 0]
                self.answer(handle)
        elif ah == 0x44:
            if bx == 1:
                self.answer(ax, dx=0x84 if self.to_nul else 0x02)
            elif bx in (0, 2):
                self.answer(ax, dx=0x02)
            elif bx in self.handles:
                name = self.handles[bx][0]
                self.answer(ax, dx=0x84 if name == '<nul>' else 0x02)
            else:
                self.answer(6, carry=True)
        elif ah == 0x3F:
            name, at = self.handles[bx]
            data = self.answers if bx == 0 else self.files[name]
            chunk = bytes(data[at:at + cx])
            self.handles[bx][1] = at + len(chunk)
            self.uc.mem_write(self.at(dx), chunk)
            self.answer(len(chunk))
        elif ah == 0x40:
            chunk = bytes(self.uc.mem_read(self.at(dx), cx))
            name, at = self.handles[bx]
            if bx == 1:
                if not self.to_nul:
                    self.out += chunk
            elif bx == 2:
                self.err += chunk
            elif name != '<nul>':
                f = self.files[name]
                f[at:at + len(chunk)] = chunk
                self.handles[bx][1] = at + len(chunk)
            self.answer(cx)
        elif ah == 0x42:
            name, at = self.handles[bx]
            size = len(self.files[name]) if name in self.files else 0
            to = (cx << 16 | dx) + (0, at, size)[al]
            self.handles[bx][1] = to
            self.answer(to & 0xFFFF, dx=to >> 16)
        elif ah == 0x38:
            # No country information: the program folds letters by its
            # own table.
            self.answer(1, carry=True)
        elif ah == 0x57:
            self.answer(ax, cx=0, dx=0)
        elif ah == 0x3E or ah == 0x68:
            self.answer(ax)
        elif ah == 0x4C:
            self.status = al
            uc.emu_stop()
        else:
            raise RuntimeError('INT 21h AH=%02Xh' % ah)


def run(com, elf_table, source, to_nul):
    files = {'SFUSERS.DAT': bytearray(source)}
    dos = Dos(com, files, b'SFUSERS.DAT\r\nSIMPLEX\r\n', to_nul)
    starts, names = elf_table
    counts = {}
    prefixes = {0x66: 0, 0x67: 0}
    uc = dos.uc

    def code(uc, address, size, _):
        offset = address - BASE - 0x100  # the program is linked at 0
        i = bisect.bisect_right(starts, offset) - 1
        name = names[i] if i >= 0 else '(the program)'
        counts[name] = counts.get(name, 0) + 1
        for byte in uc.mem_read(address, min(size, 4)):
            if byte in prefixes:
                prefixes[byte] += 1
            elif byte not in (0x26, 0x2E, 0x36, 0x3E, 0xF2, 0xF3):
                break

    uc.hook_add(UC_HOOK_CODE, code)
    uc.emu_start(BASE + 0x100, 0)
    if dos.status != 0:
        raise RuntimeError('status %s: %s' % (dos.status, bytes(dos.err)))
    return counts, prefixes, dos


def main():
    elf, com_path, maker = sys.argv[1:4]
    n = int(sys.argv[4]) if len(sys.argv) > 4 else 500
    to_nul = len(sys.argv) > 5 and sys.argv[5] == 'nul'
    com = open(com_path, 'rb').read()
    table = symbols(elf)
    with tempfile.TemporaryDirectory() as work:
        subprocess.run([maker, work + '/A', str(2 * n)], check=True)
        source = open(work + '/A', 'rb').read()
    small = run(com, table, source[:n * 315], to_nul)
    large = run(com, table, source, to_nul)
    per = {}
    for name, count in large[0].items():
        per[name] = (count - small[0].get(name, 0)) / n
    total = sum(per.values())
    print('%s, output to %s: %.1f instructions a record, %.1f 66h and '
          '%.1f 67h prefixes' %
          (com_path, 'NUL' if to_nul else 'a file', total,
           (large[1][0x66] - small[1][0x66]) / n,
           (large[1][0x67] - small[1][0x67]) / n))
    for name, count in sorted(per.items(), key=lambda x: -x[1]):
        if abs(count) >= 0.05:
            print('%8.1f  %s' % (count, name))


if __name__ == '__main__':
    main()
