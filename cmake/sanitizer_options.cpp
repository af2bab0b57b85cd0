// The options every sanitizer build of ours runs with, read by the sanitizer runtimes before
// the ASAN_OPTIONS / UBSAN_OPTIONS of the environment (which still override them). Built in,
// so the tests, the game they start and a binary started by hand all behave the same.
//
// intercept_tls_get_addr=0: GCC 12's runtime guesses a thread-local block's size from a
// header that current glibc no longer writes. When a block of the GL driver's (which is
// loaded with dlopen and has thread-local data) happens to sit where that header would be,
// the leak checker's tracer reads garbage at exit and dies after the tests passed. Without
// the interception the leak check still scans every thread's stack and static TLS.

extern "C" {

const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0"; }

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

}
