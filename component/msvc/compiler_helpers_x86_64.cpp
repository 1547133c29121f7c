// The x86-64 helper of Microsoft's run-time: the stack probe.

// __chkstk: a frame of RAX bytes, 4 KiB or more. The system commits the stack a page at
// a time, behind a guard page, so each page is touched in order before the caller
// lowers the stack pointer past it; the caller does that itself, after the call. Every
// register but the flags is kept: the caller goes on using RAX and its argument
// registers.
__asm__(
    ".globl __chkstk\n"
    ".def __chkstk; .scl 2; .type 32; .endef\n"
    ".seh_proc __chkstk\n"
    "__chkstk:\n"
    "    pushq %rcx\n"
    "    .seh_pushreg %rcx\n"
    "    pushq %rax\n"
    "    .seh_pushreg %rax\n"
    "    .seh_endprologue\n"
    "    leaq 24(%rsp), %rcx\n"  // the stack pointer before the call
    "1:\n"
    "    cmpq $0x1000, %rax\n"
    "    jb 2f\n"
    "    subq $0x1000, %rcx\n"
    "    testq %rcx, (%rcx)\n"
    "    subq $0x1000, %rax\n"
    "    jmp 1b\n"
    "2:\n"
    "    subq %rax, %rcx\n"
    "    testq %rcx, (%rcx)\n"
    "    popq %rax\n"
    "    popq %rcx\n"
    "    retq\n"
    ".seh_endproc\n");
