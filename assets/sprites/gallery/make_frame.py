#!/usr/bin/env python3
"""Draws Frame.png: a white rounded ring (nine-slice border 24) that the gallery tints to mark
the selected level. Run with python3 to draw it again."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from png import write_png  # noqa: E402  (assets/sprites/png.py)

SIZE, RADIUS, THICKNESS = 96, 24.0, 9.0


def coverage(x, y):
    # Signed distance to a rounded square, anti-aliased over one pixel, kept within the ring.
    h = SIZE / 2 - 1
    qx, qy = abs(x - SIZE / 2) - (h - RADIUS), abs(y - SIZE / 2) - (h - RADIUS)
    outside = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - RADIUS
    ring = max(outside, -outside - THICKNESS)
    return max(0.0, min(1.0, 0.5 - ring))


pixels = [v for y in range(SIZE) for x in range(SIZE)
          for v in (255, 255, 255, round(255 * coverage(x + 0.5, y + 0.5)))]
write_png(os.path.join(HERE, "Frame.png"), SIZE, SIZE, pixels)
