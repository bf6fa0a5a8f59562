// Pictures are drawn by the software GL driver, whose worker threads LeakSanitizer's tracer
// cannot stop: it crashes at exit. This binary keeps the address and undefined-behaviour checks
// and leaves out only the leak check; every other test binary keeps it.
extern "C" int __lsan_is_turned_off() { return 1; }
