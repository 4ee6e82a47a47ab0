"""End-to-end harness: the real terminal in a virtual X display, driven like a person would.

A test opens a Session, which starts (and, whatever happens, stops again):
  - Xvfb on a display number it picks itself (-displayfd), so runs never collide;
  - the stand-in server from standin/server.js on a free 127.0.0.1 port, when that file exists;
  - the terminal with --inspect, a fresh data folder and --base-url pointing at the stand-in.

It acts only through the window (xdotool moves, clicks and types) and looks only through the
read-only inspection dump (object paths, rects, texts) and screenshots (ImageMagick's `import`).

    with Session(terminal="build/dev/src/app/terminal") as s:
        s.wait_for_text("Screen/Panel/Message/Text", "Press the button")
        s.click("Screen/Panel/ChangeButton")
        s.wait_for_text("Screen/Panel/Message/Text", "Button pressed 1 time")
        r, g, b = s.region_colour("Screen/Panel/Message", left=0.02, right=0.1)

Every wait is bounded; a failed wait raises HarnessError with the last dump's relevant part.
Only the Python standard library is used.
"""

from __future__ import annotations

import json
import os
import re
import shutil
import signal
import socket
import subprocess
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path
from typing import Callable, Optional

REPO = Path(__file__).resolve().parents[2]
DEFAULT_TIMEOUT = 10.0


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


def _wait(predicate: Callable[[], bool], timeout: float, what: str, interval: float = 0.05) -> None:
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if predicate():
            return
        time.sleep(interval)
    raise HarnessError(f"timed out after {timeout:.1f}s waiting for {what}")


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
        terminal: str | os.PathLike,
        args: Optional[list[str]] = None,
        window_size: tuple[int, int] = (1280, 720),
        screen_size: tuple[int, int] = (1920, 1080),
        standin: Optional[bool] = None,
        keep_dir: bool = False,
    ):
        self.terminal = Path(terminal)
        self.args = list(args or [])
        self.window_size = window_size
        self.screen_size = screen_size
        self.use_standin = (REPO / "standin" / "server.js").exists() if standin is None else standin
        self.keep_dir = keep_dir
        self.dir = Path(tempfile.mkdtemp(prefix="terminal-e2e-"))
        self.dump_file = self.dir / "inspect.json"
        self.display: Optional[str] = None
        self.base_url: Optional[str] = None
        self._xvfb: Optional[subprocess.Popen] = None
        self._standin: Optional[subprocess.Popen] = None
        self._terminal: Optional[subprocess.Popen] = None
        self._shots = 0
        self._files: list = []
        self.terminal_exit: Optional[int] = None

    # --- lifetime -------------------------------------------------------------------------
    def __enter__(self) -> "Session":
        try:
            self._start_display()
            if self.use_standin:
                self._start_standin()
            self._start_terminal()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc) -> None:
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

    def _start_standin(self) -> None:
        port = free_port()
        self._standin = subprocess.Popen(
            ["node", str(REPO / "standin" / "server.js"), "--port", str(port)],
            cwd=REPO / "standin",
            stdout=self._log_file("standin.log"),
            stderr=subprocess.STDOUT,
            start_new_session=True,
        )

        def listening() -> bool:
            if self._standin.poll() is not None:
                raise HarnessError(f"the stand-in server exited with {self._standin.returncode}")
            try:
                with socket.create_connection(("127.0.0.1", port), timeout=0.2):
                    return True
            except OSError:
                return False

        _wait(listening, DEFAULT_TIMEOUT, "the stand-in server to listen")
        self.base_url = f"http://127.0.0.1:{port}/"

    def _start_terminal(self) -> None:
        if not self.terminal.exists():
            raise HarnessError(f"no terminal binary at {self.terminal}")
        w, h = self.window_size
        cmd = [str(self.terminal), "--inspect", str(self.dump_file), "--data-dir", str(self.dir / "data"),
               "--window-size", f"{w}x{h}"]
        if self.base_url:
            cmd += ["--base-url", self.base_url]
        cmd += self.args
        self._terminal = subprocess.Popen(
            cmd,
            env=self._env(),
            stdout=self._log_file("terminal.out"),
            stderr=self._log_file("terminal.err"),
            start_new_session=True,
        )
        _wait(lambda: self._alive() and self.dump_file.exists(), 30.0, "the terminal's first dump")

    def _alive(self) -> bool:
        if self._terminal is not None and self._terminal.poll() is not None:
            raise HarnessError(f"the terminal exited with {self._terminal.returncode}:\n{self.log()[-3000:]}")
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

    def wait_for(self, predicate: Callable[[dict], bool], what: str, timeout: float = DEFAULT_TIMEOUT) -> dict:
        """Waits until predicate(dump) holds; returns that dump."""
        found: dict = {}

        def check() -> bool:
            nonlocal found
            found = self.dump()
            return predicate(found)

        _wait(check, timeout, what)
        return found

    def wait_for_object(self, path: str, timeout: float = DEFAULT_TIMEOUT, active: bool = True) -> dict:
        def present(d: dict) -> bool:
            return any(o["path"] == path and (o["active"] or not active) for o in d["objects"])

        self.wait_for(present, f"object {path}", timeout)
        return self.obj(path)

    def text(self, path: str) -> Optional[str]:
        o = self.obj(path)
        return None if o is None else o.get("text")

    def wait_for_text(self, path: str, text: str, timeout: float = DEFAULT_TIMEOUT) -> None:
        last: list[Optional[str]] = [None]

        def has(d: dict) -> bool:
            for o in d["objects"]:
                if o["path"] == path:
                    last[0] = o.get("text")
                    return last[0] == text
            return False

        try:
            self.wait_for(has, f"{path} to read {text!r}", timeout)
        except HarnessError as e:
            raise HarnessError(f"{e}; it reads {last[0]!r}") from None

    def wait_for_screen(self, name: str, timeout: float = DEFAULT_TIMEOUT) -> None:
        self.wait_for(lambda d: d["screen"] == name, f"screen {name}", timeout)

    def rect(self, path: str) -> Rect:
        """The object's rect in screen pixels (window position added)."""
        d = self.dump()
        for o in d["objects"]:
            if o["path"] == path:
                r = o["rect"]
                return Rect(d["window"]["x"] + r["x"], d["window"]["y"] + r["y"], r["width"], r["height"])
        raise HarnessError(f"no object {path} on screen {d['screen']}")

    # --- acting: xdotool ----------------------------------------------------------------------
    def xdotool(self, *args: str) -> None:
        subprocess.run(["xdotool", *args], env=self._env(), check=True, timeout=DEFAULT_TIMEOUT,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def click(self, path: str, button: int = 1) -> None:
        """Clicks the centre of the object's rect (button 1 left, 3 right)."""
        obj = self.wait_for_object(path)
        if not obj["active"]:
            raise HarnessError(f"{path} is not shown")
        x, y = self.rect(path).centre()
        self.xdotool("mousemove", "--sync", str(x), str(y))
        self.xdotool("click", str(button))

    def hold(self, path: str, seconds: float, button: int = 1) -> None:
        x, y = self.rect(path).centre()
        self.xdotool("mousemove", "--sync", str(x), str(y))
        self.xdotool("mousedown", str(button))
        time.sleep(seconds)
        self.xdotool("mouseup", str(button))

    def drag(self, from_path: str, to_path: str, steps: int = 8) -> None:
        (x0, y0), (x1, y1) = self.rect(from_path).centre(), self.rect(to_path).centre()
        self.xdotool("mousemove", "--sync", str(x0), str(y0))
        self.xdotool("mousedown", "1")
        for i in range(1, steps + 1):
            self.xdotool("mousemove", "--sync", str(x0 + (x1 - x0) * i // steps), str(y0 + (y1 - y0) * i // steps))
            time.sleep(0.02)
        self.xdotool("mouseup", "1")

    def type(self, text: str) -> None:
        """Types text into whatever has the keyboard focus."""
        self.xdotool("type", "--delay", "30", text)

    def key(self, *names: str) -> None:
        """Presses keys by X name: "Return", "KP_Enter", "Tab", "Escape", "KP_7"."""
        self.xdotool("key", "--delay", "30", *names)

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
