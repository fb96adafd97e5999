// The main function of the suites that have none of their own: Googletest's,
// ending the process only once every other thread has ended.
#include <gtest/gtest.h>

#include "support/process_end.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  test_support::ExitOnceOtherThreadsEnd(RUN_ALL_TESTS());
}
