"""The Windows programs under Wine against the Linux build: the CLI's outputs,
the serial link through Wine's COM mapping to the Linux simulator, the
program folder, file names, the installer and the window.

Run by tools/test-windows.sh, which names the folders in the environment:
QUAYLINE_WINDOWS_PACKAGE (the staged Quayline/ folder, the zip and the
installer), QUAYLINE_LINUX_BUILD (the Linux build tree) and
QUAYLINE_WINE_PREFIX (made fresh once for the whole run)."""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "support"))
from wine_programs import SimulatedBase, WinePrefix, XvfbDisplay, xwd_to_png  # noqa: E402

PACKAGE = pathlib.Path(os.environ.get("QUAYLINE_WINDOWS_PACKAGE", ROOT / "build-windows" / "package"))
LINUX_BUILD = pathlib.Path(os.environ.get("QUAYLINE_LINUX_BUILD", ROOT / "build"))
PREFIX = WinePrefix(os.environ.get("QUAYLINE_WINE_PREFIX", PACKAGE / "wine-prefix"))

PROGRAMS = PACKAGE / "Quayline"
SCREENSHOTS = PACKAGE / "screenshots"
WINDOWS_CLI = PROGRAMS / "quayline-cli.exe"
LINUX_CLI = LINUX_BUILD / "src" / "app" / "quayline-cli"
BASESIM = LINUX_BUILD / "src" / "app" / "quayline-basesim"

# Configurations the tool did not write: a full sheet, the loader's odd
# and small seeds.
FIXTURES = [ROOT / "bench" / "full_sheet.cfg", ROOT / "fuzz" / "corpus" / "cfg_loader" / "small.cfg",
            ROOT / "fuzz" / "corpus" / "cfg_loader" / "odd.cfg"]


def setUpModule():
    if os.environ.get("QUAYLINE_WINE_PREFIX_READY") != "1":
        PREFIX.create()


def tearDownModule():
    PREFIX.stop()


def run_linux(args, cwd, env=None):
    return subprocess.run([str(LINUX_CLI), *map(str, args)], cwd=cwd, capture_output=True,
                          env=dict(os.environ, QT_QPA_PLATFORM="offscreen", **(env or {})),
                          timeout=120)


class Folder:
    """A scratch folder that both builds see, Linux by path, Windows as Z:."""

    def __enter__(self):
        self.path = pathlib.Path(tempfile.mkdtemp(prefix="quayline-wine-"))
        return self.path

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)


class CliMatchesLinux(unittest.TestCase):
    """What differs by design: nothing in these outputs. The Windows tool
    writes its standard output in binary, so even the line ends agree."""

    def same_run(self, args, folder):
        """Runs both tools in `folder` with file names relative to it."""
        linux = run_linux(args, folder)
        windows = PREFIX.run([WINDOWS_CLI, *args], cwd=folder)
        self.assertEqual(windows.returncode, linux.returncode, (args, windows.stderr))
        self.assertEqual(windows.stdout.decode("utf-8"), linux.stdout.decode("utf-8"), args)
        return linux, windows

    def test_reading_commands_print_the_same(self):
        with Folder() as folder:
            names = []
            for i, fixture in enumerate(FIXTURES):
                names.append(f"c{i}.cfg")
                shutil.copy(fixture, folder / names[-1])
            for name in names:
                for args in (["info", name], ["commands", name, "--data"], ["commands", name],
                             ["commands", name, "--words"], ["preview", name, "--mask", "1"]):
                    with self.subTest(args=args):
                        self.same_run(args, folder)
            with self.subTest("diff"):
                self.same_run(["diff", names[0], names[1]], folder)
                self.same_run(["diff", names[1], names[1]], folder)
            with self.subTest("a file that is not there"):
                self.same_run(["info", "missing.cfg"], folder)

    def test_barcode_bitmaps_are_the_same(self):
        with Folder() as folder:
            # The last is refused alike: it is outside the code set.
            for i, text in enumerate(["QRB", "Quayline 0123456789", "\u00e9t\u00e9"]):
                with self.subTest(text=text):
                    self.same_run(["barcode", text, f"windows{i}.bmp"], folder)
                    run_linux(["barcode", text, f"linux{i}.bmp"], folder)
                    made = [folder / f"{side}{i}.bmp" for side in ("windows", "linux")]
                    self.assertEqual(made[0].exists(), made[1].exists())
                    if made[1].exists():
                        self.assertEqual(made[0].read_bytes(), made[1].read_bytes())

    def test_pdf_sheets_hold_the_same_text(self):
        with Folder() as folder:
            shutil.copy(FIXTURES[0], folder / "sheet.cfg")
            args = ["sheets", "sheet.cfg", "--customer", "Dock 4", "--pdf"]
            self.same_run(args + ["windows.pdf"], folder)
            run_linux(args + ["linux.pdf"], folder)
            text = [subprocess.run(["pdftotext", folder / f, "-"], capture_output=True,
                                   check=True).stdout for f in ("windows.pdf", "linux.pdf")]
            self.assertGreater(len(text[1]), 200)
            self.assertEqual(text[0], text[1])


class WindowsFiles(unittest.TestCase):

    def test_file_names_outside_the_ansi_code_page(self):
        name = "\u0421\u043a\u043b\u0430\u0434 \u6e2f \u00e9t\u00e9.cfg"
        with Folder() as folder:
            shutil.copy(FIXTURES[0], folder / name)
            windows = PREFIX.run([WINDOWS_CLI, "info", name], cwd=folder)
            linux = run_linux(["info", name], folder)
            self.assertEqual(windows.returncode, 0, windows.stderr)
            self.assertEqual(windows.stdout, linux.stdout)
            out = "\u00fcber \u6e2f.pdf"
            windows = PREFIX.run([WINDOWS_CLI, "sheets", name, "--pdf", out], cwd=folder)
            self.assertEqual(windows.returncode, 0, windows.stderr)
            self.assertTrue((folder / out).is_file())

    def test_program_folder_is_per_user_in_appdata(self):
        appdata = PREFIX.user_folder("AppData", "Roaming", "Quayline")
        shutil.rmtree(appdata, ignore_errors=True)
        windows = PREFIX.run([WINDOWS_CLI, "terminals", "a"])
        self.assertEqual(windows.returncode, 0, windows.stderr)
        self.assertTrue(appdata.is_dir())
        # Nothing is written beside the programs.
        self.assertFalse(any(p.suffix.lower() == ".ini" for p in PROGRAMS.iterdir()))


class SerialLinkThroughWine(unittest.TestCase):
    """Qt's Windows serial code end to end: Wine maps COMn onto the Linux
    simulator's pseudo-terminal."""

    def test_load_save_verify_and_deploy(self):
        # A configuration the serial line can carry (the full sheet's masks
        # reach its end markers).
        small = ROOT / "fuzz" / "corpus" / "cfg_loader" / "small.cfg"
        with Folder() as folder:
            shutil.copy(small, folder / "small.cfg")
            with SimulatedBase(BASESIM) as base:
                # From COM10 on the port is \\.\COMn: one port of each kind.
                for port in (3, 12):
                    PREFIX.map_com(port, base.device)
                    with self.subTest(port=port):
                        run = PREFIX.run([WINDOWS_CLI, "load", "--port", f"COM{port}",
                                          f"loaded{port}.cfg"], cwd=folder)
                        self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(run_linux(["diff", "loaded3.cfg", "loaded12.cfg"], folder).returncode, 0)
                run = PREFIX.run([WINDOWS_CLI, "save", "--port", "COM12", "--verify", "small.cfg"],
                                 cwd=folder)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertIn(b"verified 3 cells", run.stdout)
                run = PREFIX.run([WINDOWS_CLI, "load", "--port", "COM3", "back.cfg"], cwd=folder)
                self.assertEqual(run.returncode, 0, run.stderr)
                linux = run_linux(["load", "--port", base.device, "linux.cfg"], folder)
                self.assertEqual(linux.returncode, 0, linux.stderr)
            # The save changed the base, and both builds read alike what it holds.
            self.assertEqual(run_linux(["diff", "loaded3.cfg", "back.cfg"], folder).returncode, 1)
            same = run_linux(["diff", "linux.cfg", "back.cfg"], folder)
            self.assertEqual(same.returncode, 0, same.stdout)

            with SimulatedBase(BASESIM) as one, SimulatedBase(BASESIM) as two:
                PREFIX.map_com(4, one.device)
                PREFIX.map_com(11, two.device)
                run = PREFIX.run([WINDOWS_CLI, "deploy", "small.cfg", "--port", "COM4", "--port",
                                  "COM11", "--log", "deploy.csv"], cwd=folder, timeout=300)
                self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
                lines = run.stdout.decode().splitlines()
                self.assertEqual(len(lines), 2, lines)
                self.assertTrue(all("verified" in line for line in lines), lines)
                # A header, then a line a base.
                self.assertEqual(len((folder / "deploy.csv").read_text().splitlines()), 3)

    def test_a_base_that_does_not_answer(self):
        with Folder() as folder, SimulatedBase(BASESIM, "--no-answer") as base:
            PREFIX.map_com(5, base.device)
            run = PREFIX.run([WINDOWS_CLI, "load", "--port", "COM5", "x.cfg"], cwd=folder)
            self.assertNotEqual(run.returncode, 0)
            self.assertIn(b"Base not connected or bad parameters", run.stderr)
            self.assertFalse((folder / "x.cfg").exists())


class PackagesUnderWine(unittest.TestCase):
    """The zip and the installer, used as a new user would."""

    def info_matches_linux(self, cli):
        run = PREFIX.run([cli, "info", PREFIX.windows_path(FIXTURES[0])])
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stdout, run_linux(["info", FIXTURES[0]], ROOT).stdout)

    def test_portable_zip_runs_where_it_is_unpacked(self):
        archive = next(PACKAGE.glob("Quayline-*-windows-portable.zip"))
        with Folder() as folder:
            subprocess.run(["unzip", "-q", archive, "-d", folder], check=True)
            self.info_matches_linux(folder / "Quayline" / "quayline-cli.exe")

    def test_silent_install_run_and_uninstall(self):
        setup = next(PACKAGE.glob("Quayline-*-setup.exe"))
        installed = PREFIX.drive_c() / "Program Files" / "Quayline"
        menu = PREFIX.drive_c() / "ProgramData" / "Microsoft" / "Windows" / "Start Menu" / \
            "Programs" / "Quayline"
        run = PREFIX.run([setup, "/S"], timeout=300)
        self.assertEqual(run.returncode, 0, run.stderr)
        PREFIX.wait()
        for program in ("quayline.exe", "quayline-cli.exe", "quayline-cli-pdf.exe",
                        "Uninstall.exe", "platforms/qwindows.dll", "Qt6Core.dll"):
            self.assertTrue((installed / program).is_file(), program)
        self.assertTrue((menu / "Quayline.lnk").is_file())
        association = PREFIX.run(["reg", "query", r"HKLM\Software\Classes\.cfg"])
        self.assertIn(b"Quayline.Configuration", association.stdout)
        self.info_matches_linux(installed / "quayline-cli.exe")

        run = PREFIX.run([installed / "Uninstall.exe", "/S"], timeout=300)
        self.assertEqual(run.returncode, 0, run.stderr)
        # The uninstaller runs on from a copy of itself: wait for it.
        PREFIX.wait()
        self.assertFalse(installed.exists(), list(installed.rglob("*")) if installed.exists() else "")
        self.assertFalse(menu.exists())
        association = PREFIX.run(["reg", "query", r"HKLM\Software\Classes\.cfg"])
        self.assertNotIn(b"Quayline.Configuration", association.stdout)


class WindowUnderWine(unittest.TestCase):
    """The window program on an X display through Wine's own driver."""

    def test_main_window_shows_and_exit_ends_it(self):
        with XvfbDisplay() as display:
            env = {"DISPLAY": display.name}
            gui = PREFIX.start([PROGRAMS / "quayline.exe"], env=env)
            try:
                found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                        "Quayline"], env=dict(os.environ, **env),
                                       capture_output=True, text=True, timeout=90)
                window = found.stdout.split()[0]
                SCREENSHOTS.mkdir(parents=True, exist_ok=True)

                def screenshot(name):
                    shot = subprocess.run(["xwd", "-silent", "-id", window, "-display",
                                           display.name], capture_output=True, check=True,
                                          timeout=30).stdout
                    return shot, xwd_to_png(shot, SCREENSHOTS / name)

                start, _ = screenshot("start-panel.png")
                # The start panel covers the buttons for its five seconds.
                time.sleep(6.5)
                shot, colours = screenshot("main-window.png")
                self.assertNotEqual(shot, start)
                # A drawn window: its buttons, texts and picture, not a blank frame.
                self.assertGreater(colours, 16)
                xdo = dict(os.environ, **env)
                subprocess.run(["xdotool", "windowfocus", "--sync", window], env=xdo, timeout=30)
                subprocess.run(["xdotool", "key", "--window", window, "alt+e"], env=xdo, timeout=30)
                self.assertEqual(gui.wait(timeout=60), 0)
            finally:
                if gui.poll() is None:
                    gui.kill()
                gui.communicate()


if __name__ == "__main__":
    unittest.main(verbosity=2)
