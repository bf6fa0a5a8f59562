"""write_png(path, width, height, rgba): an 8-bit RGBA PNG from a flat list of bytes, rows top
first. Shared by the scripts that draw the game's pictures (no imaging library is needed)."""
import struct
import zlib


def write_png(file, w, h, pixels):
    rows = b"".join(b"\x00" + bytes(pixels[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(file, "wb") as f:
        f.write(png)
