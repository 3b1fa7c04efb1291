"""Model C: a large smooth body for environment mapping: three rounded lobes that twist a third of
a turn from top to bottom, so that it reads as a twisted three-lobed body in silhouette from any
side. Built as a latitude-longitude sphere: 27 rings of 20 points, evenly spaced in polar angle,
between two poles, 2 x 20 x 26 + 2 x 20 = 1080 triangles. The lobes fade toward the poles, which
stay round under their fans.
"""

import math

from mesh import Mesh

RINGS = 27
SEGMENTS = 20
EXTENT = (88, 105, 87)
LOBES = 3
LOBE_DEPTH = 0.62  # radius gained from the middle of a groove to the crest of a lobe, at the equator
TWIST = 1.05  # radians the lobes turn from the middle to either pole


def radius(t, phi):
    """The body's distance from its centre in the direction (polar angle t, longitude phi)."""
    s = math.sin(t)
    # Broad round lobes between narrower grooves.
    lobe = (0.5 + 0.5 * math.cos(LOBES * (phi + TWIST * math.cos(t)))) ** 0.6
    swell = LOBE_DEPTH * (lobe - 0.6) * s**1.5
    return 1 + swell + 0.06 * math.cos(t)


def polar_angles():
    """The rings' polar angles, evenly spaced between the poles."""
    return [math.pi * (k + 1) / (RINGS + 1) for k in range(RINGS)]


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
