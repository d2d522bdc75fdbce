#!/usr/bin/python3
"""`cmake --install` and scripts/install.sh lay the program out as a desktop expects it.

    install_test.py SOURCE_DIR BUILD_DIR APP_ID VERSION

Installs the build tree into temporary prefixes and checks the exact list of
files, the icon sizes, the desktop entry's keys, that the metainfo and the
entry carry the one application ID, that the program names it too (for
QGuiApplication::setDesktopFileName), and that the entry and each of its
actions start the installed program with a PATH that lacks the prefix's
folders, through GLib's launcher (the desktop's menu). Then runs
scripts/install.sh in a copy of the source, also under a prefix of odd
characters: a stripped program, an entry that starts it, an uninstall that
removes exactly those files and nothing beside them; a prefix that CMake
cannot list refused before anything is built; and, without sudo where it is
needed, one line that says what to run before anything is built.
"""

import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

import installed_layout
from installed_layout import ICON_SIZES, LayoutTest, icon_paths, installed_files

# Starts the entry and each of its actions as the desktop's menu does, through GLib's launcher
# with the PATH this runs with, and prints for each (the entry itself as "") the program that
# runs and its arguments, or null when nothing started (the launcher says nothing then). The
# program runs offscreen and is ended once seen; GLib hands over the started process, which is
# not this one's child, only as a pid, so it is watched through /proc.
LAUNCHER = """
import json
import os
import signal
import sys
import time
import gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio

def program_of(pid):
    # The launcher's helper, gio-launch-desktop, becomes the program; if it cannot, it ends.
    deadline = time.monotonic() + 60
    while True:
        try:
            program = os.readlink("/proc/%d/exe" % pid)
            with open("/proc/%d/cmdline" % pid, "rb") as f:
                arguments = [a.decode() for a in f.read().split(b"\\0")[1:-1]]
        except OSError:
            return None
        if os.path.basename(program) != "gio-launch-desktop" or time.monotonic() > deadline:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:  # it ended by itself meanwhile
                pass
            return [program, arguments]
        time.sleep(0.01)

try:
    info = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])
except TypeError:  # the constructor returned NULL: gtk-launch's "no such application"
    sys.exit()
context = Gio.AppLaunchContext()
context.setenv("QT_QPA_PLATFORM", "offscreen")
started = []
context.connect("launched", lambda _context, _info, data: started.append(data.unpack()["pid"]))
for action in [""] + info.list_actions():
    started.clear()
    if action:
        info.launch_action(action, context)
    else:
        info.launch([], context)
    print(json.dumps([action, program_of(started[0]) if started else None]))
"""
BARE_PATH = "/usr/bin:/bin"
# Where scripts/install.sh installs and uninstalls cleanly, in the test's folder: as under
# ~/.local, and under a name with what the shell or the desktop entry takes specially.
PREFIXES = ["home/.local", "x/it's \"odd\" $HOME `id` &|<> v2"]
# Where it refuses to at once: CMake writes its list of the installed files as a list of its own,
# split at a ";" and at a line break, and takes a "\" between the names of two folders.
REFUSED_PREFIXES = ["x/notes.txt;v2", "x/it's \"odd\" $HOME `id` &|<>;v2", "x/two\nlines",
                    "x/notes.txt\n", "x/notes.txt\\v2"]
REFUSAL = ('scripts/install.sh: a prefix holding ";", "\\" or a line break cannot be used: CMake '
           "would split its names there\n")
# The entry itself (named "") and each of its actions, with the arguments it adds.
LAUNCHES = [("", []), ("keyboard", ["--keyboard"])]


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n" or header[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", header[16:24])


def files_under(folder):
    return sorted(os.path.relpath(os.path.join(where, name), folder)
                  for where, _, names in os.walk(folder) for name in names)


def entry_keys(path):
    """The keys of the entry's own group, before the groups of its actions."""
    with open(path, encoding="utf-8") as f:
        group = f.read().split("\n[", 1)[0]
    return dict(line.split("=", 1) for line in group.splitlines() if "=" in line)


def started_by_entry(entry):
    """What the entry and each of its actions start with a bare PATH, as (action, program and
    arguments) pairs, and what the entry's own program printed for --version."""
    env = dict(os.environ, PATH=BARE_PATH)
    printed = subprocess.run([sys.executable, "-c", LAUNCHER, entry], env=env,
                             capture_output=True, text=True, check=True).stdout
    started = [tuple(json.loads(line)) for line in printed.splitlines()]
    if not started or started[0][1] is None:
        return started, None
    run = subprocess.run([started[0][1][0], "--version"], env=env, capture_output=True,
                         text=True)
    return started, run.stdout.strip() if run.returncode == 0 else None


def sections(program):
    listing = subprocess.run(["readelf", "-SW", program], check=True, capture_output=True,
                             text=True).stdout
    return re.findall(r"\]\s+(\.\S+)", listing)


class Install(LayoutTest):
    def test_lays_the_program_out_as_a_desktop_expects_it(self):
        source, build, app_id, version = self.arguments
        expect = self.expect

        # Under Debian's system prefixes the program goes where Debian puts games.
        for system_prefix in ("/usr", "/usr/local"):
            with tempfile.TemporaryDirectory() as staging:
                subprocess.run(["cmake", "--install", build, "--prefix", system_prefix],
                               check=True, stdout=subprocess.DEVNULL,
                               env=dict(os.environ, DESTDIR=staging))
                files = files_under(staging + system_prefix)
                expected = installed_files(app_id, "games")
                expect(files == expected, "installed under %s: %r, expected %r"
                       % (system_prefix, files, expected))
                # On the PATH of every user there.
                entry = entry_keys(os.path.join(staging + system_prefix, "share/applications",
                                                app_id + ".desktop"))
                expect(entry.get("Exec") == "dezuzo",
                       "Exec=%r under %s" % (entry.get("Exec"), system_prefix))

        # Any other prefix, also one whose name the entry must quote and escape.
        with tempfile.TemporaryDirectory() as folder:
            for prefix in (os.path.join(folder, "plain"),
                           os.path.join(folder, 'a "quoted" $name, `odd` folder')):
                print("prefix: " + prefix)
                subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                               stdout=subprocess.DEVNULL)
                files = files_under(prefix)
                icons = icon_paths()
                expected = installed_files(app_id)
                print("installed: " + ", ".join(files))
                expect(files == expected, "installed %r, expected %r" % (files, expected))
                expect(os.access(os.path.join(prefix, "bin/dezuzo"), os.X_OK),
                       "bin/dezuzo not executable")

                for size, icon in zip(ICON_SIZES, icons):
                    seen = png_size(os.path.join(prefix, icon))
                    expect(seen == (size, size), "%s is %r" % (icon, seen))

                entry_file = os.path.join(prefix, "share/applications/%s.desktop" % app_id)
                entry = entry_keys(entry_file)
                wanted = {"Type": "Application", "Name": "DEZuzo", "Icon": "dezuzo",
                          "Categories": "Game;CardGame;", "Terminal": "false",
                          "StartupWMClass": "dezuzo"}
                for key, value in wanted.items():
                    expect(entry.get(key) == value,
                           "desktop entry %s=%r" % (key, entry.get(key)))
                expect(re.search(r"[\u3040-\u30ff]", entry.get("Comment", "")) is not None,
                       "the desktop entry's Comment is not Japanese: %r" % entry.get("Comment"))
                print("Exec=" + entry.get("Exec", ""))
                if prefix.endswith("plain"):
                    expect(entry.get("Exec") == prefix + "/bin/dezuzo",
                           "Exec=%r" % entry.get("Exec"))
                self.expect_entry_starts(entry_file, os.path.join(prefix, "bin/dezuzo"), version)

                with open(os.path.join(prefix, "share/metainfo/%s.metainfo.xml" % app_id),
                          encoding="utf-8") as f:
                    metainfo = f.read()
                expect("<id>%s</id>" % app_id in metainfo, "metainfo <id> is not " + app_id)
                expect('<launchable type="desktop-id">%s.desktop</launchable>' % app_id
                       in metainfo, "metainfo <launchable> does not name %s.desktop" % app_id)
                expect("@" not in metainfo, "metainfo has an unreplaced @VARIABLE@")

                with open(os.path.join(prefix, "bin/dezuzo"), "rb") as f:
                    program = f.read()
                expect(app_id.encode("utf-16-le") in program or app_id.encode() in program,
                       "the program does not carry the application ID for its desktop file "
                       "name")
                needed = subprocess.run(["readelf", "-d", os.path.join(prefix, "bin/dezuzo")],
                                        capture_output=True, text=True).stdout
                expect("RUNPATH" not in needed and "RPATH" not in needed,
                       "the installed program keeps a library search path")

    def expect_entry_starts(self, entry_file, program, version):
        """The menu starts the installed program, from the entry and from each of its actions,
        without the prefix's bin/ on the PATH."""
        started, said = started_by_entry(entry_file)
        print("started with PATH=%s: %r" % (BARE_PATH, started))
        program = os.path.realpath(program)
        expected = [(action, [program, arguments]) for action, arguments in LAUNCHES]
        self.expect(started == expected, "with PATH=%s the entry started %r, not %r"
                    % (BARE_PATH, started, expected))
        self.expect(said == "dezuzo " + version, "the entry's program said %r" % said)

    def test_install_script_installs_and_uninstalls(self):
        source = self.arguments[0]
        expect = self.expect

        with tempfile.TemporaryDirectory() as folder:
            copy = copy_of_source(source, folder)
            beside = os.path.join(folder, "x")
            os.makedirs(beside)
            notes = os.path.join(beside, "notes.txt")
            with open(notes, "w") as f:
                f.write("not ours\n")

            for name in REFUSED_PREFIXES:
                prefix = os.path.join(folder, name)
                for command in (["scripts/install.sh", prefix],
                                ["scripts/install.sh", "--uninstall", prefix]):
                    result = run(copy, command)
                    print("%r: status %d, %r" % (command[1:], result.returncode,
                                                 result.stdout + result.stderr))
                    expect((result.returncode, result.stdout, result.stderr) == (2, "", REFUSAL),
                           "%r: status %d, %r" % (command[1:], result.returncode,
                                                  (result.stdout + result.stderr)[-2000:]))
            expect(os.listdir(beside) == ["notes.txt"], "made beside x/notes.txt: %r"
                   % os.listdir(beside))
            expect(not os.path.exists(os.path.join(copy, "build")),
                   "something was built for a refused prefix")

            for name in PREFIXES:
                self.expect_script_installs_and_uninstalls(copy, os.path.join(folder, name),
                                                           notes)
            for survivor in (notes, os.path.join(copy, "README.md")):
                expect(os.path.isfile(survivor), "%s was removed" % survivor)

    def expect_script_installs_and_uninstalls(self, copy, prefix, notes):
        _, _, app_id, version = self.arguments
        expect = self.expect
        print("prefix: %r" % prefix)
        installed = run(copy, ["scripts/install.sh", prefix])
        expect(installed.returncode == 0, "scripts/install.sh ended with status %d: %s"
               % (installed.returncode, installed.stderr[-2000:]))
        files = files_under(prefix)
        expect(files == installed_files(app_id), "installed %r" % files)

        # Stripped as the package's program is: no symbols, no debug information, no notes of
        # the compiler.
        program = os.path.join(prefix, "bin/dezuzo")
        kept = [name for name in sections(program)
                if name in (".symtab", ".comment", ".note") or name.startswith(".debug")]
        print("bin/dezuzo: %d bytes" % os.path.getsize(program))
        expect(kept == [], "the installed program keeps %r" % kept)
        self.expect_entry_starts(
            os.path.join(prefix, "share/applications/%s.desktop" % app_id), program, version)

        # The uninstall removes exactly what the install put there, even when its list names
        # more, as a list split at a ";" did: a file beside the prefix, the same through "..", a
        # file where the command runs, a folder of the prefix.
        others = [os.path.join(prefix, name) for name in
                  ("bin/other-program", "share/applications/other.desktop")]
        for other in others:
            with open(other, "w") as f:
                f.write("not ours\n")
        record = os.path.join(copy, "build/installed" + os.path.realpath(prefix),
                              "install_manifest.txt")
        with open(record) as f:
            listed = f.read().rstrip("\n").split("\n")
        with open(record, "w") as f:
            f.write("\n".join(listed + [
                notes, os.path.join(prefix, os.path.relpath(notes, prefix)), "README.md",
                os.path.join(prefix, "share/doc/dezuzo")]) + "\n")
        removed = run(copy, ["scripts/install.sh", "--uninstall", prefix])
        print(removed.stdout, end="")
        expect((removed.returncode, removed.stdout, removed.stderr)
               == (0, "Removed the %d files installed under %s\n" % (len(files), prefix), ""),
               "--uninstall: status %d, %r" % (removed.returncode,
                                               removed.stdout + removed.stderr))
        left = files_under(prefix)
        expect(left == sorted(os.path.relpath(o, prefix) for o in others),
               "left after --uninstall: %r" % left)
        expect(not os.path.exists(os.path.join(prefix, "share/doc/dezuzo")),
               "share/doc/dezuzo is left")
        again = run(copy, ["scripts/install.sh", "--uninstall", prefix])
        expect(again.returncode == 1 and again.stdout == "" and again.stderr.count("\n") == 1,
               "a second --uninstall: status %d, %r" % (again.returncode, again.stderr))

    def test_without_sudo_says_what_to_run_before_building(self):
        source = self.arguments[0]
        expect = self.expect

        with tempfile.TemporaryDirectory() as folder:
            os.chmod(folder, 0o755)
            copy = copy_of_source(source, folder)
            path = path_without_sudo(folder)
            # (command, status, what it says); a refused prefix is refused before sudo is asked.
            cases = [
                (["scripts/install.sh", "/usr/local"], 1,
                 "scripts/install.sh: /usr/local is not writable and sudo is not installed; as "
                 "root, run: scripts/install.sh /usr/local\n"),
                (["scripts/install.sh", "--uninstall", "/usr/local"], 1,
                 "scripts/install.sh: /usr/local is not writable and sudo is not installed; as "
                 "root, run: scripts/install.sh --uninstall /usr/local\n"),
                (["scripts/install.sh", "/usr/local/notes;v2"], 2, REFUSAL),
                # Each package named once, in the order first given, as by scripts/test.sh,
                # whose lists share some.
                (["bash", "-c", 'source scripts/common.sh && need_packages "$@"',
                  "scripts/play.sh", "dezuzo-absent-package", "python3", "dezuzo-absent-other",
                  "dezuzo-absent-package", "python3", "dezuzo-absent-other"], 1,
                 "scripts/play.sh: needs dezuzo-absent-package dezuzo-absent-other, and sudo is "
                 "not installed; as root, run: apt-get install dezuzo-absent-package "
                 "dezuzo-absent-other\n"),
            ]
            for command, status, line in cases:
                result = run(copy, command, path=path, as_user=True)
                print("%s: status %d, %r" % (" ".join(command), result.returncode,
                                            result.stdout + result.stderr))
                expect((result.returncode, result.stdout, result.stderr) == (status, "", line),
                       "%s: status %d, %r" % (" ".join(command), result.returncode,
                                             (result.stdout + result.stderr)[-2000:]))
            expect(not os.path.exists(os.path.join(copy, "build")), "something was built")


def copy_of_source(source, folder):
    """The source tree without its build folders, so that the scripts build there."""
    copy = os.path.join(folder, "source")
    shutil.copytree(source, copy, symlinks=True, ignore=lambda where, names: [
        name for name in names
        if where == source and (name.startswith("build") or name == ".git")])
    return copy


def path_without_sudo(folder):
    """A PATH with every program of this one but sudo."""
    tools = os.path.join(folder, "tools")
    os.makedirs(tools)
    for where in os.environ["PATH"].split(os.pathsep):
        if not os.path.isdir(where):
            continue
        for name in os.listdir(where):
            link = os.path.join(tools, name)
            if name != "sudo" and not os.path.lexists(link):
                os.symlink(os.path.join(where, name), link)
    return tools


def run(copy, command, path=None, as_user=False):
    """Runs the command in the copy; as_user runs it as nobody when this runs as root."""
    env = dict(os.environ)
    if path:
        env["PATH"] = path
    if as_user and os.geteuid() == 0:
        command = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"] + command
    return subprocess.run(command, cwd=copy, env=env, capture_output=True, text=True)


if __name__ == "__main__":
    installed_layout.main(4)
