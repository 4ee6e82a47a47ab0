"""End-to-end harness: the real terminal in a virtual X display, driven like a person would.

A test opens a Session, which starts (and, whatever happens, stops again):
  - Xvfb on a display number it picks itself (-displayfd), so runs never collide;
  - the stand-in server from standin/server.js on a free 127.0.0.1 port, when that file exists;
  - the terminal with --inspect, a fresh data folder and --base-url pointing at the stand-in.

It acts only through the window (xdotool moves, clicks and types) and looks only through the
read-only inspection dump (object paths, rects, texts) and screenshots (ImageMagick's `import`).

    with Session(terminal="build/dev/src/app/terminal") as s:
        s.wait_for_text("Screen/Panel/Message/Text", "Press the button")
        s.click_and_wait("Screen/Panel/ChangeButton", text_is("Screen/Panel/Message/Text", "Button pressed 1 time"))
        r, g, b = s.region_colour("Screen/Panel/Message", left=0.02, right=0.1)

A test script of a game is mostly its own steps; the shared ones are here:

    class PelliskSale(unittest.TestCase):
        def test_a_sale(self):
            with Session(args=["--screen", "Login"]) as s:    # the terminal from --terminal
                sign_in(s, "retailer1")                          # a seeded account; waits for its lobby
                open_game(s, "Pellisk", seconds_left=50)         # lobby button -> game screen, loader gone
                control(s, "POST", "/__control/next-result", {"gameId": game_id("Pellisk"), "drawno": "7"})
                tickets = wait_until(lambda: control(s, "GET", "/__control/state")["tickets"], "the sale")

    if __name__ == "__main__":
        run_tests()                                              # --terminal, --keep, unittest's options

account(name) gives a seeded account's password and ids, game_id(name) a game's stand-in id (both
from standin/seed.json); control() calls the stand-in's control API (standin/lib/control.js).
A test that prints runs a private spooler (PrivateCups) and reads a printed ticket back
(read_ticket: its barcode and its text).

Writing a step that holds on a loaded machine
---------------------------------------------
The tests run while other builds keep every core busy, so one frame of the terminal can take
tens or hundreds of milliseconds, and the dump is written at most ten times a second. Input that
arrives within one frame is handled in that one frame, and some of the terminal's rules act per
frame (a digit key places a chip only if it is the first digit that went down in its frame; Tab
moves the focus only after the frame's updates, so text typed right after it still lands in the
old field). A test that sends actions back to back therefore passes on an idle machine and fails
on a busy one. The rule:

  1. Every action is followed by a wait for the state that action must produce, read from the
     dump, before the next action is sent. Use the *_and_wait helpers, which take a predicate
     over the dump (see text_is, screen_is, focused, rect_grew, all_of below, or any function of
     the dump) and check, before acting, that the predicate does not hold already -- a wait for a
     state that was there before the action proves nothing:

         s.click_and_wait("Canvas/Chips/Bet10", rect_grew(s, "Canvas/Chips/Bet10"))
         s.click_and_wait("Canvas/Board/Bet_7", text_is("Canvas/Totals/TotalValue", "10"))
         s.key_and_wait("3", text_is("Canvas/Totals/TotalValue", "20"))
         s.key_and_wait("KP_0", text_is("Canvas/Totals/TotalValue", "30"))
         s.type_into("Canvas/Panel/UserName", "retailer1")   # click, focus, type, text reads it
         s.key_and_wait("Tab", focused("Canvas/Panel/Password"))

     key() takes one key: two keys in one frame may count once. An action that shows nothing
     (Enter in a field without a submit handler) is followed by one whose effect shows; the
     terminal handles input in the order it came, so once the second shows, the first is done.
  2. Waits are bounded and generous: DEFAULT_TIMEOUT (20 s) for a step, LOAD_TIMEOUT (60 s) for
     a screen load or a sign-in. A slow frame costs time, never a failure; a hang still fails.
  3. A step that checks timing (a countdown that runs, a reaction within N seconds) measures the
     wall clock around the whole step and checks a bound that a correct terminal meets however
     slow its frames are: e.g. a countdown from S seconds may never show less than S minus the
     time elapsed (rounded), and it must move within a bounded wait -- not "it moved by exactly
     two after sleep(2)". An upper bound on a reaction time gets slack for slow frames
     (SLOW_FRAME_SLACK) and is chosen so that the fault it guards against (no reaction, or a
     reaction a period late) still fails.
  4. Never sleep to let the terminal catch up; wait for what it must show.
  5. click() waits until its target shows, takes input (when it is a control) and has stopped
     moving, so a click never lands on where a sliding panel was a frame ago.

Every wait raises HarnessError on time-out with the last dump's relevant part. scripts/e2e-under-load
runs the suite repeatedly with every core busy: run it after adding a test.
Only the Python standard library is used.
"""

from __future__ import annotations

import argparse
import ctypes
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request
from dataclasses import dataclass
from pathlib import Path
from typing import Callable, Optional, TypeVar

REPO = Path(__file__).resolve().parents[2]
# Bounds for one step and for a screen load or a sign-in: generous, because on a loaded machine a
# frame can take hundreds of milliseconds; a terminal that hangs still fails.
DEFAULT_TIMEOUT = 20.0
LOAD_TIMEOUT = 60.0
# Added to the upper bound of a timed reaction for the frames a loaded machine stretches.
SLOW_FRAME_SLACK = 3.0
# How long a rect must stay put (over more than one dump interval) before a click aims at it.
SETTLE_SECONDS = 0.25
# The accounts and games the stand-in starts with.
SEED = REPO / "standin" / "seed.json"

# The command line's settings (run_tests fills them): Session's defaults for terminal and keep_dir,
# and whatever a test script adds with run_tests(arguments=...).
OPTIONS = argparse.Namespace(terminal=None, keep=False)

Predicate = Callable[[dict], bool]
T = TypeVar("T")


class HarnessError(AssertionError):
    """A wait timed out, a process failed to start, or the program died."""


@dataclass
class Rect:
    x: float
    y: float
    width: float
    height: float

    def centre(self) -> tuple[int, int]:
        return int(self.x + self.width / 2), int(self.y + self.height / 2)


def free_port() -> int:
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_until(fn: Callable[[], T], what: str, timeout: float = DEFAULT_TIMEOUT, interval: float = 0.05) -> T:
    """Calls fn until it returns something true (a list with entries, a found ticket) and returns
    that; for state outside the dump (the stand-in's control API, the terminal's log)."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = fn()
        if value:
            return value
        time.sleep(interval)
    raise HarnessError(f"timed out after {timeout:.1f}s waiting for {what}")


_PR_SET_PDEATHSIG = 1


def _die_with_parent() -> None:
    """Runs in each child before exec: the kernel sends it SIGKILL when the harness dies, so a
    harness killed by a test time-out leaves no display, server or terminal behind."""
    try:
        ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)
    except (OSError, AttributeError):
        pass


def _exit_on_sigterm() -> None:
    """A SIGTERM (ctest's or the load script's time-out) unwinds the `with` blocks, so each
    Session stops what it started."""
    if signal.getsignal(signal.SIGTERM) is signal.SIG_DFL:
        def handler(signum, frame):
            raise SystemExit(128 + signum)
        signal.signal(signal.SIGTERM, handler)


def _exit_text(code: int) -> str:
    """"exited with 3", "was killed by SIGSEGV"; a SIGKILL came from outside (the out-of-memory
    killer or another process), never from the terminal itself."""
    if code >= 0:
        return f"exited with {code}"
    try:
        name = signal.Signals(-code).name
    except ValueError:
        name = f"signal {-code}"
    return f"was killed by {name}" + (" from outside (out of memory?)" if -code == signal.SIGKILL else "")


def _stop(proc: Optional[subprocess.Popen], grace: float = 5.0) -> Optional[int]:
    """Asks a child (and its process group) to stop, kills it after `grace` seconds."""
    if proc is None:
        return None
    if proc.poll() is None:
        try:
            os.killpg(proc.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            proc.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            try:
                os.killpg(proc.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            proc.wait(timeout=grace)
    return proc.returncode


class Session:
    """One terminal in one virtual display (plus the stand-in server when there is one)."""

    def __init__(
        self,
        terminal: Optional[str | os.PathLike] = None,
        args: Optional[list[str]] = None,
        window_size: tuple[int, int] = (1280, 720),
        screen_size: tuple[int, int] = (1920, 1080),
        standin: Optional[bool] = None,
        keep_dir: Optional[bool] = None,
        realtime: bool = False,
    ):
        """`terminal` and `keep_dir` default to run_tests' --terminal and --keep. With `realtime`
        the terminal reads the remote switch from the stand-in's realtime database, as scripts/run
        has it do."""
        if terminal is None:
            terminal = OPTIONS.terminal
            if terminal is None:
                raise HarnessError("no terminal binary: pass terminal= or run the tests with --terminal")
        self.terminal = Path(terminal)
        self.args = list(args or [])
        self.window_size = window_size
        self.screen_size = screen_size
        self.use_standin = (REPO / "standin" / "server.js").exists() if standin is None else standin
        self.keep_dir = OPTIONS.keep if keep_dir is None else keep_dir
        self.realtime = realtime
        self.dir = Path(tempfile.mkdtemp(prefix="terminal-e2e-"))
        self.dump_file = self.dir / "inspect.json"
        self.display: Optional[str] = None
        self.base_url: Optional[str] = None
        self._xvfb: Optional[subprocess.Popen] = None
        self._standin: Optional[subprocess.Popen] = None
        self._terminal: Optional[subprocess.Popen] = None
        self._shots = 0
        self._restarts = 0
        self._bindings: dict[str, str] = {}
        self._files: list = []
        self.terminal_exit: Optional[int] = None

    # --- lifetime -------------------------------------------------------------------------
    def __enter__(self) -> "Session":
        _exit_on_sigterm()
        try:
            self._start_display()
            if self.use_standin:
                self._start_standin()
            self._start_terminal()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, exc_type, *exc) -> None:
        if exc_type is not None and exc_type is not SystemExit and not self.keep_dir:
            # A failed step keeps its logs, dumps and screenshots for a look afterwards.
            self.keep_dir = True
            print(f"e2e: the failed session's files are kept in {self.dir}", file=sys.stderr)
        self.close()

    def close(self) -> None:
        """Stops everything started, newest first. The terminal gets SIGTERM (a clean quit)."""
        self.terminal_exit = _stop(self._terminal)
        _stop(self._standin)
        _stop(self._xvfb)
        self._terminal = self._standin = self._xvfb = None
        for f in self._files:
            f.close()
        self._files.clear()
        if not self.keep_dir:
            shutil.rmtree(self.dir, ignore_errors=True)

    def _log_file(self, name: str):
        f = open(self.dir / name, "wb")
        self._files.append(f)
        return f

    def _env(self) -> dict[str, str]:
        env = dict(os.environ)
        env["DISPLAY"] = self.display or ""
        env.pop("WAYLAND_DISPLAY", None)
        # Leak checking belongs to the unit suites: at the exit of the windowed sanitizer build,
        # LeakSanitizer's own thread tracer now and then crashes ("Tracer caught signal 11"), a
        # fault of the checker that would fail a run in which the program did nothing wrong.
        asan = env.get("ASAN_OPTIONS", "")
        env["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "detect_leaks=0"
        return env

    def _start_display(self) -> None:
        read_fd, write_fd = os.pipe()
        w, h = self.screen_size
        self._xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{w}x{h}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,),
            stdout=subprocess.DEVNULL,
            stderr=self._log_file("xvfb.log"),
            start_new_session=True,
            preexec_fn=_die_with_parent,
        )
        os.close(write_fd)
        number = b""
        deadline = time.monotonic() + DEFAULT_TIMEOUT
        os.set_blocking(read_fd, False)
        while time.monotonic() < deadline and not number.endswith(b"\n"):
            try:
                chunk = os.read(read_fd, 16)
                if not chunk:
                    break
                number += chunk
            except BlockingIOError:
                if self._xvfb.poll() is not None:
                    break
                time.sleep(0.02)
        os.close(read_fd)
        if not number.strip():
            raise HarnessError("Xvfb did not report a display number (see xvfb.log)")
        self.display = ":" + number.decode().strip()

    def _start_standin(self, port: Optional[int] = None, log_name: str = "standin.log",
                       data: Optional[Path] = None) -> None:
        port = port or free_port()
        self._standin = subprocess.Popen(
            ["node", str(REPO / "standin" / "server.js"), "--port", str(port)] + (["--data", str(data)] if data else []),
            cwd=REPO / "standin",
            stdout=self._log_file(log_name),
            stderr=subprocess.STDOUT,
            start_new_session=True,
            preexec_fn=_die_with_parent,
        )

        def listening() -> bool:
            if self._standin.poll() is not None:
                raise HarnessError(f"the stand-in server exited with {self._standin.returncode}")
            try:
                with socket.create_connection(("127.0.0.1", port), timeout=0.2):
                    return True
            except OSError:
                return False

        wait_until(listening, "the stand-in server to listen")
        # Without a trailing "/", as the screens' assets write the server root: the terminal appends
        # each request path ("/api/...") to it as it stands.
        self.base_url = f"http://127.0.0.1:{port}"

    def _start_terminal(self) -> None:
        if not self.terminal.exists():
            raise HarnessError(f"no terminal binary at {self.terminal}")
        w, h = self.window_size
        cmd = [str(self.terminal), "--inspect", str(self.dump_file), "--data-dir", str(self.dir / "data"),
               "--window-size", f"{w}x{h}"]
        if self.base_url:
            cmd += ["--base-url", self.base_url]
            if self.realtime:
                cmd += ["--realtime-url", self.base_url + "/rtdb"]
        cmd += self.args
        self._terminal = subprocess.Popen(
            cmd,
            env=self._env(),
            stdout=self._log_file("terminal.out"),
            stderr=self._log_file("terminal.err"),
            start_new_session=True,
            preexec_fn=_die_with_parent,
        )
        wait_until(lambda: self._alive() and self.dump_file.exists(), "the terminal's first dump", LOAD_TIMEOUT)

    def stop_standin(self) -> None:
        """Stops the stand-in server, as an outage of the game server would look to the terminal.
        The devices the accounts are bound to are noted first, for restart_standin."""
        if self._standin is None:
            raise HarnessError("no stand-in server is running")
        self._bindings = {a["username"]: a["deviceId"] for a in control(self, "GET", "/__control/state")["accounts"]}
        _stop(self._standin)
        self._standin = None

    def restart_standin(self) -> None:
        """Starts the stand-in again on the port it had, from the seed with each account still
        bound to its device, as a game server keeps its bindings over a restart."""
        if self._standin is not None or not self.base_url:
            raise HarnessError("the stand-in is still running, or never ran")
        self._restarts += 1
        seed = json.loads(SEED.read_text())
        for a in seed["accounts"]:
            a["deviceId"] = self._bindings.get(a["username"], "")
        data = self.dir / f"seed-{self._restarts}.json"
        data.write_text(json.dumps(seed))
        self._start_standin(int(self.base_url.rsplit(":", 1)[1]), f"standin-{self._restarts}.log", data)

    def log_file(self) -> str:
        """The terminal's own log file in its data folder, as it stands on disk."""
        try:
            return (self.dir / "data" / "logs" / "terminal.log").read_text(errors="replace")
        except OSError:
            return ""

    def kill_terminal(self) -> int:
        """Ends the terminal the way a power cut or `kill -9` would: no chance to save or sign out."""
        if self._terminal is None:
            raise HarnessError("no terminal is running")
        try:
            os.killpg(self._terminal.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self._terminal.wait(timeout=DEFAULT_TIMEOUT)
        code, self._terminal = self._terminal.returncode, None
        return code

    def restart_terminal(self) -> None:
        """Starts the terminal again in the same data folder, against the same stand-in."""
        if self._terminal is not None:
            raise HarnessError("the terminal is still running")
        self.dump_file.unlink(missing_ok=True)
        self._start_terminal()

    def _alive(self) -> bool:
        if self._terminal is not None and self._terminal.poll() is not None:
            raise HarnessError(f"the terminal {_exit_text(self._terminal.returncode)}:\n{self.log()[-3000:]}")
        return True

    def log(self) -> str:
        """The terminal's console output so far."""
        try:
            return (self.dir / "terminal.err").read_text(errors="replace")
        except OSError:
            return ""

    # --- looking: the dump ------------------------------------------------------------------
    def dump(self) -> dict:
        """The latest inspection dump (it is replaced atomically, so it always parses)."""
        self._alive()
        return json.loads(self.dump_file.read_text())

    def objects(self) -> dict[str, dict]:
        return {o["path"]: o for o in self.dump()["objects"]}

    def obj(self, path: str) -> Optional[dict]:
        return self.objects().get(path)

    def wait_for(self, predicate: Predicate, what: Optional[str] = None, timeout: float = DEFAULT_TIMEOUT) -> dict:
        """Waits until predicate(dump) holds; returns that dump. `what` defaults to the
        predicate's own description (the helpers below carry one)."""
        found: dict = {}

        def check() -> bool:
            nonlocal found
            found = self.dump()
            return predicate(found)

        try:
            wait_until(check, what or describe(predicate), timeout)
        except HarnessError as e:
            raise HarnessError(f"{e}; {seen(predicate, found)}") from None
        return found

    def wait_for_object(self, path: str, timeout: float = DEFAULT_TIMEOUT, active: bool = True) -> dict:
        return find(self.wait_for(shown(path) if active else exists(path), timeout=timeout), path)

    def text(self, path: str) -> Optional[str]:
        o = self.obj(path)
        return None if o is None else o.get("text")

    def wait_for_text(self, path: str, text: str, timeout: float = DEFAULT_TIMEOUT) -> None:
        self.wait_for(text_is(path, text), timeout=timeout)

    def wait_for_screen(self, name: str, timeout: float = LOAD_TIMEOUT) -> None:
        self.wait_for(screen_is(name), timeout=timeout)

    def wait_until_settled(self, path: str, timeout: float = DEFAULT_TIMEOUT) -> dict:
        """Waits until the object shows, takes input when it is a control, and its rect has stayed
        the same for SETTLE_SECONDS; returns the object as the last dump has it."""
        deadline = time.monotonic() + timeout
        last: Optional[dict] = None
        since = 0.0
        while True:
            d = self.wait_for(ready(path), timeout=max(0.1, deadline - time.monotonic()))
            o = find(d, path)
            now = time.monotonic()
            if last is None or o["rect"] != last["rect"]:
                last, since = o, now
            elif now - since >= SETTLE_SECONDS:
                return o
            if now >= deadline:
                raise HarnessError(f"timed out after {timeout:.1f}s waiting for {path} to stop moving; "
                                   f"its rect is {o['rect']}")
            time.sleep(0.05)

    def rect(self, path: str) -> Rect:
        """The object's rect in screen pixels (window position added)."""
        d = self.dump()
        for o in d["objects"]:
            if o["path"] == path:
                r = o["rect"]
                return Rect(d["window"]["x"] + r["x"], d["window"]["y"] + r["y"], r["width"], r["height"])
        raise HarnessError(f"no object {path} on screen {d['screen']}")

    # --- acting and waiting: the way to write a step -----------------------------------------
    def act_and_wait(self, act: Callable[[], None], expect: Predicate, what: Optional[str] = None,
                     timeout: float = DEFAULT_TIMEOUT, fresh: bool = True) -> dict:
        """Runs `act`, then waits until `expect` holds over the dump; returns that dump. With
        `fresh`, `expect` must not hold before the action: such a wait would prove nothing."""
        if fresh and expect(self.dump()):
            raise HarnessError(f"{what or describe(expect)} holds already before the action; "
                               "wait for something the action changes")
        act()
        return self.wait_for(expect, what, timeout)

    def click_and_wait(self, path: str, expect: Predicate, timeout: float = DEFAULT_TIMEOUT,
                       fresh: bool = True, button: int = 1) -> dict:
        """Clicks the object, then waits for the state the click must produce."""
        return self.act_and_wait(lambda: self.click(path, button), expect, None, timeout, fresh)

    def key_and_wait(self, name: str, expect: Predicate, timeout: float = DEFAULT_TIMEOUT,
                     fresh: bool = True) -> dict:
        """Presses one key, then waits for the state the key must produce."""
        return self.act_and_wait(lambda: self.key(name), expect, None, timeout, fresh)

    def type_into(self, path: str, text: str, masked: bool = False, timeout: float = DEFAULT_TIMEOUT) -> dict:
        """Focuses the field by clicking it, types `text` and waits until the field reads it
        (one "*" per character when `masked`). The field is expected to be empty."""
        if not is_focused(self.dump(), path):
            self.click_and_wait(path, focused(path), timeout)
        return self.act_and_wait(lambda: self.type(text), text_is(path, "*" * len(text) if masked else text),
                                 None, timeout)

    # --- acting: xdotool ----------------------------------------------------------------------
    def xdotool(self, *args: str) -> None:
        subprocess.run(["xdotool", *args], env=self._env(), check=True, timeout=DEFAULT_TIMEOUT,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def move_pointer(self, x: int, y: int) -> None:
        """Moves the pointer to (x, y) and waits until it is there. `xdotool mousemove --sync` waits
        for a motion that never comes when the pointer already stands there, so that case is
        checked first."""
        where = subprocess.run(["xdotool", "getmouselocation", "--shell"], env=self._env(), check=True,
                               timeout=DEFAULT_TIMEOUT, capture_output=True, text=True).stdout
        at = dict(line.split("=", 1) for line in where.split() if "=" in line)
        if at.get("X") == str(x) and at.get("Y") == str(y):
            return
        self.xdotool("mousemove", "--sync", str(x), str(y))

    def click(self, path: str, button: int = 1) -> None:
        """Clicks the centre of the object's rect (button 1 left, 3 right) once it has settled
        (wait_until_settled). Follow it with a wait, or use click_and_wait."""
        self.wait_until_settled(path)
        x, y = self.rect(path).centre()
        self.move_pointer(x, y)
        self.xdotool("click", str(button))

    def hold(self, path: str, seconds: float, button: int = 1) -> None:
        self.wait_until_settled(path)
        x, y = self.rect(path).centre()
        self.move_pointer(x, y)
        self.xdotool("mousedown", str(button))
        time.sleep(seconds)
        self.xdotool("mouseup", str(button))

    def drag(self, from_path: str, to_path: str, steps: int = 8) -> None:
        self.wait_until_settled(from_path)
        self.wait_until_settled(to_path)
        (x0, y0), (x1, y1) = self.rect(from_path).centre(), self.rect(to_path).centre()
        self.move_pointer(x0, y0)
        self.xdotool("mousedown", "1")
        for i in range(1, steps + 1):
            self.move_pointer(x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
            time.sleep(0.02)
        self.xdotool("mouseup", "1")

    def type(self, text: str) -> None:
        """Types text into whatever has the keyboard focus (the terminal keeps every typed
        character, however many arrive in one frame). Follow it with a wait, or use type_into."""
        self.xdotool("type", "--delay", "30", text)

    def key(self, name: str) -> None:
        """Presses one key by X name: "Return", "KP_Enter", "Tab", "Escape", "KP_7". One key per
        step: keys read per frame count once when two arrive in one frame. Follow it with a wait,
        or use key_and_wait."""
        self.xdotool("key", name)

    # --- looking: screenshots ------------------------------------------------------------------
    def screenshot(self) -> Path:
        """The whole virtual screen as a PNG."""
        self._shots += 1
        path = self.dir / f"shot-{self._shots:03d}.png"
        subprocess.run(["import", "-window", "root", str(path)], env=self._env(), check=True, timeout=DEFAULT_TIMEOUT)
        return path

    def region_colour(self, path: str, left: float = 0.0, right: float = 1.0, top: float = 0.0,
                      bottom: float = 1.0, shot: Optional[Path] = None) -> tuple[int, int, int]:
        """Average colour of part of an object's rect (fractions of its width and height)."""
        r = self.rect(path)
        x0, x1 = int(r.x + r.width * left), int(r.x + r.width * right)
        y0, y1 = int(r.y + r.height * top), int(r.y + r.height * bottom)
        return average_colour(shot or self.screenshot(), x0, y0, max(1, x1 - x0), max(1, y1 - y0))


# --- predicates over the dump ----------------------------------------------------------------
# Each returns a function of one dump, with a description for time-out messages ("what") and a
# note of what the last dump showed ("seen"). Combine them with all_of, or pass any function of
# the dump (give wait_for a `what` then).

def _predicate(fn: Predicate, what: str, saw: Optional[Callable[[dict], str]] = None) -> Predicate:
    fn.what = what  # type: ignore[attr-defined]
    fn.saw = saw  # type: ignore[attr-defined]
    return fn


def describe(predicate: Predicate) -> str:
    return getattr(predicate, "what", None) or getattr(predicate, "__name__", "a condition")


def seen(predicate: Predicate, dump: dict) -> str:
    """What the dump showed of the predicate's subject, for a time-out message."""
    if not dump:
        return "no dump was read"
    saw = getattr(predicate, "saw", None)
    detail = saw(dump) if saw else ""
    return f"the last dump (frame {dump.get('frame')}, screen {dump.get('screen')!r}) {detail or 'did not match'}"


def find(dump: dict, path: str) -> Optional[dict]:
    return next((o for o in dump.get("objects", []) if o["path"] == path), None)


def _shows(path: str) -> Callable[[dict], str]:
    def saw(d: dict) -> str:
        o = find(d, path)
        if o is None:
            return f"has no {path}"
        keys = ("active", "interactable", "text", "focused", "isOn", "sprite", "rect")
        return f"has {path} with " + ", ".join(f"{k}={o[k]!r}" for k in keys if k in o)
    return saw


def exists(path: str) -> Predicate:
    return _predicate(lambda d: find(d, path) is not None, f"object {path}", _shows(path))


def shown(path: str) -> Predicate:
    return _predicate(lambda d: (find(d, path) or {}).get("active", False), f"{path} to show", _shows(path))


def hidden(path: str) -> Predicate:
    """The object is gone or not shown."""
    return _predicate(lambda d: not (find(d, path) or {}).get("active", False), f"{path} to be gone", _shows(path))


_CONTROLS = {"Button", "Toggle", "InputField"}


def ready(path: str) -> Predicate:
    """Shown and, when it is a control, taking input."""
    def holds(d: dict) -> bool:
        o = find(d, path)
        if o is None or not o["active"]:
            return False
        return o["interactable"] or not _CONTROLS.intersection(o.get("components", []))
    return _predicate(holds, f"{path} to show and take input", _shows(path))


def text_is(path: str, text: str) -> Predicate:
    return _predicate(lambda d: (find(d, path) or {}).get("text") == text, f"{path} to read {text!r}", _shows(path))


def sprite_is(path: str, picture: str) -> Predicate:
    """The object shows and draws `picture`."""
    return _predicate(lambda d: (lambda o: o is not None and bool(o.get("active")) and o.get("sprite") == picture)(find(d, path)),
                      f"{path} to show {picture}", _shows(path))


def text_matches(path: str, test: Callable[[str], bool], what: str) -> Predicate:
    """The object's text passes `test` (e.g. lambda t: t.isdigit() and int(t) < 40)."""
    def holds(d: dict) -> bool:
        t = (find(d, path) or {}).get("text")
        return t is not None and bool(test(t))
    return _predicate(holds, f"{path} to read {what}", _shows(path))


def screen_is(name: str) -> Predicate:
    return _predicate(lambda d: d.get("screen") == name, f"screen {name}",
                      lambda d: f"shows screen {d.get('screen')!r}")


def is_focused(dump: dict, path: str) -> bool:
    return bool((find(dump, path) or {}).get("focused"))


def focused(path: str) -> Predicate:
    return _predicate(lambda d: is_focused(d, path), f"{path} to take the focus", _shows(path))


def toggled(path: str, on: bool = True) -> Predicate:
    return _predicate(lambda d: (find(d, path) or {}).get("isOn") is on, f"{path} to be {'on' if on else 'off'}",
                      _shows(path))


def rect_grew(session: "Session", path: str, factor: float = 1.05) -> Predicate:
    """The object's width grew by `factor` from what it is now (a selected chip scales up)."""
    before = session.wait_for_object(path)["rect"]["width"]
    return _predicate(lambda d: (find(d, path) or {}).get("rect", {}).get("width", 0) >= before * factor,
                      f"{path} to grow from width {before}", _shows(path))


def all_of(*predicates: Predicate) -> Predicate:
    return _predicate(lambda d: all(p(d) for p in predicates), " and ".join(describe(p) for p in predicates),
                      lambda d: "; ".join(p.saw(d) for p in predicates if getattr(p, "saw", None) and not p(d)))


def average_colour(png: Path, x: int, y: int, w: int, h: int) -> tuple[int, int, int]:
    out = subprocess.run(
        ["convert", str(png), "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-scale", "1x1!", "-depth", "8",
         "-format", "%[fx:int(255*r+0.5)],%[fx:int(255*g+0.5)],%[fx:int(255*b+0.5)]", "info:"],
        check=True, capture_output=True, text=True, timeout=DEFAULT_TIMEOUT).stdout.strip()
    m = re.fullmatch(r"(\d+),(\d+),(\d+)", out)
    if not m:
        raise HarnessError(f"cannot read a colour from {out!r}")
    return int(m[1]), int(m[2]), int(m[3])


def close_to(colour: tuple[int, int, int], expected: tuple[int, int, int], tolerance: int = 24) -> bool:
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


def hex_colour(text: str) -> tuple[int, int, int]:
    text = text.lstrip("#")
    return int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16)


# --- printing: a private spooler and the tickets it writes --------------------------------------
CUPS = REPO / "tests" / "services" / "private-cups.sh"


class PrivateCups:
    """A cupsd of its own with a cups-pdf queue as the default destination (private-cups.sh), for one
    test: started on enter, stopped on exit. The terminal prints there when its environment has
    CUPS_SERVER = `socket` (set os.environ["CUPS_SERVER"] before the Session starts). Skips the test
    where cupsd with cups-pdf cannot run."""

    def __init__(self):
        self.dir = tempfile.TemporaryDirectory(prefix="terminal-e2e-cups-")
        self.socket = None

    def __enter__(self):
        r = subprocess.run(["bash", str(CUPS), "start", self.dir.name], capture_output=True, text=True, timeout=60)
        if r.returncode == 77:
            raise unittest.SkipTest("cupsd with cups-pdf cannot run on this machine")
        if r.returncode != 0:
            raise HarnessError("private cupsd did not start: " + r.stdout + r.stderr)
        self.socket = r.stdout.strip().splitlines()[-1]
        return self

    def __exit__(self, *exc):
        subprocess.run(["bash", str(CUPS), "stop", self.dir.name], timeout=60)
        self.dir.cleanup()

    def pdfs(self):
        """The PDF files the queue has finished writing (a file still being written does not read)."""
        done = []
        for pdf in sorted(Path(self.dir.name, "out").rglob("*.pdf")):
            if subprocess.run(["pdfinfo", str(pdf)], capture_output=True, timeout=DEFAULT_TIMEOUT).returncode == 0:
                done.append(pdf)
        return done


def read_ticket(pdf):
    """The printed ticket's barcode as zbarimg reads it ("CODE-128:<id>") and the page's text."""
    with tempfile.TemporaryDirectory() as tmp:
        page = Path(tmp, "page")
        subprocess.run(["pdftoppm", "-png", "-singlefile", "-r", "300", str(pdf), str(page)], check=True, timeout=DEFAULT_TIMEOUT)
        decoded = subprocess.run(["zbarimg", "--quiet", "-Scode128.enable", str(page) + ".png"],
                                 capture_output=True, text=True, timeout=DEFAULT_TIMEOUT).stdout
    text = subprocess.run(["pdftotext", str(pdf), "-"], capture_output=True, text=True, timeout=DEFAULT_TIMEOUT).stdout
    return decoded.strip(), text


# --- the steps every test shares: accounts, signing in, opening a game, the stand-in, main ------
LOGIN_USER = "Canvas/Panel/UserName"
LOGIN_PASSWORD = "Canvas/Panel/Password"
LOGIN_REMEMBER = "Canvas/Panel/RememberMe"
LOGIN_BUTTON = "Canvas/Panel/LoginButton"
LOGIN_MESSAGE = "Canvas/Panel/MessageText"
HEADER_NAME = "Canvas/Header/UserName"
HEADER_BALANCE = "Canvas/Header/Balance"
LOADER = "Canvas/Loader"
GAME_CLOCKS = ("Canvas/Timer/Seconds", "Canvas/Timer/Clock", "Canvas/Timer/Time")


@dataclass(frozen=True)
class Account:
    """A seeded retailer account of the stand-in (standin/seed.json)."""
    username: str
    password: str
    user_id: str
    admin_id: str
    balance: float


def _seed() -> dict:
    return json.loads(SEED.read_text())


def account(username: str = "retailer1") -> Account:
    """The seeded account of that name: retailer1 (balance 10000) or retailer2 (2500)."""
    for a in _seed()["accounts"]:
        if a["username"] == username:
            return Account(a["username"], a["password"], a["_id"], a["adminId"], a["balance"])
    raise HarnessError(f"no account {username!r} in {SEED}")


def game_id(name: str) -> str:
    """The stand-in's gameId of the game called `name` in the lobby ("Brisola" -> "wbzegyzA")."""
    for g in _seed()["games"]:
        if g["gameName"] == name:
            return g["gameId"]
    raise HarnessError(f"no game {name!r} in {SEED}")


def control(session: Session, method: str, path: str, body: Optional[dict] = None) -> dict:
    """One call of the stand-in's control API (standin/lib/control.js); returns its JSON reply.
    A refused call (400, 404) raises urllib's HTTPError with the stand-in's reason."""
    if session.base_url is None:
        raise HarnessError("this session runs no stand-in server")
    data = None if body is None else json.dumps(body).encode()
    request = urllib.request.Request(session.base_url + path, data=data, method=method,
                                     headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(request, timeout=5) as reply:
        return json.loads(reply.read().decode())


def sign_in(session: Session, who: Account | str = "retailer1", expect: Optional[Predicate] = None, *,
            password: Optional[str] = None, remember: bool = False, by_button: bool = False) -> Account:
    """Signs in on the login screen as a person would: name, Tab, password, then Enter (or a click
    on the login button with `by_button`), ticking "Remember me" first with `remember`. Waits for
    `expect`, by default the lobby showing the account's name. `password` replaces the account's
    own (a wrong one shows the server's refusal: pass that as `expect`). Returns the account."""
    a = who if isinstance(who, Account) else account(who)
    if expect is None:
        expect = all_of(screen_is("MainMenu"), text_is(HEADER_NAME, a.username))
    session.wait_for_screen("Login")
    if remember:
        session.click_and_wait(LOGIN_REMEMBER, toggled(LOGIN_REMEMBER))
    session.type_into(LOGIN_USER, a.username)
    session.key_and_wait("Tab", focused(LOGIN_PASSWORD))
    secret = a.password if password is None else password
    session.type_into(LOGIN_PASSWORD, secret, masked=True)
    if by_button:
        session.click_and_wait(LOGIN_BUTTON, expect, timeout=LOAD_TIMEOUT)
    else:
        session.key_and_wait("Return", expect, timeout=LOAD_TIMEOUT)
    return a


def open_game(session: Session, name: str, seconds_left: Optional[float] = None) -> None:
    """From the lobby, opens the game whose button is Canvas/Games/<name>Button and waits until its
    screen <name> shows and its loader is gone. With `seconds_left`, the stand-in's current draw of
    that game is set to end in that many seconds first, so the test knows how long bets are taken.
    Queue a fixed result (/__control/next-result) after this call: one queued before goes to the draw
    that was running, which may end first."""
    if seconds_left is not None:
        control(session, "POST", "/__control/seconds-left", {"gameId": game_id(name), "seconds": seconds_left})
    session.click_and_wait(f"Canvas/Games/{name}Button", screen_is(name), timeout=LOAD_TIMEOUT)
    session.wait_for(hidden(LOADER), timeout=LOAD_TIMEOUT)
    if seconds_left is not None:
        # The loader goes before the draw clock's reply is in; a bet clicked in between is not taken.
        session.wait_for(clock_running, "the draw clock counting down", timeout=LOAD_TIMEOUT)


def clock_running(dump: dict) -> bool:
    """The game's countdown label (Seconds, Clock or Time under Canvas/Timer, where the screen has
    one) shows time left."""
    label = next((o for o in map(lambda path: find(dump, path), GAME_CLOCKS) if o is not None), None)
    return label is None or any(c in "123456789" for c in label.get("text", ""))


def run_tests(arguments: Optional[Callable[[argparse.ArgumentParser], None]] = None, terminal: bool = True) -> None:
    """The main entry of a test script: reads --terminal (required unless `terminal` is False) and
    --keep (keep every session's folder: logs, dumps, screenshots) into OPTIONS, plus whatever
    `arguments` adds to the parser, then runs the script's unittest cases verbosely; unittest's own
    options pass through. Exits with the suite's outcome."""
    parser = argparse.ArgumentParser()
    if terminal:
        parser.add_argument("--terminal", required=True, help="the terminal binary to test")
    parser.add_argument("--keep", action="store_true", help="keep each session's folder (screenshots, logs)")
    if arguments:
        arguments(parser)
    known, rest = parser.parse_known_args()
    vars(OPTIONS).update(vars(known))
    try:
        unittest.main(module="__main__", argv=[sys.argv[0], "-v", *rest])
    except HarnessError as e:
        print(e, file=sys.stderr)
        sys.exit(1)
