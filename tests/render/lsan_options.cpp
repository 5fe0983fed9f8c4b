// Mesa's GL driver keeps a few allocations past exit through a library it unloads, which
// LeakSanitizer reports with no usable stack; the other suites still check our own leaks.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
