/* A DOS .COM: one segment, loaded at offset 100h behind the PSP. The image
   holds the code, the constants and the initialised data; behind it lie
   the zeroed data, the heap, the 2048-byte stack and the divide-fault
   handler's own stack, and the program keeps just that much memory. */
OUTPUT_FORMAT("elf32-i386")
ENTRY(_start)

SECTIONS
{
  . = 0x100;
  .text : { KEEP(*(.startup)) *(.text .text.*) }
  .rodata : { *(.rodata .rodata.*) }
  .init_array : {
    __init_array_start = .;
    KEEP(*(SORT(.init_array.*) .init_array))
    __init_array_end = .;
  }
  .data : { *(.data .data.*) }
  .bss (NOLOAD) : {
    __bss_start = .;
    *(.bss .bss.* COMMON)
    __bss_end = .;
  }
  . = ALIGN(16);
  dosHeapStart = .;
  . += 2304;
  dosHeapEnd = .;
  dosStackBottom = .;
  . += 2048;
  __stack_top = .;
  /* The divide-fault handler's stack, for a fault that comes on another
     stack; above the program's, so that the stack check leaves it be. */
  . += 512;
  dosFaultStackTop = .;
  __paragraphs = (dosFaultStackTop + 15) / 16;
  ASSERT(dosFaultStackTop <= 0xFFF0, "the program does not fit one 64 KB segment")
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.debug*) }
}
