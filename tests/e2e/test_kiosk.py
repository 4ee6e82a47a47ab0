#!/usr/bin/env python3
"""The terminal as it runs on a counter machine: a display with no window manager, no desktop
session bus, a Secret Service with no keyring. Fullscreen fills the display and clicks land where
they are drawn; "Remember me" never waits on a prompt; quitting leaves no process behind."""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from terminal_e2e import (LOAD_TIMEOUT, LOGIN_USER, OPTIONS, SLOW_FRAME_SLACK, HarnessError, Session, _stop,  # noqa: E402
                          focused, run_tests, screen_is, sign_in)

HERE = Path(__file__).resolve().parent
NOT_REMEMBERED = "the password is not remembered"


def real_window_size(s: Session) -> tuple[int, int]:
    """The terminal's X window as the X server has it (not as the program believes it is)."""
    out = subprocess.run(["xwininfo", "-root", "-tree"], env=s._env(), check=True, capture_output=True,
                         text=True, timeout=10).stdout
    sizes = [(int(m[1]), int(m[2])) for m in re.finditer(r'"Terminal": \([^)]*\)\s+(\d+)x(\d+)\+', out)]
    if len(sizes) != 1:
        raise HarnessError(f"expected one terminal window, found {sizes}:\n{out}")
    return sizes[0]


def dump_window_size(s: Session) -> tuple[int, int]:
    w = s.dump()["window"]
    return w["width"], w["height"]


def processes_marked(mark: str) -> dict[int, str]:
    """Processes of this user whose environment holds `mark`: everything started in the session."""
    needle = b"\0" + mark.encode() + b"\0"
    found = {}
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit() or int(entry.name) == os.getpid():
            continue
        try:
            if entry.stat().st_uid != os.getuid():
                continue
            env = (entry / "environ").read_bytes()
            cmd = (entry / "cmdline").read_bytes().replace(b"\0", b" ").decode(errors="replace").strip()
        except OSError:
            continue
        if needle in b"\0" + env + b"\0" and cmd:
            found[int(entry.name)] = cmd
    return found


def group_alive(group: int) -> bool:
    try:
        os.killpg(group, 0)
        return True
    except ProcessLookupError:
        return False
    except PermissionError:
        return True


class NoSessionBus(Session):
    """A display with no session bus at all, as on a kiosk X session."""

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.runtime = Path(tempfile.mkdtemp(prefix="terminal-e2e-run-"))

    def mark(self) -> str:
        return f"TERMINAL_E2E_SESSION={self.dir}"

    def _env(self) -> dict[str, str]:
        env = super()._env()
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env["XDG_RUNTIME_DIR"] = str(self.runtime)
        name, value = self.mark().split("=", 1)
        env[name] = value
        return env

    def close(self) -> None:
        super().close()
        shutil.rmtree(self.runtime, ignore_errors=True)


class KeyringWithoutKeyring(Session):
    """A private session bus whose Secret Service has no keyring: storing would need a prompt."""

    def __init__(self, **kwargs):
        super().__init__(HERE / "in-keyring-session.sh", **kwargs)
        self.binary = str(OPTIONS.terminal)

    def _env(self) -> dict[str, str]:
        env = super()._env()
        env["TERMINAL_BINARY"] = self.binary
        env["HOME"] = str(self.dir / "home")
        for name in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"):
            env.pop(name, None)
        env["XDG_RUNTIME_DIR"] = str(self.dir / "run")
        (self.dir / "home").mkdir(exist_ok=True)
        (self.dir / "run").mkdir(mode=0o700, exist_ok=True)
        return env


class Kiosk(unittest.TestCase):
    def test_fullscreen_without_a_window_manager_fills_the_display_and_clicks_land(self):
        # A display of another shape than the canvas: the picture is letterboxed.
        with Session(args=["--fullscreen"], screen_size=(1600, 1000)) as s:
            s.wait_for_screen("Login")
            s.wait_for(lambda d: dump_window_size(s) == (1600, 1000), "the dump to report the display's size")
            self.assertEqual(real_window_size(s), (1600, 1000))
            s.click_and_wait(LOGIN_USER, focused(LOGIN_USER))

    def test_a_window_is_as_large_as_the_dump_says(self):
        with Session(window_size=(1280, 720)) as s:
            s.wait_for_screen("Login")
            self.assertEqual(dump_window_size(s), (1280, 720))
            self.assertEqual(real_window_size(s), (1280, 720))

    def test_without_a_session_bus_nothing_outlives_the_terminal(self):
        with NoSessionBus() as s:
            sign_in(s, "retailer1", remember=True)
            s.wait_for(lambda d: NOT_REMEMBERED in s.log(), "the log to say the password is not remembered")
            self.assertEqual(_stop(s._terminal), 0)
            self.assertEqual(s.log().count(NOT_REMEMBERED), 1, s.log()[-3000:])
            # Only what the terminal started carries the session's mark (the harness's own
            # processes are stopped by now or were started without it).
            time.sleep(0.5)
            strays = processes_marked(s.mark())
        for pid in strays:
            try:
                os.kill(pid, 9)
            except OSError:
                pass
        self.assertEqual(strays, {}, "processes left behind by the terminal")

    def test_remember_me_never_waits_on_a_keyring_prompt(self):
        if not (shutil.which("dbus-run-session") and shutil.which("gnome-keyring-daemon")):
            self.skipTest("no dbus-run-session or gnome-keyring-daemon")
        with KeyringWithoutKeyring() as s:
            sign_in(s, "retailer1", remember=True)
            s.wait_for(lambda d: NOT_REMEMBERED in s.log(), "the log to say the password is not remembered")
            self.assertIn("prompt", s.log())
            # The window still answers: the lobby's close button leads back to the login screen.
            s.click_and_wait("Canvas/Header/CloseButton", screen_is("Login"), timeout=LOAD_TIMEOUT)
            # SIGTERM to the session's process group, as a desktop's logout would send it.
            group = s._terminal.pid
            started = time.monotonic()
            os.killpg(group, signal.SIGTERM)
            while (s._terminal.poll() is None or group_alive(group)) and time.monotonic() - started < 15:
                time.sleep(0.05)
            elapsed = time.monotonic() - started
            if group_alive(group):
                os.killpg(group, signal.SIGKILL)
            # Slow frames stretch a clean quit a little; one that waits on the keyring prompt never ends.
            self.assertLess(elapsed, 5.0 + SLOW_FRAME_SLACK, "the quit must not wait on the credential worker")
            self.assertIn("Terminal stopping after", s.log())


if __name__ == "__main__":
    run_tests()
