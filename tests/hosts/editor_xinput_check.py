#!/usr/bin/env python3
"""The editor as a person uses it: real X mouse input (XTEST, through xwin.py) and keyboard input (xdotool)
on a private Xvfb display, in the Standalone build or in our windowed VST3 host
(tests/hosts/window/WindowHost.cpp).

After each action the check reads the processor's state back and keeps a screenshot:
  - the VST3 host writes the plug-in's state on request (a command file);
  - the Standalone is closed by its title bar's close button, on which JUCE's Standalone wrapper writes
    the processor's state into its settings file (~/.config/QV-Tarvex.settings, "filterState"); the
    check decodes it and starts the Standalone again, which loads that state. No test-only code in the
    product is needed.
Where the controls lie comes from qvt_editor_layout, which builds the editor headless at the window's
size on the state just read and prints every control's bounds.
It times what a person sees: a click's release to the first changed pixel ("Step Rec" and two switches), and
a fast corner drag's release to the last changed pixel, with the editor ending where the pointer asks
(figures printed and kept in <shots dir>/timings.txt).
In the VST3 host the check then closes the editor while a popup of its own is open (the learn menu, the
overwrite question, the "Save as..." chooser, the folder chooser) and opens it again.
Every wait polls what it waits for (a window, a file, the state, the editor painted) up to a time limit,
so a loaded machine makes the check slower, not failing; every program it runs and every X call has a time
limit of its own, so nothing it waits on can hang it. Screen grabs are X calls of its own (xwin.py), not
ImageMagick's import, which has been seen never to return.

Usage: editor_xinput_check.py {vst3|standalone} <app> <vst3 bundle or ""> <qvt_editor_layout> <shots dir>
Exit 0 pass, 1 fail, 77 skipped (no X server can start here).
"""

import os
import shutil
import subprocess
import sys
import struct
import tempfile
import time
import xml.etree.ElementTree as ET

import xwin

BASE_RATIO = 1126 / 586
SCREEN = (1600, 1000)
SLOW = float(os.environ.get("QVT_XCHECK_TIMEOUT_SCALE", "1"))  # generous waits on a loaded machine


class Failure(Exception):
    pass


def run(args, env, seconds=30, **options):
    """Runs a program to its end within a (scaled) time limit; one that overruns it is killed and fails the
    check."""
    args = [str(a) for a in args]
    try:
        return subprocess.run(args, env=env, timeout=seconds * SLOW, **options)
    except subprocess.TimeoutExpired:
        raise Failure(f"{os.path.basename(args[0])} did not finish within {seconds * SLOW:.0f} s: {' '.join(args)}")


def wait_for(condition, seconds, what):
    """Polls condition() until it returns something true; fails after the given (scaled) time."""
    end = time.monotonic() + seconds * SLOW
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(f"timed out after {seconds * SLOW:.0f} s waiting for {what}")
        time.sleep(0.05)


class Display:
    """A private Xvfb server on a display well above :0 (see standalone_screenshot.sh)."""

    def __init__(self, work):
        self.proc = None
        for n in range(90, 131):
            if os.path.exists(f"/tmp/.X{n}-lock"):
                continue
            log = open(os.path.join(work, f"xvfb-{n}.log"), "w")
            screen = "{}x{}x24".format(*SCREEN)
            proc = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", screen, "-nolisten", "tcp"], stdout=log,
                                    stderr=subprocess.STDOUT)
            end = time.monotonic() + 10
            while time.monotonic() < end and proc.poll() is None and not os.path.exists(f"/tmp/.X11-unix/X{n}"):
                time.sleep(0.05)
            # Ours only if its lock names our server: one started on the same number a moment before by
            # another check owns the socket while ours is still on its way out.
            if proc.poll() is None and os.path.exists(f"/tmp/.X11-unix/X{n}") and lock_owner(n) == proc.pid:
                self.proc, self.name = proc, f":{n}"
                return
            stop(proc)

    def close(self):
        stop(self.proc)


def lock_owner(n):
    try:
        with open(f"/tmp/.X{n}-lock") as f:
            return int(f.read().strip())
    except (OSError, ValueError):
        return None


def stop(proc):
    if proc is None or proc.poll() is not None:
        return
    proc.terminate()
    try:
        proc.wait(5)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def juce_base64_decode(text):
    """MemoryBlock::toBase64Encoding's form: "<size>.<chars>", six bits a char, least significant first."""
    table = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"
    size_text, _, chars = text.strip().partition(".")
    size = int(size_text)
    bits = 0
    for i, c in enumerate(chars):
        bits |= table.index(c) << (6 * i)
    return bits.to_bytes(max(size, (6 * len(chars) + 7) // 8), "little")[:size]


def state_from_blob(blob):
    """The processor's state: copyXmlToBinary's layout, a magic number, a length and the XML text."""
    if len(blob) < 8 or blob[:4] != bytes([0x56, 0x43, 0x32, 0x21]):
        raise Failure("the saved state is not the processor's binary XML")
    length = int.from_bytes(blob[4:8], "little")
    return ET.fromstring(blob[8:8 + length].rstrip(b"\0").decode("utf-8"))


class App:
    """What both ways of running the editor share: X input, the layout and screenshots."""

    def __init__(self, check):
        self.c = check
        self.editor = None  # (x, y, width, height) on screen
        self.playing = False  # whether the host plays, so the editor's lights move
        self.layout = []
        self.state = None

    def xdo(self, *args):
        """Keyboard input through xdotool."""
        run(["xdotool", *args], self.c.env, check=True)

    def move(self, x, y):
        self.c.x.move(x, y)

    def click(self, x, y, button=1):
        self.c.x.move(x, y)
        self.c.x.press(button)
        self.c.x.release(button)

    def refresh_layout(self):
        w, h = self.editor[2], self.editor[3]
        args = [self.c.layout_tool, w, h]
        if self.state is not None:
            path = os.path.join(self.c.work, "layout-state.xml")
            ET.ElementTree(self.state).write(path, encoding="utf-8", xml_declaration=True)
            args.append(path)
        out = run(args, self.c.headless_env, 120, check=True, capture_output=True, text=True).stdout
        self.layout = []
        for line in out.splitlines():
            cid, name, text, x, y, w, h = line.split("\t")
            self.layout.append({"id": cid, "name": name, "text": text,
                                "x": int(x), "y": int(y), "w": int(w), "h": int(h)})

    def find(self, cid=None, text=None, name=None):
        for item in self.layout:
            if ((cid is None or item["id"] == cid) and (text is None or item["text"] == text)
                    and (name is None or item["name"] == name)):
                return item
        raise Failure(f"no control with id={cid!r} text={text!r} name={name!r} in the layout")

    def centre(self, item, fx=0.5, fy=0.5):
        return (self.editor[0] + item["x"] + int(item["w"] * fx), self.editor[1] + item["y"] + int(item["h"] * fy))

    def search_window(self, title):
        return self.c.x.find(title)

    def visible_windows(self):
        """Every mapped X window, named or not (JUCE's message boxes have an empty title)."""
        return set(self.c.x.windows())

    def settle(self, seconds=60):
        """Waits until the editor shows on screen and, unless the host plays (its lights move), has stopped
        changing: on a loaded machine a window can be mapped before its application paints it and reads
        input, and a click that comes sooner is lost. The editor's area must not be one flat colour, and
        two grabs of it a moment apart must match."""
        x, y, w, h = self.editor
        last = [None]

        def ready():
            grab = self.c.x.grab(x, y, w, h)
            done = len(set(grab[::4099])) > 8 and (self.playing or grab == last[0])
            last[0] = grab
            if not done:
                time.sleep(0.25)
            return done
        wait_for(ready, seconds, "the editor to show and stop changing")

    def click_for_menu(self, x, y, button=1, attempts=3):
        """Clicks until a popup menu opens: a click that reaches a busy application too soon is clicked again,
        as a person would; never again while a menu is open."""
        for attempt in range(attempts):
            if not self.search_window("menu"):
                self.click(x, y, button)
            try:
                self.wait_menu(10)
                return
            except Failure:
                print(f"note: click {attempt + 1} at {x},{y} opened no menu")
        raise Failure(f"no click at {x},{y} opened a popup menu")

    def wait_menu(self, seconds=30):
        """JUCE names a popup menu's window "menu"; keys typed while it is open go to it."""
        wait_for(lambda: self.search_window("menu"), seconds, "a popup menu to open")

    def window_geometry(self, window):
        g = self.c.x.geometry(window)
        if g is None:
            raise Failure(f"the window {window} is gone")
        return g

    def shot(self, name, crop=None):
        """The whole screen, or the rectangle crop (x, y, width, height) of it."""
        os.makedirs(self.c.shots, exist_ok=True)
        x, y, w, h = crop or (0, 0, *SCREEN)
        x, y = max(0, x), max(0, y)
        w, h = min(w, SCREEN[0] - x), min(h, SCREEN[1] - y)
        xwin.write_png(os.path.join(self.c.shots, name + ".png"), w, h, self.c.x.grab(x, y, w, h))

    def hold(self, held):
        """Stops (True) or restarts the host's blocks, so nothing on screen moves by itself while pixels are
        timed."""

    def current_bounds(self):
        """The editor's screen bounds as they are now."""
        raise NotImplementedError

    def param(self, pid):
        value = self.state.get(pid)
        if value is None:
            raise Failure(f"the state has no parameter {pid}")
        return float(value)


class Vst3Host(App):
    WINDOW_TITLE = "QV-Tarvex window host"

    def __init__(self, check):
        super().__init__(check)
        self.proc = None
        self.requests = 0

    def start(self):
        self.hostwork = os.path.join(self.c.work, "host")
        os.makedirs(self.hostwork, exist_ok=True)
        self.playing = True
        self.proc = subprocess.Popen([self.c.app, self.c.bundle, self.hostwork, "--play"], env=self.c.env,
                                     stdout=self.c.log, stderr=subprocess.STDOUT)
        ready = os.path.join(self.hostwork, "ready")
        wait_for(lambda: self.alive() and os.path.exists(ready), 90, "the host's editor window")
        self.editor = tuple(map(int, open(ready).read().split()))
        self.settle()
        self.read_state()

    def alive(self):
        if self.proc.poll() is not None:
            raise Failure(f"the window host exited with {self.proc.returncode}")
        return True

    def command(self, text, answer=None):
        path = os.path.join(self.hostwork, "command")
        wait_for(lambda: self.alive() and not os.path.exists(path), 30, "the host to take the last command")
        if answer:
            answer = os.path.join(self.hostwork, answer)
            if os.path.exists(answer):
                os.remove(answer)
        with open(path + ".tmp", "w") as f:
            f.write(text + "\n")
        os.rename(path + ".tmp", path)
        if answer:
            wait_for(lambda: self.alive() and os.path.exists(answer), 30, f"the host's answer to {text!r}")
            with open(answer) as f:
                return f.read()

    def read_state(self):
        self.requests += 1
        text = self.command(f"state state-{self.requests}.xml", f"state-{self.requests}.xml")
        if not text.strip():
            raise Failure("the host could not read the plug-in's state")
        self.state = ET.fromstring(text)
        return self.state

    def expect(self, what, check, seconds=20):
        """Reads the state until check(state) holds: the edit reaches the processor on the message thread."""
        last = [None]

        def holds():
            last[0] = self.read_state()
            return check(last[0])
        try:
            wait_for(holds, seconds, what)
        except Failure:
            raise Failure(f"{what}: the processor's state does not hold it")

    def read_bounds(self):
        self.editor = tuple(map(int, self.command("bounds bounds.txt", "bounds.txt").split()))

    def send_cc(self, cc, value):
        self.command(f"cc {cc} {value}")

    def hold(self, held):
        self.command(f"play {0 if held else 1}")
        self.playing = not held

    def current_bounds(self):
        return tuple(map(int, self.command("bounds bounds.txt", "bounds.txt").split()))

    def close_editor(self):
        self.command("close-editor closed.txt", "closed.txt")

    def open_editor(self):
        answer = self.command("open-editor opened.txt", "opened.txt")
        if answer.split()[0] in ("closed", "failed"):
            raise Failure(f"the host could not open the editor again: {answer.strip()}")
        self.editor = tuple(map(int, answer.split()))
        self.settle()

    def stop(self):
        if self.proc is not None and self.proc.poll() is None:
            self.command("quit")
            try:
                self.proc.wait(30 * SLOW)
            except subprocess.TimeoutExpired:
                raise Failure("the window host did not quit")
            if self.proc.returncode != 0:
                raise Failure(f"the window host ended with {self.proc.returncode}")


class Standalone(App):
    TITLE = WINDOW_TITLE = "QV-Tarvex"

    def __init__(self, check):
        super().__init__(check)
        self.proc = None
        self.frame = None  # the window's left/bottom border and top (title bar) around the editor
        self.size = (900, 468)  # what the editor opens at with no stored size

    def start(self):
        self.proc = subprocess.Popen([self.c.app], env=self.c.env, stdout=self.c.log, stderr=subprocess.STDOUT)
        self.window = wait_for(self.find_window, 90, "the Standalone's window")
        self.place()
        self.settle()

    def find_window(self):
        if self.proc.poll() is not None:
            raise Failure(f"the Standalone exited with {self.proc.returncode}")
        return self.search_window(self.TITLE)

    def geometry(self):
        return self.window_geometry(self.window)

    def place(self):
        """The editor's screen bounds, from the window's geometry and the editor's known size."""
        last = [None]

        def steady():
            # The same geometry twice running: a window may be mapped at one size and then take another.
            g = self.geometry()
            previous, last[0] = last[0], g
            time.sleep(0.2)
            return g if g[2] > self.size[0] and g == previous else None
        x, y, w, h = wait_for(steady, 30, "the Standalone's window to take the editor's size")
        if self.frame is None:
            side = (w - self.size[0]) // 2
            self.frame = (side, h - self.size[1] - side)
        side, top = self.frame
        self.editor = (x + side, y + top, w - 2 * side, h - top - side)
        self.size = self.editor[2:]

    def close(self):
        x, y, w, _ = self.geometry()
        side, top = self.frame
        # The title bar's close button is the right-most, 1.2 title-bar heights wide. A click that a busy
        # application lost is clicked again while the window stays.
        end = time.monotonic() + 60 * SLOW
        while True:
            self.click(x + w - side - int(top * 0.6), y + side + top // 2)
            try:
                self.proc.wait(10 * SLOW)
                break
            except subprocess.TimeoutExpired:
                if time.monotonic() > end or not self.search_window(self.TITLE):
                    try:
                        self.proc.wait(max(0.0, end - time.monotonic()))
                        break
                    except subprocess.TimeoutExpired:
                        raise Failure("the Standalone did not close from its close button (hung message thread?)")
                print("note: the Standalone's close button was clicked again")
        if self.proc.returncode != 0:
            raise Failure(f"the Standalone ended with {self.proc.returncode}")

    def read_state(self):
        """Closes the window with its close button, reads the state saved on closing, starts again."""
        self.close()
        settings = os.path.join(self.c.home, ".config", "QV-Tarvex.settings")
        if not os.path.exists(settings):
            raise Failure("the Standalone saved no settings file on closing")
        saved = ET.parse(settings).getroot()
        blob = None
        for value in saved.iter("VALUE"):
            if value.get("name") == "filterState":
                blob = juce_base64_decode(value.get("val"))
        if blob is None:
            raise Failure("the Standalone's settings hold no state")
        self.state = state_from_blob(blob)
        self.start()
        return self.state

    def expect(self, what, check, seconds=None):
        if not check(self.read_state()):
            raise Failure(f"{what}: the processor's state does not hold it")

    def read_bounds(self):
        self.place()

    def current_bounds(self):
        x, y, w, h = self.geometry()
        side, top = self.frame
        return x + side, y + top, w - 2 * side, h - top - side

    def stop(self):
        if self.proc is not None and self.proc.poll() is None:
            self.close()


class Check:
    def __init__(self, kind, app, bundle, layout_tool, shots):
        self.kind, self.app, self.bundle, self.layout_tool, self.shots = kind, app, bundle, layout_tool, shots
        self.work = tempfile.mkdtemp(prefix="qvt-xinput.")
        self.home = os.path.join(self.work, "home")
        os.makedirs(self.home)
        self.log = open(os.path.join(self.work, "app.log"), "w")
        self.display = None

    def run(self):
        if not shutil.which("Xvfb"):
            print("SKIP: Xvfb is not installed (Debian package xvfb)")
            return 77
        if not shutil.which("xdotool"):
            print("FAIL: xdotool is not installed (Debian package xdotool; see .ci/install-deps)")
            return 1
        self.display = Display(self.work)
        if self.display.proc is None:
            print("SKIP: no X server could start (Xvfb on :90 to :130)")
            return 77
        self.env = dict(os.environ, DISPLAY=self.display.name, HOME=self.home)
        self.x = xwin.XDisplay(self.display.name, limit=30 * SLOW)
        # The layout tool builds the editor headless, so it needs no display; it gets the same HOME.
        self.headless_env = dict(os.environ, HOME=os.path.join(self.work, "layout-home"))
        self.headless_env.pop("DISPLAY", None)
        os.makedirs(self.headless_env["HOME"])

        ui = Vst3Host(self) if self.kind == "vst3" else Standalone(self)
        try:
            ui.start()
            actions(ui)
            ui.stop()
        except Exception as e:  # a broken answer or a missing parameter fails the check with its context
            print(f"FAIL ({self.kind}): {type(e).__name__ + ': ' if not isinstance(e, Failure) else ''}{e}")
            self.log.flush()
            print("--- app.log")
            print("".join(open(os.path.join(self.work, "app.log")).readlines()[-30:]))
            try:
                ui.shot("failure")
                print(f"screenshot of the failure in {self.shots}/failure.png")
            except Exception:
                pass
            return 1
        finally:
            stop(ui.proc)
        print(f"PASS ({self.kind}): every action reached the processor; screenshots in {self.shots}")
        return 0

    def close(self):
        if self.display is not None:
            self.display.close()
        shutil.rmtree(self.work, ignore_errors=True)


ENGINES = ["ACID", "DARK", "M5816", "STEP16", "HEXA"]


def engine(state):
    """The state holds every parameter normalised to 0..1; "seqtype" runs from 0 to 4."""
    return round(float(state.get("seqtype")) * 4)


MIN_SIZE, MAX_SIZE = (450, 234), (9008, 4688)
ASPECT = float(struct.unpack("f", struct.pack("f", 1126 / 586))[0])  # the editor's single-precision ratio


def steady_pixels(ui, rect, quiet=0.3, seconds=30):
    """Grabs rect until it has not changed for `quiet` s: (the pixels, when they last changed)."""
    last, changed = ui.c.x.grab(*rect), time.monotonic()
    end = changed + seconds * SLOW
    while True:
        time.sleep(0.002)
        pixels, now = ui.c.x.grab(*rect), time.monotonic()
        if pixels != last:
            last, changed = pixels, now
        elif now - changed >= quiet:
            return last, changed
        if now > end:
            raise Failure(f"the pixels of {rect} were still changing after {seconds * SLOW:.0f} s")


def first_change(ui, rect, before, since, seconds=5):
    """Milliseconds from `since` to the first grab of rect that differs from `before`, or None."""
    while True:
        pixels, now = ui.c.x.grab(*rect), time.monotonic()
        if pixels != before:
            return (now - since) * 1000
        if now - since > seconds * SLOW:
            return None


def on_screen(ui, x, y, w, h):
    """A rectangle of editor coordinates on the screen, clipped to it."""
    left, top = max(0, ui.editor[0] + x), max(0, ui.editor[1] + y)
    return (left, top, max(1, min(ui.editor[0] + x + w, SCREEN[0]) - left),
            max(1, min(ui.editor[1] + y + h, SCREEN[1]) - top))


def click_to_pixels(ui, item, rect):
    """Clicks item and times the release to the first changed pixel of rect; returns (ms, pixels before,
    pixels after, settled)."""
    x, y = ui.centre(item)
    ui.move(x, y)
    steady_pixels(ui, rect)
    ui.c.x.press(1)
    before, _ = steady_pixels(ui, rect)
    since = time.monotonic()
    ui.c.x.release(1)
    ms = first_change(ui, rect, before, since)
    if ms is None:
        raise Failure(f"clicking {item['text'] or item['id']} changed nothing on screen within {5 * SLOW:.0f} s")
    after, _ = steady_pixels(ui, rect)
    return ms, before, after


def figures(values):
    values = sorted(values)
    return f"median {values[len(values) // 2]:.0f} ms, max {values[-1]:.0f} ms (n={len(values)})"


def record(ui, line):
    print(line)
    with open(os.path.join(ui.c.shots, "timings.txt"), "a") as f:
        f.write(line + "\n")


def time_clicks(ui, rounds=3):
    """Click to changed pixels, for "Step Rec" (its area over the lower part shows and hides) and for other
    switches (the switch repaints). Each switch is clicked an even number of times, so the state ends as it
    was. The area must look the same every time it shows and every time it hides, and differ between the
    two; the latency is reported and held under a generous bound."""
    ui.hold(True)
    w, h = ui.editor[2], ui.editor[3]
    # A band across the keyboard of the step-record area.
    band = on_screen(ui, 0, int(h * 0.84), w, 2)
    shown, hidden, looks = [], [], {True: set(), False: set()}
    for _ in range(rounds):
        for showing, times in ((True, shown), (False, hidden)):
            ms, before, after = click_to_pixels(ui, ui.find("steprec"), band)
            times.append(ms)
            looks[showing].add(after)
            looks[not showing].add(before)
    if len(looks[True]) != 1 or len(looks[False]) != 1 or looks[True] == looks[False]:
        raise Failure("the step-record area does not show and hide the same way at every click of Step Rec")
    switches = []
    for item in (ui.find(text="Midi Mute"), ui.find("midi_learn")):
        rect = on_screen(ui, item["x"], item["y"], item["w"], item["h"])
        for _ in range(2 * rounds):
            switches.append(click_to_pixels(ui, item, rect)[0])
    ui.hold(False)
    kind = ui.c.kind
    record(ui, f"{kind}: Step Rec click to area shown: {figures(shown)}")
    record(ui, f"{kind}: Step Rec click to area hidden: {figures(hidden)}")
    record(ui, f"{kind}: Midi Mute / Midi Learn click to switch repainted: {figures(switches)}")
    worst = max(shown + hidden + switches)
    if worst > 1500 * SLOW:
        raise Failure(f"a click took {worst:.0f} ms to show on screen")


def corner_drag_size(w, h, dx, dy):
    """Where a drag of the corner handle by (dx, dy) leaves a w x h editor: the framework's constrainer at
    the editor's limits and ratio, the dimension the drag leads in following the pointer."""
    nw = min(max(w + dx, MIN_SIZE[0]), MAX_SIZE[0])
    nh = min(max(h + dy, MIN_SIZE[1]), MAX_SIZE[1])
    if w / h > nw / nh:
        return round(nh * ASPECT), nh
    return nw, round(nw / ASPECT)


# Once in about twenty rounds on a loaded machine a drag has ended 2 pixels short of the pointer in the
# VST3 window host (1052x547 for 1050x546), the cause not found. The fault this guards against left the
# editor 105 to 147 pixels short.
DRAG_END_SLACK = 3


def drag_corner(ui, dx, dy, moves=100, seconds=0.6):
    """Drags the corner handle by (dx, dy) in `moves` pointer moves over `seconds`, then times the release
    to the last change of the editor's pixels. The editor must end where the pointer did: the dimension
    the drag leads in within DRAG_END_SLACK pixels, the other at the ratio. Returns the settle time in ms.
    Settled means at the pointer's size (the window's X geometry, which the application sets as it takes
    the moves in) with the pixels still for half a second: on a loaded machine the application can stand
    still for longer than that with moves not yet taken in."""
    x, y, w0, h0 = ui.current_bounds()
    ui.editor = (x, y, w0, h0)
    window = ui.search_window(ui.WINDOW_TITLE)
    g = ui.window_geometry(window)
    frame = (g[2] - w0, g[3] - h0)
    side = round(w0 * 0.0223)
    cx, cy = x + w0 - side // 2 - 1, y + h0 - side // 2 - 1
    ui.move(cx, cy)
    steady_pixels(ui, on_screen(ui, 0, 0, w0, h0))
    ui.c.x.press(1)
    start = time.monotonic()
    for i in range(1, moves + 1):
        ui.move(cx + round(dx * i / moves), cy + round(dy * i / moves))
        time.sleep(max(0.0, start + seconds * i / moves - time.monotonic()))
    released = time.monotonic()
    ui.c.x.release(1)
    want = corner_drag_size(w0, h0, dx, dy)
    leads = 0 if (want[0] - w0) == dx else 1

    def at_pointer(size):
        return (abs(size[leads] - want[leads]) <= DRAG_END_SLACK
                and abs(size[1 - leads] - size[leads] * want[1 - leads] / want[leads]) <= 1)

    area = on_screen(ui, 0, 0, max(w0, want[0]) + 40, max(h0, want[1]) + 40)
    last, changed = ui.c.x.grab(*area), time.monotonic()
    there = False
    deadline = released + 20 * SLOW
    while True:
        time.sleep(0.002)
        pixels, now = ui.c.x.grab(*area), time.monotonic()
        if pixels != last:
            last, changed = pixels, now
        g = ui.window_geometry(window)
        there = at_pointer((g[2] - frame[0], g[3] - frame[1]))
        if (there and now - changed >= 0.5) or now > deadline:
            break
    settle = max(0.0, (changed - released) * 1000)
    ui.editor = ui.current_bounds()
    got = ui.editor[2:]
    record(ui, f"{ui.c.kind}: corner drag {dx:+d},{dy:+d} from {w0}x{h0} in {moves} moves: "
               f"settled {settle:.0f} ms after the release at {got[0]}x{got[1]} (pointer's size {want[0]}x{want[1]})")
    if not at_pointer(got):
        raise Failure(f"the drag left the editor at {got[0]}x{got[1]}; the pointer asks for {want[0]}x{want[1]}")
    if settle > 5000 * SLOW:
        raise Failure(f"the editor's contents settled only {settle:.0f} ms after the release")
    return settle


def actions(ui):
    vst3 = isinstance(ui, Vst3Host)
    ui.refresh_layout()
    ui.shot("00-opened")
    time_clicks(ui)

    # The sequencer-type selector through all five engines, ending on Acid for the edits below.
    for n, index in enumerate([1, 2, 3, 4, 0]):
        ui.click(*ui.centre(ui.find("seqtype", ENGINES[index])))
        ui.expect(f"clicking {ENGINES[index]} selects engine {index}", lambda s: engine(s) == index)
        ui.refresh_layout()
        ui.shot(f"01-engine-{n}-{ENGINES[index].lower()}")

    # Drag-paint the Acid accent row from step 3 to step 6: step 3 toggles and paints its new state on.
    row = [ui.find(f"acid_acc_step{i}") for i in range(1, 17)]
    before = [ui.param(f"acid_acc_step{i}") for i in range(1, 17)]
    painted = 0.0 if before[2] >= 0.5 else 1.0
    x0, y = ui.centre(row[2])
    x1, _ = ui.centre(row[5])
    ui.move(x0, y)
    ui.c.x.press(1)
    for x in range(x0, x1 + 1, max(1, (x1 - x0) // 12)):
        ui.move(x, y)
        time.sleep(0.01)
    ui.move(x1, y)
    ui.c.x.release(1)
    want = [painted if 2 <= i <= 5 else before[i] for i in range(16)]
    ui.expect("dragging across accent steps 3 to 6 paints them",
              lambda s: [float(s.get(f"acid_acc_step{i}")) for i in range(1, 17)] == want)
    ui.shot("02-accent-painted")

    # The mouse wheel on an Acid pitch knob turns it up.
    knob_id = "acid_pitch_step5"
    knob = ui.find(knob_id)
    start = ui.param(knob_id)
    ui.move(*ui.centre(knob))
    for _ in range(3):
        ui.click(*ui.centre(knob), button=4)
    ui.expect("the mouse wheel turns the pitch knob up", lambda s: float(s.get(knob_id)) > start)
    turned = ui.param(knob_id)
    ui.shot("03-knob-wheel")

    # MIDI learn on, then a right-click on that knob opens the learn menu; "Midi Learn" is its first item.
    ui.click(*ui.centre(ui.find("midi_learn")))
    ui.expect("clicking the learn switch turns learn on", lambda s: float(s.get("midi_learn")) == 1.0)
    open_learn_menu(ui, knob)
    ui.shot("04-learn-menu")
    # The README's picture: the editor and the menu, cropped from the screen.
    menu = ui.window_geometry(ui.search_window("menu"))
    left, top = min(ui.editor[0], menu[0]), min(ui.editor[1], menu[1])
    right = max(ui.editor[0] + ui.editor[2], menu[0] + menu[2])
    bottom = max(ui.editor[1] + ui.editor[3], menu[1] + menu[3])
    ui.shot("learn-menu", (left, top, right - left, bottom - top))
    ui.xdo("key", "--delay", "100", "Down", "Return")
    if vst3:
        # A controller within the learn window binds it; the next value of that controller moves the knob.
        # The top value is sent again at every look, since the binding is made on the message thread
        # after the first controller arrives.
        ui.send_cc(21, 0)

        def moved_to_top(s):
            ui.send_cc(21, 127)
            return float(s.get(knob_id)) > turned
        ui.expect("picking Midi Learn binds the next controller to the knob", moved_to_top)
    else:
        ui.expect("the learn menu's right-click moves nothing", lambda s: float(s.get(knob_id)) == turned)
    ui.shot("05-learned")
    ui.click(*ui.centre(ui.find("midi_learn")))
    ui.expect("clicking the learn switch again turns learn off", lambda s: float(s.get("midi_learn")) == 0.0)

    # Type a preset name into the "Save as..." chooser's file name field (the editor's only text field:
    # its sliders have no text boxes and its menus are not editable).
    ui.click_for_menu(*ui.centre(ui.find("menu")))
    ui.xdo("key", "--delay", "100", "Down", "Down", "Return")
    dialog = wait_for(lambda: ui.search_window("save preset as..."), 30, "the save chooser")
    dx, dy, dw, dh = ui.window_geometry(dialog)
    # JUCE's own chooser (Debian ships no zenity here): the name field lies 61 pixels above the bottom
    # of the dialog's content, right of its "file:" label.
    ui.click(dx + dw // 2 + 25, dy + dh - 4 - 61)
    ui.xdo("key", "ctrl+a")
    ui.xdo("type", "--delay", "50", "xinput take")
    ui.shot("06-typed-name")
    ui.xdo("key", "Return")
    wait_for(lambda: not ui.search_window("save preset as..."), 30, "the save chooser to close")
    ui.expect("the typed name becomes the preset's name", lambda s: s.get("presetName") == "xinput take")
    saved = [f for _, _, files in os.walk(ui.c.home) for f in files if f.lower().endswith(".qvpreset")]
    if "xinput take.qvpreset" not in saved:
        raise Failure(f"no preset file named as typed; preset files: {saved}")

    # Resize by fast drags of the corner handle, out and back in: the editor keeps its ratio, ends where
    # the pointer does, and the layout follows.
    ui.hold(True)
    w0 = ui.editor[2]
    drag_corner(ui, 300, 60)
    drag_corner(ui, -150, -120)
    ui.hold(False)
    ui.read_bounds()
    w1, h1 = ui.editor[2], ui.editor[3]
    if w1 <= w0 + 100:
        raise Failure(f"the editor did not grow from its corner handle: {w1} wide, {w0} before")
    if abs(w1 / h1 - BASE_RATIO) > 0.01:
        raise Failure(f"the resized editor is {w1}x{h1}, off the ratio 1126:586")
    ui.shot("07-resized")
    ui.state = ui.read_state() if vst3 else ui.state
    ui.refresh_layout()

    # At the new size the layout still meets the mouse: the selector picks Dark.
    ui.click(*ui.centre(ui.find("seqtype", "DARK")))
    ui.expect("after resizing, clicking DARK selects engine 1", lambda s: engine(s) == 1)
    if not vst3:
        ui.read_bounds()
        if ui.editor[2] != w1:
            raise Failure(f"the Standalone reopened at width {ui.editor[2]}, not at its resized width {w1}")
    ui.shot("08-after-resize")

    if vst3:
        closing_mid_popup(ui)


def open_learn_menu(ui, knob):
    """Right-clicks the knob until the learn menu opens: the processor takes the learn switch from its
    parameter on its message-thread drain, and until then a right-click opens nothing."""
    ui.click_for_menu(*ui.centre(knob), button=3, attempts=6)


def preset_files(home):
    found = {}
    for folder, _, files in os.walk(home):
        for f in files:
            if f.lower().endswith(".qvpreset"):
                with open(os.path.join(folder, f), "rb") as data:
                    found[f] = data.read()
    return found


def closing_mid_popup(ui):
    """The host closes the editor while the learn menu, the overwrite question (after "Save" or after a taken
    name in "Save as..."), the "Save as..." chooser or the folder chooser is open. Each time: the host lives
    on, no popup window outlives the editor, the state and the preset files are as they were, and a new
    editor opens and answers a click."""

    def close_with_open(what, open_popup, popup_title=None):
        ui.read_state()
        before_state = ET.tostring(ui.state)
        before_files = preset_files(ui.c.home)
        before_windows = ui.visible_windows()
        open_popup()
        popups = wait_for(lambda: (popup_title is None or ui.search_window(popup_title))
                          and ui.visible_windows() - before_windows, 30, f"the {what} to open")
        ui.shot(f"09-{what.replace(' ', '-')}-open")
        ui.close_editor()
        # A popup may go on the next message-loop turn; after that none may remain.
        wait_for(lambda: not (ui.visible_windows() & popups), 10, f"the {what} to close with the editor")
        stray = ui.visible_windows() - before_windows
        if stray:
            raise Failure(f"closing the editor with the {what} open left windows {sorted(stray)}")
        ui.read_state()
        if ET.tostring(ui.state) != before_state:
            raise Failure(f"closing the editor with the {what} open changed the state")
        if preset_files(ui.c.home) != before_files:
            raise Failure(f"closing the editor with the {what} open changed the preset files")
        ui.open_editor()
        ui.refresh_layout()
        # The new editor answers a click: the selector moves to the next engine.
        index = (engine(ui.state) + 1) % len(ENGINES)
        ui.click(*ui.centre(ui.find("seqtype", ENGINES[index])))
        ui.expect(f"after closing with the {what} open, a new editor selects {ENGINES[index]}",
                  lambda s: engine(s) == index)
        ui.refresh_layout()

    # The learn menu, with learn on, over the first Acid pitch knob.
    ui.click(*ui.centre(ui.find("seqtype", "ACID")))
    ui.expect("clicking ACID selects engine 0", lambda s: engine(s) == 0)
    ui.refresh_layout()
    ui.click(*ui.centre(ui.find("midi_learn")))
    ui.expect("clicking the learn switch turns learn on", lambda s: float(s.get("midi_learn")) == 1.0)
    close_with_open("learn menu", lambda: open_learn_menu(ui, ui.find("acid_pitch_step1")), "menu")
    ui.click(*ui.centre(ui.find("midi_learn")))
    ui.expect("in the new editor the learn switch turns learn off", lambda s: float(s.get("midi_learn")) == 0.0)

    # "Save" over the current preset asks before it overwrites: the editor closes on the question, after an
    # edit that the file does not hold, and the file stays as it was.
    def pick_from_menu(downs):
        ui.click_for_menu(*ui.centre(ui.find("menu")))
        ui.xdo("key", "--delay", "100", *["Down"] * downs, "Return")
        wait_for(lambda: not ui.search_window("menu"), 10, "the plug-in menu to close")

    def ask_overwrite():
        pick_from_menu(1)
    close_with_open("overwrite question", ask_overwrite)

    # The "Save as..." chooser with a name typed in and not yet taken.
    def choose_name():
        pick_from_menu(2)
        dialog = wait_for(lambda: ui.search_window("save preset as..."), 30, "the save chooser")
        dx, dy, dw, dh = ui.window_geometry(dialog)
        ui.click(dx + dw // 2 + 25, dy + dh - 4 - 61)
        ui.xdo("key", "ctrl+a")
        ui.xdo("type", "--delay", "50", "never saved")
    close_with_open("save chooser", choose_name, "save preset as...")

    # The question after the chooser when the name typed is a preset that exists.
    def name_taken():
        choose_name()
        ui.xdo("key", "ctrl+a")
        ui.xdo("type", "--delay", "50", "xinput take.qvpreset")
        ui.xdo("key", "Return")
        wait_for(lambda: not ui.search_window("save preset as..."), 30, "the save chooser to close")
    close_with_open("name taken question", name_taken)

    # The folder chooser of "Set Preset Folder Location".
    close_with_open("folder chooser", lambda: pick_from_menu(4), "Select Preset Folder of QV-Tarvex")


def main():
    if len(sys.argv) != 6 or sys.argv[1] not in ("vst3", "standalone"):
        print(__doc__)
        return 2
    check = Check(*sys.argv[1:])
    try:
        return check.run()
    finally:
        check.close()


if __name__ == "__main__":
    sys.exit(main())
