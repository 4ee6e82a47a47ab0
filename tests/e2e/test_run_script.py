#!/usr/bin/env python3
"""scripts/run as a new user meets it: without a display it says how to get one before building
anything; with one (or --headless) the stand-in's log goes to the data folder and tickets print as PDF
files there; `-- --help` needs no display."""

import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from terminal_e2e import OPTIONS, REPO, run_tests  # noqa: E402


class RunScript(unittest.TestCase):
    def setUp(self):
        self.dir = Path(tempfile.mkdtemp(prefix="terminal-run-"))
        self.calls = self.dir / "calls"
        fake = self.dir / "bin"
        fake.mkdir()
        # A cmake that only notes its call: the build is not what is tested here.
        (fake / "cmake").write_text(f'#!/bin/sh\necho "cmake $*" >> "{self.calls}"\n')
        (fake / "cmake").chmod(0o755)
        self.env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        self.env["PATH"] = f"{fake}:{self.env['PATH']}"
        self.env["TMPDIR"] = str(self.dir / "tmp")
        self.env["TERMINAL_PRESET"] = OPTIONS.preset
        self.env["ASAN_OPTIONS"] = "detect_leaks=0"
        (self.dir / "tmp").mkdir()

    def tearDown(self):
        subprocess.run(["rm", "-rf", str(self.dir)], check=False)

    def run_script(self, *args: str) -> subprocess.CompletedProcess:
        return subprocess.run(["bash", str(REPO / "scripts" / "run"), *args], env=self.env, capture_output=True,
                              text=True, timeout=120)

    def test_without_a_display_it_says_how_to_get_one_and_builds_nothing(self):
        done = self.run_script("--", "--fullscreen")
        self.assertNotEqual(done.returncode, 0)
        self.assertIn("xvfb-run", done.stderr)
        self.assertIn("--headless", done.stderr)
        self.assertFalse(self.calls.exists(), "nothing is built or started before the display check")

    def test_help_prints_the_options_without_a_display_and_says_it_configures(self):
        self.env["TERMINAL_JOBS"] = "3"
        done = self.run_script("--", "--help")
        self.assertEqual(done.returncode, 0, done.stderr[-2000:])
        self.assertIn("--data-dir", done.stdout)
        self.assertIn("configuring", done.stdout)
        self.assertIn("-j 3", self.calls.read_text(), "the build takes its jobs from TERMINAL_JOBS")

    def test_the_stand_ins_log_goes_to_the_data_folder(self):
        data = self.dir / "data"
        done = self.run_script("--", "--headless", "--quit-after", "1.5", "--data-dir", str(data))
        self.assertEqual(done.returncode, 0, done.stderr[-2000:])
        log = data / "standin.log"
        self.assertTrue(log.is_file() and log.stat().st_size > 0, done.stdout)
        self.assertIn(str(log), done.stdout)
        # Where a private print server can run, the run's tickets go to PDF files in the data folder.
        if "no PDF printer" not in done.stderr:
            self.assertIn(f"printing to PDF files in {data / 'tickets'}", done.stdout)
        self.assertEqual(list((self.dir / "tmp").iterdir()), [], "nothing is left in the temporary folder")


if __name__ == "__main__":
    run_tests(lambda parser: parser.add_argument("--preset", default="dev", help="the build preset whose terminal is run"),
              terminal=False)
