"""Model E: a rocket flying nose first along +y: a turned body whose nose (band 0) carries a
short spike, three portholes (band 128) down one side, four swept fins (band 0) and a two-layer
flame (band 128) from the nozzle; the body is band 64.

The fins' roots run inside the body and are left open; each fin's leading root corner sits on a
point of the body. The spike stands on the nose's tip and the flames grow from the bottom of the
nozzle, so those parts share a point with the body.
"""

import math

from mesh import Mesh, lathe, turn_outward

NOSE, BODY, GLOW = 0, 64, 128
SEGMENTS = 16

# The body, from the bottom of the nozzle (top of the list) to the nose: (radius, y). Wherever the
# shape allows, a ring's radius is one at which its sixteen points all fall close to whole units
# (5.5, 12.9, 15.3, 18.4), so that rounding them does not crumple the body's shading.
BODY_PROFILE = [
    (5.5, -25.3),  # the nozzle's throat
    (9, -28.8),
    (12.9, -32.3),  # the nozzle's inner lip
    (15.3, -32.3),  # its outer lip
    (12.9, -27.4),
    (10.5, -23.9),  # the nozzle's neck
    (12.9, -21.1),  # the body's tail
    (15.3, -15.5),
    (18.4, -7.8),
    (18.4, 0.6),  # the fins' leading corners stand on this ring
    (18.4, 9),
    (18.4, 21),
    (18.4, 32),
    (17.5, 41),
    (16.5, 49),
    (15.3, 55),
    (12.9, 60),  # the nose starts here
    (11.5, 64.5),
    (9.5, 68.5),
    (7, 72),
    (5.5, 74.5),
    (3.1, 76.5),
]
NOZZLE_BOTTOM = -22.5
NOSE_TIP = 78
NOSE_BANDS = 5  # bands between the last rings painted as nose, besides the tip's fan
PORTHOLES = [(10, 2), (12, 2), (14, 2)]  # (band, first column): two quads each

# The spike on the nose: a thin cone of 6 segments.
SPIKE = [(2, 80), (1.2, 81.2)]
SPIKE_TIP = 82

# Flames: (segments, [(radius, y)], tip y), both growing from the nozzle's bottom: a wide flame
# with three tongues round a narrow core that reaches further. The body's tail is short, so that the
# flame is nearly as long as the body behind the fins, and the flame's widest ring is 1.4 times the
# body's radius (the tongues reach further still), so that it shows as a ring of fire round the body
# when the nose points at the viewer.
OUTER_FLAME = (10, [(9, -32), (21, -40), (26, -49), (19, -60), (9, -70)], -77)
INNER_FLAME = (8, [(5, -37), (6.5, -56), (3, -72)], -82)
FLAME_WAVE = 0.3  # how far the flame's tongues stand out

# Fins, in the (radial, y) plane of their meridian: leading root corner on a point of the body,
# the root's other points inside the body, then the tip. Fins along z reach further than those
# along x.
FIN_ROOT = [BODY_PROFILE[9], (14.5, -7.8), (13, -15.5), (9, -23.2)]
FIN_TIP = [(1.0, -33), (1.0, -46)]  # radial position as a share of the span
FIN_SPANS = {0: 43, 4: 55, 8: 43, 12: 55}  # meridian index: reach from the axis
FIN_THICKNESS = 3


def body(mesh):
    n_bands = len(BODY_PROFILE) - 1
    colours = [BODY] + [NOSE if b >= n_bands - NOSE_BANDS else BODY for b in range(n_bands)] + [NOSE]
    first = len(mesh.faces)
    lathe(mesh, BODY_PROFILE, SEGMENTS, top=NOZZLE_BOTTOM, bottom=NOSE_TIP, colours=colours)
    for band, column in PORTHOLES:
        for c in (column, column + 1):
            for t in (0, 1):
                n = first + SEGMENTS + 2 * SEGMENTS * band + 2 * c + t
                a, b, cc, _ = mesh.faces[n]
                mesh.faces[n] = (a, b, cc, GLOW)


def flame(mesh, shape):
    segments, profile, tip = shape

    def radius(r, ring):
        return lambda k: r * (1 + FLAME_WAVE * math.cos(3 * 2 * math.pi * k / segments + 0.9 * ring))

    shaped = [(radius(r, i), y) for i, (r, y) in enumerate(profile)]
    lathe(mesh, list(reversed(shaped)), segments, top=tip, bottom=NOZZLE_BOTTOM, colours=[GLOW] * (len(profile) + 1))


def fin(mesh, meridian, span):
    """A slab with one face in the plane of the body's meridian and the other FIN_THICKNESS further
    round; its root is open inside the body."""
    first = len(mesh.faces)
    angle = 2 * math.pi * meridian / SEGMENTS
    out = (math.cos(angle), math.sin(angle))
    side = (-math.sin(angle), math.cos(angle))
    # Leading root corner, the tip's two corners, then back up the root.
    outline = FIN_ROOT[:1] + [(share * span, y) for share, y in FIN_TIP] + list(reversed(FIN_ROOT[1:]))

    def point(u, y, w):
        # Off the meridian plane the root points are pulled in, so that they stay inside the body.
        if w and (u, y) in FIN_ROOT:
            u -= 1.5
        return (u * out[0] + w * side[0], y, u * out[1] + w * side[1])

    near = [mesh.vertex(*point(u, y, 0)) for u, y in outline]
    far = [mesh.vertex(*point(u, y, FIN_THICKNESS)) for u, y in outline]
    for k in range(1, len(outline) - 1):
        mesh.face(near[0], near[k], near[k + 1], NOSE)
        mesh.face(far[0], far[k + 1], far[k], NOSE)
    # Walls along the leading edge, the tip and the trailing edge; the root stays open.
    for k in range(3):
        mesh.quad(near[k], far[k], far[k + 1], near[k + 1], NOSE)
    turn_outward(mesh, first)


def build():
    mesh = Mesh()
    body(mesh)
    lathe(mesh, SPIKE, 6, top=NOSE_TIP, bottom=SPIKE_TIP, colours=[NOSE] * 3)
    flame(mesh, OUTER_FLAME)
    flame(mesh, INNER_FLAME)
    for meridian, span in FIN_SPANS.items():
        fin(mesh, meridian, span)
    return mesh
