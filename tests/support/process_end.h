// Ending a test process only once it is down to one thread. A thread still
// running while the process tears down its libraries can be stopped in the
// middle of them (Wine stops it with a signal that may only arrive once the
// C runtime of the loader is half gone, and the process dies of SIGSEGV
// after every test passed). Googletest keeps such a thread for the main
// thread's per-thread data; it ends when the main thread does.
#ifndef TESTS_SUPPORT_PROCESS_END_H_
#define TESTS_SUPPORT_PROCESS_END_H_

namespace test_support {

// Ends the calling (main) thread; a thread of its own then waits for every
// other thread of the process to end, at most a few seconds (naming those
// that do not on stderr), and exits the process with |exit_code|.
[[noreturn]] void ExitOnceOtherThreadsEnd(int exit_code);

}  // namespace test_support

#endif  // TESTS_SUPPORT_PROCESS_END_H_
