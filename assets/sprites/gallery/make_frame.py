#!/usr/bin/env python3
"""Draws Frame.png: a white rounded ring (nine-slice border 24) that the gallery tints to mark
the selected level. Run with python3 to draw it again."""
import math, struct, zlib

SIZE, RADIUS, THICKNESS = 96, 24.0, 9.0

def coverage(x, y):
    # Signed distance to a rounded square, anti-aliased over one pixel, kept within the ring.
    h = SIZE / 2 - 1
    qx, qy = abs(x - SIZE / 2) - (h - RADIUS), abs(y - SIZE / 2) - (h - RADIUS)
    outside = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - RADIUS
    ring = max(outside, -outside - THICKNESS)
    return max(0.0, min(1.0, 0.5 - ring))

rows = b''
for y in range(SIZE):
    rows += b'\x00' + b''.join(struct.pack('4B', 255, 255, 255, round(255 * coverage(x + 0.5, y + 0.5))) for x in range(SIZE))

def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', SIZE, SIZE, 8, 6, 0, 0, 0))
png += chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b'')
open(__file__.rsplit('/', 1)[0] + '/Frame.png' if '/' in __file__ else 'Frame.png', 'wb').write(png)
