"""An X server of a test's own: Xvfb on a display number that the server picks itself, so that
any number of them run side by side. It listens on no TCP port and does not reset when its
last client leaves, which would keep the next client waiting for a moment. Needs the Debian
package xvfb."""

import os
import select
import subprocess

START_TIMEOUT_S = 20


class Xvfb:
    """Runs from its creation until stop() or the end of a `with` block; `display` is its name
    for DISPLAY, such as ":12"."""

    def __init__(self, size, options=(), log=None):
        """Starts the server with a screen of size (width, height) at 24 bits a pixel and the
        further command-line options given; what it writes goes to the file named `log`, which
        the error quotes when it does not start."""
        read_end, write_end = os.pipe()
        with os.fdopen(read_end, "rb") as report, open(log or os.devnull, "wb") as output:
            try:
                self.process = subprocess.Popen(
                    ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % size,
                     "-nolisten", "tcp", "-noreset", *options],
                    pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=output,
                    stderr=output)
            finally:
                os.close(write_end)
            # The server writes its display number once it accepts connections.
            ready, _, _ = select.select([report], [], [], START_TIMEOUT_S)
            number = report.readline().strip() if ready else b""
        if not number:
            self.stop()
            said = ""
            if log is not None:
                with open(log, errors="replace") as written:
                    said = ": " + written.read().strip()
            raise RuntimeError("Xvfb did not start" + said)
        self.display = ":" + number.decode()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
        return False
