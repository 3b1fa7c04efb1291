"""Model C: a large smooth body for environment mapping: three rounded lobes that twist a third of
a turn from top to bottom, so that it reads as a twisted three-lobed body in silhouette from any
side. Built as a latitude-longitude sphere: 27 rings of 20 points, evenly spaced in polar angle,
between two poles, 2 x 20 x 26 + 2 x 20 = 1080 triangles. The lobes fade toward the poles, which
stay round under their fans.

The environment map tears where neighbouring faces fold sharply, so no fold may pass 30 degrees:
the lobes are gentle waves, each ring's points turn with the lobes and crowd toward their crests,
where the surface bends most, and every quad is split along its shorter diagonal.
"""

import math

from mesh import Mesh

RINGS = 27
SEGMENTS = 20
EXTENT = (88, 105, 87)
LOBES = 3
LOBE_DEPTH = 0.12  # radius gained from the middle to the crest of a lobe (and lost to a groove), at the equator
TWIST = 1.05  # radians the lobes turn from the middle to either pole
CROWDING = 0.5  # how much closer together a ring's points lie at a crest than on average, at the equator


def fading(t):
    """How strongly the lobes show at polar angle t: fully at the equator, not at all at the poles."""
    return math.sin(t) ** 1.5


def turn(t):
    """How far the lobes have turned at polar angle t."""
    return TWIST * math.cos(t)


def radius(t, phi):
    """The body's distance from its centre in the direction (polar angle t, longitude phi)."""
    return 1 + LOBE_DEPTH * math.cos(LOBES * (phi + turn(t))) * fading(t) + 0.06 * math.cos(t)


def longitude(t, j):
    """Point j's longitude on the ring at polar angle t: evenly spaced, then drawn toward the crests."""
    s = 2 * math.pi * j / SEGMENTS
    return s - CROWDING * fading(t) * math.sin(LOBES * s) / LOBES - turn(t)


def polar_angles():
    """The rings' polar angles, evenly spaced between the poles."""
    return [math.pi * (k + 1) / (RINGS + 1) for k in range(RINGS)]


def raw_points():
    points = [(0, -radius(0, 0), 0)]
    for t in polar_angles():
        for j in range(SEGMENTS):
            phi = longitude(t, j)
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
        mesh.smooth_band(upper, lower)
    mesh.fan(bottom, list(reversed(rings[-1])))
    return mesh
