"""Model C: a large smooth body for environment mapping: a stretched sphere with a few low
harmonic swells, twisted a little along its height. Built as a latitude-longitude sphere: 27
rings of 20 points between two poles, 2 x 20 x 26 + 2 x 20 = 1080 triangles.

The ring next to the top pole sits close to it, so that the top stays round under the pole's fan;
at whole-unit resolution three pairs of that ring's points fall together (the body has 539
distinct points among its 542 vertices).
"""

import math

from mesh import Mesh

RINGS = 27
SEGMENTS = 20
EXTENT = (88, 105, 87)
TOP_RING_ANGLE = 0.0375  # polar angle of the ring next to the top pole, in radians


def radius(t, phi):
    """The body's distance from its centre in the direction (polar angle t, longitude phi)."""
    s = math.sin(t)
    swell = 0.17 * math.cos(3 * (phi + 0.9 * math.cos(t))) * s * s
    waist = -0.05 * math.cos(2 * t)
    return 1 + swell + waist + 0.06 * math.cos(t)


def polar_angles():
    """The rings' polar angles, the first close to the top pole, the rest evenly spaced."""
    step = (math.pi - TOP_RING_ANGLE) / RINGS
    return [TOP_RING_ANGLE] + [TOP_RING_ANGLE + step * k for k in range(1, RINGS)]


def raw_points():
    points = [(0, -radius(0, 0), 0)]
    for t in polar_angles():
        for j in range(SEGMENTS):
            phi = 2 * math.pi * j / SEGMENTS
            r = radius(t, phi)
            points.append((r * math.sin(t) * math.cos(phi), -r * math.cos(t), r * math.sin(t) * math.sin(phi)))
    points.append((0, radius(math.pi, 0), 0))
    return points


def fitted(points):
    """The points mapped axis by axis so that they span exactly -extent .. extent."""
    result = [list(p) for p in points]
    for axis, extent in enumerate(EXTENT):
        lo = min(p[axis] for p in points)
        hi = max(p[axis] for p in points)
        for p in result:
            p[axis] = -extent + 2 * extent * (p[axis] - lo) / (hi - lo)
    return result


def build():
    points = fitted(raw_points())
    mesh = Mesh()
    top = mesh.vertex(*points[0])
    rings = [[mesh.vertex(*points[1 + SEGMENTS * i + j]) for j in range(SEGMENTS)] for i in range(RINGS)]
    bottom = mesh.vertex(*points[-1])
    mesh.fan(top, rings[0])
    for upper, lower in zip(rings, rings[1:]):
        mesh.band(upper, lower)
    mesh.fan(bottom, list(reversed(rings[-1])))
    return mesh
