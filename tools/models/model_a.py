"""Model A: a chess queen. A lathe of 16 segments from the foot to the crown, whose rim rises in
eight points, a ball on top and four jewels round the crown. The section is a circle stretched
along z by 47 / 38; the foot is at y = 79, the ball's top at y = -79.
"""

import math

import solids
from mesh import Mesh, lathe

SEGMENTS = 16
Z_SCALE = 47 / 38

# The profile (radius, y) from the crown's centre down to the foot; the rim alternates between
# points and dips.
CROWN_RIM = (lambda k: 25 if k % 2 == 0 else 23, lambda k: -71 if k % 2 == 0 else -62)
PROFILE = [
    (11, -58),  # the crown's floor, round the ball
    CROWN_RIM,
    (22, -57),  # below the rim
    (14, -47),  # the crown's waist
    (23, -40),  # the collar's edge
    (13, -34),  # under the collar
    (9.5, -22),  # the neck
    (11, -3),
    (14.5, 16),
    (20, 33),  # the body flares out
    (27, 48),
    (36, 59),  # the foot's upper bead
    (38, 68),  # the foot at its widest
    (35, 79),  # the foot's lower edge
]
CROWN_FLOOR_Y = -54
FOOT_Y = 79

BALL_CENTRE_Y = -67.5
BALL_RADIUS = 11.5

# Jewels: octahedra standing out of the crown's side between its points, well clear of its wall so
# that they read as studs, not as notches cut into it.
JEWEL_RADIUS = 4.5
JEWEL_Y = -56
JEWEL_DISTANCE = 21
JEWEL_FLATNESS = 0.55  # depth of a stone out of the wall, as a share of its radius


def build():
    mesh = Mesh()
    lathe(mesh, PROFILE, SEGMENTS, Z_SCALE, top=CROWN_FLOOR_Y, bottom=FOOT_Y)
    # The ball, a dodecahedron with a face on top, its top at y = -79.
    points, faces = solids.dodecahedron()
    top_normal = solids.normalised((0, solids.PHI, 1))
    turn = solids.rotation_between(top_normal, (0, -1, 0))
    turned = [solids.apply(turn, p) for p in points]
    top = -min(p[1] for p in turned)
    scale = BALL_RADIUS / math.sqrt(3)
    solids.place(
        mesh,
        (turned, faces),
        lambda p: (p[0] * scale, BALL_CENTRE_Y + p[1] * (79 + BALL_CENTRE_Y) / top, p[2] * scale * Z_SCALE),
    )
    for k in range(4):
        angle = math.pi / 4 + k * math.pi / 2
        c, s = math.cos(angle), math.sin(angle)
        cx, cz = JEWEL_DISTANCE * c, JEWEL_DISTANCE * Z_SCALE * s

        # One corner points straight out of the wall and the stone is flattened along it, so its faces
        # look outward and catch the light as the wall does.
        def jewel(p, cx=cx, cz=cz, c=c, s=s):
            out, along = p[0] * JEWEL_FLATNESS, p[2]
            return (cx + (out * c - along * s) * JEWEL_RADIUS, JEWEL_Y + p[1] * JEWEL_RADIUS, cz + (out * s + along * c) * JEWEL_RADIUS)

        solids.place(mesh, solids.octahedron(), jewel)
    return mesh
