#ifndef DEZUZO_TESTS_UI_END_PROGRAM_CHILD_H
#define DEZUZO_TESTS_UI_END_PROGRAM_CHILD_H

namespace dezuzo::test {

// The test binary started with this argument plays a short game in a child process: it
// opens the About dialog, clicks the losing card and dismisses the message. Everything it
// sees goes to standard output, one line each.
inline constexpr char kEndProgramChildArgument[] = "--end-program-child";

// Returns only if the program was not ended, with a status the parent reports as failure.
int RunEndProgramChild();

}  // namespace dezuzo::test

#endif  // DEZUZO_TESTS_UI_END_PROGRAM_CHILD_H
