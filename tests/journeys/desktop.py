"""A private X desktop for the journeys, and the program on it, driven by real input.

Each journey gets its own X server (Xvfb, at the screen size it asks for) with a small
window manager (openbox), and starts the program the way tools/run does: the data folders
under a private home, the example project on the command line, the program in a folder of
its own (it keeps its settings beside itself). Input goes to the X server only through
xdotool, which sends XTest events, as a person's mouse and keyboard would. Where a control
is and what state it shows come from the program's probe (ORMETA_UI_PROBE), which answers
from the program's event loop: a program whose loop does not run does not answer.
"""

import ctypes
import json
import os
import re
import shutil
import signal
import struct
import subprocess
import tempfile
import time
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# How long a step may wait for the program before the journey fails.
PATIENCE = float(os.environ.get("JOURNEY_PATIENCE", "30"))

DATA_FOLDERS = ["Histograms/Calculated", "Graphs and Prints", "Raw data", "Ormeta/DLL",
                "Ormeta/RunDivide", "Ormeta/Projects", "Ormeta/Results", "Ormeta/Results2010", "Ormeta/Docs",
                "Ormeta/Examples"]


class JourneyFailure(AssertionError):
    pass


def wait_until(what, test, patience=None, interval=0.05):
    """Polls `test` until it gives a true value, which is returned; fails after the patience."""
    deadline = time.monotonic() + (PATIENCE if patience is None else patience)
    last = None
    while True:
        last = test()
        if last:
            return last
        if time.monotonic() > deadline:
            raise JourneyFailure("waited in vain for " + what)
        time.sleep(interval)


class Desktop:
    """Xvfb and openbox on a display of their own."""

    def __init__(self, width=1280, height=1024, window_manager=True):
        self.width, self.height = width, height
        # JOURNEY_DISPLAY (":17") names the display to take where several people share
        # the machine, each with a display number of their own; else the first free one.
        fixed = os.environ.get("JOURNEY_DISPLAY")
        read_fd, write_fd = os.pipe()
        where = [fixed, "-displayfd", str(write_fd)] if fixed else ["-displayfd", str(write_fd)]
        # No auto-repeat: on a busy machine the server may see a key's release late and
        # repeat it, and a second Escape closes the window under the dialog it was meant for.
        self.xvfb = subprocess.Popen(
            ["Xvfb"] + where + ["-screen", "0", "%dx%dx24" % (width, height), "-nolisten", "tcp", "-noreset", "-r"],
            pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        number = b""
        with os.fdopen(read_fd, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise JourneyFailure("the X server did not start")
                number += chunk
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.wm = None
        if window_manager:
            self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_until("the window manager", lambda: self._root_property("_NET_SUPPORTING_WM_CHECK"))

    def _root_property(self, name):
        out = subprocess.run(["xprop", "-root", name], env=self.env, capture_output=True, text=True)
        return out.returncode == 0 and "not found" not in out.stdout and "no such atom" not in out.stdout

    def xdotool(self, *args):
        out = subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, capture_output=True, text=True)
        return out.stdout.strip()

    def active_window_title(self):
        return self.xdotool("getactivewindow", "getwindowname")

    def screenshot(self):
        """The whole screen as (width, height, bytes of 32-bit pixels)."""
        return grab_root(self.display)

    def region(self, rect):
        """The pixels of a rectangle of the screen, for telling whether it changed."""
        width, height, pixels = self.screenshot()
        x, y, w, h = clip_rect(rect, width, height)
        rows = [pixels[(row * width + x) * 4:(row * width + x + w) * 4] for row in range(y, y + h)]
        return b"".join(rows)

    def save_png(self, path):
        width, height, pixels = self.screenshot()
        write_png(path, width, height, pixels)

    def close(self):
        for p in (self.wm, self.xvfb):
            if p and p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()


def clip_rect(rect, width, height):
    x, y, w, h = rect
    x, y = max(0, x), max(0, y)
    return x, y, max(0, min(w, width - x)), max(0, min(h, height - y))


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


_xlib = None


def x11():
    global _xlib
    if _xlib is None:
        lib = ctypes.CDLL("libX11.so.6")
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XDefaultRootWindow.restype = ctypes.c_ulong
        lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        lib.XGetImage.restype = ctypes.POINTER(_XImage)
        lib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        lib.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        lib.XDisplayWidth.argtypes = lib.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        # An X error fails the grab (a null image) instead of ending this process.
        handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
        lib.XSetErrorHandler.argtypes = [type(handler)]
        lib.XSetErrorHandler(handler)
        lib.keep_handler = handler
        _xlib = lib
    return _xlib


def grab_root(display):
    """What the screen shows, read from the root window in one GetImage. Not xwd: where the
    windows' colormaps differ from the root's (every Qt window has one of its own), xwd -root
    reads the part of the screen of a colormap window by window, and takes a window that lies
    wholly inside a lower one of the same colormap as covered by it; it reads that part from
    the lower window, for which the server gives black where others cover it. A dialog over
    a larger window of the same program came out black although the screen showed it."""
    lib = x11()
    dpy = lib.XOpenDisplay(display.encode())
    if not dpy:
        raise JourneyFailure("no connection to the X server %s for a picture of the screen" % display)
    try:
        width, height = lib.XDisplayWidth(dpy, 0), lib.XDisplayHeight(dpy, 0)
        image = lib.XGetImage(dpy, lib.XDefaultRootWindow(dpy), 0, 0, width, height, ctypes.c_ulong(-1).value, 2)  # ZPixmap
        if not image:
            raise JourneyFailure("no picture of the screen")
        try:
            im = image.contents
            if (im.bits_per_pixel != 32 or im.byte_order != 0
                    or (im.red_mask, im.green_mask, im.blue_mask) != (0xff0000, 0xff00, 0xff)):
                raise JourneyFailure("a screen of %d bits per pixel in an unexpected layout" % im.bits_per_pixel)
            raw = ctypes.string_at(im.data, im.bytes_per_line * height)
            line = width * 4
            pixels = raw if im.bytes_per_line == line else b"".join(
                raw[row * im.bytes_per_line:row * im.bytes_per_line + line] for row in range(height))
            return width, height, pixels
        finally:
            lib.XDestroyImage(image)
    finally:
        lib.XCloseDisplay(dpy)


def write_png(path, width, height, pixels):
    """32-bit little-endian BGRX pixels as an RGB PNG file."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        line = pixels[y * width * 4:(y + 1) * width * 4]
        for x in range(width):
            b, g, r = line[x * 4], line[x * 4 + 1], line[x * 4 + 2]
            rows += bytes((r, g, b))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 6)))
        f.write(chunk(b"IEND", b""))


class Program:
    """One of the programs, started on the desktop as a user starts it."""

    def __init__(self, desktop, bin_dir, work_dir, name="Ormeta", project=True, lang=None):
        self.desktop = desktop
        self.name = name
        self.home = os.path.join(work_dir, "home")
        self.program_dir = os.path.join(work_dir, "program")
        self.probe_dir = os.path.join(work_dir, "probe")
        for d in (self.home, self.program_dir, self.probe_dir):
            os.makedirs(d, exist_ok=True)
        self.documents = os.path.join(self.home, "Documents", "Deriduradad")
        for d in DATA_FOLDERS:
            os.makedirs(os.path.join(self.documents, d), exist_ok=True)
        examples = os.path.join(self.documents, "Ormeta", "Examples")
        for f in os.listdir(os.path.join(ROOT, "examples")):
            shutil.copy(os.path.join(ROOT, "examples", f), examples)
        # The programs keep their settings beside themselves: each journey has its own copy
        # of the program folder (the programs, their help and profile tables).
        for program in ("Ormeta", "OrmetaDV", "OrmetaXls", "Trasnel", "Lumenar"):
            source = os.path.join(bin_dir, program)
            if os.path.exists(source):
                target = os.path.join(self.program_dir, program)
                # A work folder used again holds a link to some earlier program: copying
                # over it would write into that program's own file.
                if os.path.lexists(target):
                    os.remove(target)
                try:
                    os.link(source, target)
                except OSError:
                    shutil.copy2(source, target)
        for folder in ("docs", "Profile"):
            if os.path.isdir(os.path.join(bin_dir, folder)):
                shutil.copytree(os.path.join(bin_dir, folder), os.path.join(self.program_dir, folder))
        if os.path.exists(os.path.join(bin_dir, "Ormeta.htm")):
            shutil.copy(os.path.join(bin_dir, "Ormeta.htm"), self.program_dir)
        env = dict(desktop.env, HOME=self.home, ORMETA_UI_PROBE=self.probe_dir,
                   XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   XDG_RUNTIME_DIR=os.path.join(work_dir, "runtime"))
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        env.pop("QT_QPA_PLATFORM", None)
        if lang:
            env["LANG"] = lang
        args = [os.path.join(self.program_dir, name)]
        if project and name == "Ormeta":
            args.append(os.path.join(examples, "beam.dAN"))
        self.log = open(os.path.join(work_dir, name + ".log"), "w")
        self.process = subprocess.Popen(args, cwd=self.program_dir, env=env, stdout=self.log,
                                        stderr=subprocess.STDOUT)

    # --- what the program shows

    def alive(self):
        return self.process.poll() is None

    def probe(self, patience=None):
        """The windows and controls as the program reports them; fails when it does not answer."""
        answer = os.path.join(self.probe_dir, "windows.json")
        request = os.path.join(self.probe_dir, "request")
        if os.path.exists(answer):
            os.remove(answer)
        open(request, "w").close()

        def answered():
            if not self.alive():
                raise JourneyFailure("the program ended (exit code %s)" % self.process.returncode)
            if os.path.exists(request) or not os.path.exists(answer):
                return None
            with open(answer, encoding="utf-8") as f:
                return json.load(f)

        return wait_until("the program to answer its probe", answered, patience)

    def windows(self):
        return self.probe()["windows"]

    @staticmethod
    def matches(w, name=None, title=None, cls=None):
        return ((name is None or w.get("name") == name)
                and (title is None or re.search(title, w.get("title", "")))
                and (cls is None or w.get("class") == cls))

    def find_window(self, **wanted):
        for w in self.windows():
            if self.matches(w, **wanted):
                return w
        return None

    def window(self, patience=None, active=False, **wanted):
        """Waits for a shown window by its form name, its title (a regular expression) or
        class, until the window manager has placed it (the same frame twice running) and,
        when asked, until it is the active window."""
        state = {"last": None}

        def settled():
            w = self.find_window(**wanted)
            if not w or (active and not w.get("active")):
                state["last"] = None
                return None
            if state["last"] == w["frame"]:
                return w
            state["last"] = w["frame"]
            return None

        return wait_until("a window %s%s" % (wanted, " to be active" if active else ""), settled, patience, 0.1)

    def no_window(self, patience=None, **wanted):
        wait_until("the window %s to close" % wanted, lambda: not self.find_window(**wanted), patience)

    def control(self, window, name=None, text=None, cls=None, patience=None):
        """A control of a window (given as a dict of name/title/cls), by its name, its text (a
        regular expression, accelerators left out) or its class. It is given once its place
        has settled (the same window frame and control rectangle twice running), so that a
        click does not land where a window still being laid out or moved had the control."""
        state = {"last": None}

        def found():
            w = self.find_window(**window)
            for c in (w or {}).get("widgets", []):
                if name is not None and c.get("name") != name:
                    continue
                if text is not None and not re.fullmatch(text, strip_accel(c.get("text", ""))):
                    continue
                if cls is not None and c.get("class") != cls:
                    continue
                place = (w.get("frame"), c.get("rect"))
                if state["last"] == place:
                    return c
                state["last"] = place
                return None
            state["last"] = None
            return None

        what = "control %s in %s" % (name or text or cls, window)
        return wait_until(what, found, patience, 0.1)

    def item(self, window, text=None, name=None, cls=None, patience=None):
        """An item (menu entry, tab, list or tree row) of a control, by its text or name."""
        def found():
            w = self.find_window(**window)
            if not w:
                return None
            for c in [w] + w.get("widgets", []):
                if cls is not None and c.get("class") != cls:
                    continue
                for i in c.get("items", []):
                    if name is not None and i.get("name") == name:
                        return i
                    if text is not None and re.fullmatch(text, strip_accel(i.get("text", ""))):
                        return i
            return None

        return wait_until("item %s in %s" % (name or text, window), found, patience)

    def menu_popup(self):
        for w in self.windows():
            if w.get("class") == "QMenu":
                return w
        return None

    # --- input

    def click(self, target, button=1, repeat=1, dx=None, dy=None):
        """Clicks a control or item (its centre, or an offset inside it) or a screen point."""
        if isinstance(target, dict):
            x, y, w, h = target["rect"]
            px = x + (w // 2 if dx is None else dx)
            py = y + (h // 2 if dy is None else dy)
        else:
            px, py = target
        # (xdotool's --sync waits for ever when the pointer is already there.)
        self.desktop.xdotool("mousemove", px, py, "sleep", "0.05", "click", "--repeat", repeat, "--delay", 80, button)

    def key(self, *keys):
        for k in keys:
            self.desktop.xdotool("key", "--clearmodifiers", k)

    def type(self, text):
        self.desktop.xdotool("type", "--delay", 20, text)

    def choose_menu(self, window, *path):
        """Opens a main-menu entry and the sub-menus down to the item, by the items' names."""
        bar = self.control(window, cls="QMenuBar")
        top = [i for i in bar["items"] if i.get("name") == path[0]]
        if not top:
            raise JourneyFailure("no menu %s" % path[0])
        self.click(top[0])
        for name in path[1:]:
            entry = wait_until("menu entry " + name, lambda: self._popup_item(name))
            if not entry.get("enabled", True):
                raise JourneyFailure("menu entry %s is disabled" % name)
            self.click(entry)

    def _popup_item(self, name):
        for w in self.windows():
            if w.get("class") != "QMenu":
                continue
            for i in w.get("items", []):
                if i.get("name") == name:
                    return i
        return None

    def stop(self):
        if self.alive():
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()


def strip_accel(text):
    return text.replace("&&", "\0").replace("&", "").replace("\0", "&")


def centre(rect):
    x, y, w, h = rect
    return x + w // 2, y + h // 2


def inside(rect, area):
    x, y, w, h = rect
    ax, ay, aw, ah = area
    return x >= ax and y >= ay and x + w <= ax + aw and y + h <= ay + ah


class Journey:
    """The steps of one journey, with what to keep when one fails."""

    def __init__(self, name, out_dir):
        self.name = name
        self.out_dir = os.path.join(out_dir, name)
        shutil.rmtree(self.out_dir, ignore_errors=True)
        os.makedirs(self.out_dir)
        self.work = tempfile.mkdtemp(prefix="journey-%s-" % name)
        self.desktop = None
        self.program = None
        self.steps = 0

    def step(self, what):
        # JOURNEY_SHOTS=1 keeps a picture of the screen as each step begins, to look at.
        if os.environ.get("JOURNEY_SHOTS") and self.desktop:
            self.desktop.save_png(os.path.join(self.out_dir, "%02d.png" % self.steps))
        self.steps += 1
        print("  %2d. %s" % (self.steps, what), flush=True)

    def keep_evidence(self):
        try:
            if self.desktop:
                self.desktop.save_png(os.path.join(self.out_dir, "failure.png"))
            if self.program and self.program.alive():
                with open(os.path.join(self.out_dir, "windows.json"), "w") as f:
                    json.dump(self.program.probe(patience=3), f, indent=1)
        except Exception as e:  # the evidence is a help, not a need
            print("    (no evidence kept: %s)" % e)
        if self.program:
            shutil.copy(self.program.log.name, self.out_dir)

    def finish(self):
        if self.program:
            self.program.stop()
        if self.desktop:
            self.desktop.close()
        shutil.rmtree(self.work, ignore_errors=True)
