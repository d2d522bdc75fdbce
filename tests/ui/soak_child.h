#ifndef DEZUZO_TESTS_UI_SOAK_CHILD_H
#define DEZUZO_TESTS_UI_SOAK_CHILD_H

namespace dezuzo::test {

// The test binary started with this argument, a seed and a number of actions plays that many
// random actions on a real Form1: clicks on cards (the losing one rarely) and on the pass
// button, entries of both menus chosen by clicking the menu bar and the open menu, and closing
// the About dialog. It checks and dismisses every message box as the window tests do (a box
// that breaks the rules' convention ends it with a failure). It reports on standard output, one
// line: "finished N" when all N actions are done and the window is gone, or "ended after N by TEXT"
// when the game's end message TEXT came after N actions; the program then ends by itself.
// Where LeakSanitizer runs, the end message first checks for leaks, and a leak ends the child
// with kSoakLeakStatus.
inline constexpr char kSoakChildArgument[] = "--soak-child";
inline constexpr int kSoakLeakStatus = 41;

int RunSoakChild(unsigned seed, int actions);

}  // namespace dezuzo::test

#endif  // DEZUZO_TESTS_UI_SOAK_CHILD_H
