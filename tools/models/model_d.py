"""Model D: a flat frame, 34 thick, with a V notch in the middle of each side.

Vertices 0..29 lie in the plane y = -17 (outer outline 0..15, hole 16..29), 30..59 repeat them at
y = 17. Faces in order: 30 bottom, 32 outer wall, 28 inner wall, 30 top.
"""

from mesh import Mesh

HALF_THICKNESS = 17

# The outer outline (x, z): a 164 x 134 rectangle, narrow notches (mouth x = -7..7, tip z = +-52)
# in the sides along x, wide ones (mouth z = 45..-44, tip x = +-60) in the sides along z.
OUTER = [
    (82, 67), (7, 67), (0, 52), (-7, 67),
    (-82, 67), (-82, 45), (-60, 0), (-82, -44),
    (-82, -67), (-7, -67), (0, -52), (7, -67),
    (82, -67), (82, -44), (60, 0), (82, 45),
]  # fmt: skip

# The hole: corners (+-67, +-52), its sides following the notches about 15 units in, the narrow
# ones as V's, the wide ones with a flat tip.
INNER = [
    (67, 52), (17, 52), (0, 17), (-17, 52),
    (-67, 52), (-44, 6), (-44, -6),
    (-67, -52), (-17, -52), (0, -17), (17, -52),
    (67, -52), (44, -6), (44, 6),
]  # fmt: skip

# The zip between the two outlines: 'o' steps along the outer outline, 'i' along the hole; each
# step makes one triangle of the flat faces. Top side, left side, bottom side, right side.
ZIP = "oioiiooi" "oioioio" "oioiiooi" "oioioio"


def cross(u, v):
    return (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])


def oriented(mesh, a, b, c, outward):
    """The triangle a, b, c wound so that its normal has a positive part along outward."""
    p = [mesh.vertices[i] for i in (a, b, c)]
    n = cross([p[1][k] - p[0][k] for k in range(3)], [p[2][k] - p[0][k] for k in range(3)])
    if sum(n[k] * outward[k] for k in range(3)) < 0:
        b, c = c, b
    mesh.face(a, b, c)


def flat_triangles():
    """The zip's 30 triangles, as indices into the 30 outline vertices."""
    o = i = 0
    triangles = []
    for step in ZIP:
        outer_now, inner_now = o % 16, 16 + i % 14
        if step == "o":
            o += 1
            triangles.append((outer_now, o % 16, inner_now))
        else:
            i += 1
            triangles.append((outer_now, 16 + i % 14, inner_now))
    assert o == 16 and i == 14
    return triangles


def walls(mesh, loop, first, outward_sign):
    """Two triangles per edge of a closed outline (counter-clockwise in x, z) starting at vertex first."""
    n = len(loop)
    for k in range(n):
        (x0, z0), (x1, z1) = loop[k], loop[(k + 1) % n]
        outward = (outward_sign * (z1 - z0), 0, -outward_sign * (x1 - x0))
        b0, b1 = first + k, first + (k + 1) % n
        t0, t1 = b0 + 30, b1 + 30
        oriented(mesh, b0, b1, t1, outward)
        oriented(mesh, b0, t1, t0, outward)


def build():
    mesh = Mesh()
    for y in (-HALF_THICKNESS, HALF_THICKNESS):
        for x, z in OUTER + INNER:
            mesh.vertex(x, y, z)
    triangles = flat_triangles()
    for a, b, c in triangles:
        oriented(mesh, a, b, c, (0, -1, 0))
    walls(mesh, OUTER, 0, 1)
    walls(mesh, INNER, 16, -1)
    for a, b, c in triangles:
        oriented(mesh, a + 30, b + 30, c + 30, (0, 1, 0))
    return mesh
