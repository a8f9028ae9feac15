#!/usr/bin/env python3
"""The X calls the host checks need, made through libX11 and libXtst (ctypes) on the display in DISPLAY:
finding a mapped window by its name, its geometry, a grab of screen pixels, a PNG of them, and pointer
input through the XTEST extension. No external tool: ImageMagick's import has been seen never to return
from a window grab on a loaded machine, and each xdotool call is a process start that blurs a timing.

Every call runs on one worker thread and is given a time limit, so a server that stops answering fails
the caller instead of hanging it.

As a command (each run bounded by the caller's timeout):
    xwin.py find <title>            prints the id of a mapped window of that name; exit 1 if there is none
    xwin.py shot <window> <file>    writes the window's pixels as PNG; prints "<w>x<h> <colours>"
"""

import ctypes
import ctypes.util
import os
import queue
import struct
import sys
import threading
import zlib

Window = ctypes.c_ulong


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
                ("obdata", ctypes.c_void_p), ("create_image", ctypes.c_void_p), ("destroy_image", ctypes.c_void_p),
                ("funcs", ctypes.c_void_p * 4)]


class XTextProperty(ctypes.Structure):
    _fields_ = [("value", ctypes.c_void_p), ("encoding", ctypes.c_ulong), ("format", ctypes.c_int),
                ("nitems", ctypes.c_ulong)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", Window), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


IS_VIEWABLE = 2
Z_PIXMAP = 2
ALL_PLANES = ctypes.c_ulong(-1).value
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
DESTROY_IMAGE = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(XImage))


class XTimeout(Exception):
    pass


class XDisplay:
    """One connection, used only from its worker thread; call() waits for an answer at most `limit` s."""

    def __init__(self, name=None, limit=30.0):
        self.limit = limit
        self.jobs = queue.Queue()
        self.worker = threading.Thread(target=self._serve, daemon=True)
        self.worker.start()
        self.call(self._open, name or os.environ.get("DISPLAY", ""))

    def _serve(self):
        while True:
            job, answer = self.jobs.get()
            try:
                answer.put((True, job()))
            except Exception as e:  # handed to the caller
                answer.put((False, e))

    def call(self, fn, *args, limit=None):
        answer = queue.Queue(maxsize=1)
        self.jobs.put((lambda: fn(*args), answer))
        try:
            ok, value = answer.get(timeout=limit or self.limit)
        except queue.Empty:
            raise XTimeout(f"the X server did not answer {fn.__name__} within {limit or self.limit:.0f} s")
        if not ok:
            raise value
        return value

    # Everything below runs on the worker thread.
    def _open(self, name):
        x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = Window
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                                 ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
        x.XGetWMName.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(XTextProperty)]
        x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(XWindowAttributes)]
        x.XTranslateCoordinates.argtypes = [ctypes.c_void_p, Window, Window, ctypes.c_int, ctypes.c_int,
                                            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                            ctypes.POINTER(Window)]
        x.XGetImage.restype = ctypes.POINTER(XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XSetErrorHandler.argtypes = [ERROR_HANDLER]
        self.x = x
        # A window that goes between two calls (a closing menu) is an answer, not a reason to exit.
        self.errors = 0

        def on_error(_display, _event):
            self.errors += 1
            return 0
        self.error_handler = ERROR_HANDLER(on_error)
        x.XSetErrorHandler(self.error_handler)
        self.d = x.XOpenDisplay(name.encode())
        if not self.d:
            raise RuntimeError(f"cannot open the X display {name!r}")
        self.root = x.XDefaultRootWindow(self.d)
        xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                              ctypes.c_ulong]
        xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst = xtst

    def _windows(self, parent):
        root, up = Window(), Window()
        children, n = ctypes.POINTER(Window)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.d, parent, ctypes.byref(root), ctypes.byref(up), ctypes.byref(children),
                                 ctypes.byref(n)):
            return []
        found = [children[i] for i in range(n.value)]
        if children:
            self.x.XFree(children)
        for child in list(found):
            found += self._windows(child)
        return found

    def _name(self, window):
        """WM_NAME as STRING or UTF8_STRING (JUCE writes the latter, which XFetchName does not read)."""
        name = XTextProperty()
        if not self.x.XGetWMName(self.d, window, ctypes.byref(name)) or not name.value:
            return ""
        text = ctypes.string_at(name.value, name.nitems * name.format // 8).decode("utf-8", "replace")
        self.x.XFree(name.value)
        return text

    def _viewable(self, window):
        attributes = XWindowAttributes()
        return (self.x.XGetWindowAttributes(self.d, window, ctypes.byref(attributes))
                and attributes.map_state == IS_VIEWABLE)

    def _mapped(self, title):
        return [w for w in self._windows(self.root)
                if (title is None or self._name(w) == title) and self._viewable(w)]

    def _geometry(self, window):
        attributes = XWindowAttributes()
        if not self.x.XGetWindowAttributes(self.d, window, ctypes.byref(attributes)):
            return None
        x, y, child = ctypes.c_int(), ctypes.c_int(), Window()
        self.x.XTranslateCoordinates(self.d, window, self.root, 0, 0, ctypes.byref(x), ctypes.byref(y),
                                     ctypes.byref(child))
        return x.value, y.value, attributes.width, attributes.height

    def _grab(self, x, y, w, h):
        image = self.x.XGetImage(self.d, self.root, x, y, w, h, ALL_PLANES, Z_PIXMAP)
        if not image:
            raise RuntimeError(f"no image of {w}x{h}+{x}+{y} (outside the screen?)")
        try:
            i = image.contents
            if i.bits_per_pixel != 32:
                raise RuntimeError(f"a {i.bits_per_pixel}-bit screen; 32 bits a pixel expected")
            data = ctypes.string_at(i.data, i.bytes_per_line * h)
            if i.bytes_per_line != 4 * w:
                data = b"".join(data[r * i.bytes_per_line:r * i.bytes_per_line + 4 * w] for r in range(h))
            return data
        finally:
            DESTROY_IMAGE(image.contents.destroy_image)(image)

    def _pointer(self, x, y, button, press):
        if x is not None:
            self.xtst.XTestFakeMotionEvent(self.d, -1, int(x), int(y), 0)
        if button is not None:
            self.xtst.XTestFakeButtonEvent(self.d, int(button), 1 if press else 0, 0)
        self.x.XSync(self.d, 0)  # the server has moved the pointer and queued the events

    # The interface, callable from any thread.
    def windows(self, title=None):
        """Every viewable window with exactly that name (every viewable window for None), parents first."""
        return self.call(self._mapped, title)

    def find(self, title):
        found = self.windows(title)
        return found[0] if found else None

    def geometry(self, window):
        """(x, y, width, height) on the screen, or None for a window that is gone."""
        return self.call(self._geometry, Window(int(window)))

    def grab(self, x, y, w, h):
        """The screen's pixels in the rectangle: 4 bytes a pixel, blue, green, red, unused."""
        return self.call(self._grab, int(x), int(y), int(w), int(h))

    def move(self, x, y):
        self.call(self._pointer, x, y, None, False)

    def press(self, button=1, x=None, y=None):
        self.call(self._pointer, x, y, button, True)

    def release(self, button=1, x=None, y=None):
        self.call(self._pointer, x, y, button, False)


def colours(pixels):
    return len(set(memoryview(pixels).cast("I")))


def write_png(path, w, h, pixels):
    """Blue-green-red-unused pixels as an 8-bit RGB PNG."""
    rgb = bytearray(w * h * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = pixels[2::4], pixels[1::4], pixels[0::4]
    stride = 3 * w
    raw = b"".join(b"\0" + bytes(rgb[r * stride:(r + 1) * stride]) for r in range(h))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    with open(path + ".tmp", "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))
    os.replace(path + ".tmp", path)


def main(argv):
    if len(argv) == 3 and argv[1] == "find":
        window = XDisplay().find(argv[2])
        if window is None:
            return 1
        print(window)
        return 0
    if len(argv) == 4 and argv[1] == "shot":
        display = XDisplay()
        g = display.geometry(argv[2])
        if g is None or g[2] <= 0 or g[3] <= 0:
            print(f"window {argv[2]} is gone", file=sys.stderr)
            return 1
        pixels = display.grab(*g)
        write_png(argv[3], g[2], g[3], pixels)
        print(f"{g[2]}x{g[3]} {colours(pixels)}")
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
