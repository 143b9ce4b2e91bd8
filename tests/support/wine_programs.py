"""Running the Windows programs under Wine for the tests: one prefix per run,
COM ports mapped to pseudo-terminals, the Linux simulator as the base."""

import os
import pathlib
import shutil
import subprocess

# Wine's own messages off, and no offer to install its .NET and browser
# engine into a new prefix: neither is needed, and both would wait for a click.
QUIET_WINE = {"WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml="}


class WinePrefix:
    """A Wine prefix made fresh at `path`; every program of the run shares it."""

    def __init__(self, path):
        self.path = pathlib.Path(path)
        self.env = dict(os.environ, WINEPREFIX=str(self.path), **QUIET_WINE)
        # The GUI tests set a display of their own; the rest need none.
        self.env.pop("DISPLAY", None)

    def create(self):
        if self.path.exists():
            self.stop()
            shutil.rmtree(self.path)
        subprocess.run(["wineboot", "-i"], env=self.env, check=True, timeout=300,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wait()

    def run(self, args, cwd=None, env=None, timeout=120, stdin=subprocess.DEVNULL):
        """Runs a Windows program to its end; the completed process, bytes out."""
        return subprocess.run(["wine", *map(str, args)], cwd=cwd, env=dict(self.env, **(env or {})),
                              stdin=stdin, capture_output=True, timeout=timeout)

    def start(self, args, env=None):
        return subprocess.Popen(["wine", *map(str, args)], env=dict(self.env, **(env or {})),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)

    def wait(self):
        """Until every program of the prefix has ended (and Wine's server with them)."""
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=120)

    def stop(self):
        subprocess.run(["wineserver", "-k"], env=self.env, timeout=60,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def map_com(self, number, device):
        """COM<number> in the prefix becomes `device` (a pseudo-terminal)."""
        link = self.path / "dosdevices" / f"com{number}"
        if link.is_symlink() or link.exists():
            link.unlink()
        link.symlink_to(device)

    def windows_path(self, path):
        """The Windows name of a Linux path (through drive Z:)."""
        return "Z:" + str(pathlib.Path(path).resolve()).replace("/", "\\")

    def drive_c(self):
        return self.path / "drive_c"

    def user_folder(self, *parts):
        """A folder of the prefix's user, as Linux sees it."""
        users = self.drive_c() / "users"
        user = next(p for p in users.iterdir() if p.name != "Public" and p.is_dir())
        return user.joinpath(*parts)


class SimulatedBase:
    """The Linux quayline-basesim on a pseudo-terminal, for the test's length."""

    def __init__(self, program, *args):
        self.process = subprocess.Popen([str(program), *map(str, args)], stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True)
        self.device = self.process.stdout.readline().strip()
        if not self.device.startswith("/"):
            self.stop()
            raise RuntimeError("the simulator did not start: " + self.process.stderr.read())

    def stop(self):
        """Ends the simulator (which then writes its --dump)."""
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)
        for stream in (self.process.stdout, self.process.stderr):
            stream.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


class XvfbDisplay:
    """An Xvfb of the test's own; `name` is its DISPLAY."""

    def __init__(self, size="1280x1024x24"):
        read, write = os.pipe()
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", size,
                                         "-nolisten", "tcp"], pass_fds=(write,),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            self.name = ":" + f.readline().strip()

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


def xwd_to_png(xwd, png_path):
    """Writes an X window dump of 24 or 32 bits a pixel as PNG; returns the
    number of distinct colours, which tells a drawn window from an empty screen."""
    import struct
    import zlib
    header = struct.unpack(">25I", xwd[:100])
    header_size, width, height = header[0], header[4], header[5]
    bits_per_pixel, bytes_per_line, ncolors = header[11], header[12], header[19]
    byte_order = header[7]  # 0: least significant byte first
    if bits_per_pixel != 32:
        raise ValueError(f"{bits_per_pixel} bits a pixel")
    pixels = xwd[header_size + 12 * ncolors:]
    rows = bytearray()
    colours = set()
    for y in range(height):
        line = pixels[y * bytes_per_line:y * bytes_per_line + 4 * width]
        rows.append(0)
        for x in range(0, 4 * width, 4):
            b, g, r = (line[x], line[x + 1], line[x + 2]) if byte_order == 0 else \
                (line[x + 3], line[x + 2], line[x + 1])
            rows += bytes((r, g, b))
            colours.add((r, g, b))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b"")
    pathlib.Path(png_path).write_bytes(png)
    return len(colours)
