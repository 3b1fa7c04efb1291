"""Model B: a small flat craft, nose toward +z. A fuselage with a raised cockpit canopy (colour
band 128), two delta wings and two engine pods whose exhaust plates are trim (band 64); the
rest is hull (band 0). The canopy and the exhausts have their own vertices along their edges, so
their shading keeps a crisp border.
"""

from mesh import Mesh, loft, split_off, turn_outward

HULL, TRIM, CANOPY = 0, 64, 128

# Fuselage stations: z, half width, deck height (y of the top at the canopy's edges), canopy
# height (y of the top centre); y grows downward, so the top is negative.
STATIONS = [
    (54, 4, -1.5, -2),
    (44, 7, -2.5, -3),  # canopy front
    (34, 9, -3, -5),
    (24, 10, -3, -6),
    (14, 10.5, -3, -5),
    (4, 10.5, -3, -3.5),  # canopy back
    (-40, 8, -2.5, -3),
]
NOSE = (0, 0, 65)
TAIL = (0, -1, -52)
KEEL = 4  # y of the fuselage's bottom line
CANOPY_BANDS = range(1, 5)  # bands between stations 1 and 5
CANOPY_COLUMNS = range(4)  # the four faces across the top


def section(z, half_width, deck, crown):
    """Eight points round the fuselage: five across the top (canopy edge to canopy edge), then the
    right side, the keel and the left side."""
    w = 0.6 * half_width
    return [
        (-w, deck, z),
        (-w / 2, (deck + 2 * crown) / 3, z),
        (0, crown, z),
        (w / 2, (deck + 2 * crown) / 3, z),
        (w, deck, z),
        (half_width, 0.5, z),
        (0, KEEL, z),
        (-half_width, 0.5, z),
    ]


def fuselage(mesh):
    first = len(mesh.faces)
    loft(mesh, [section(*s) for s in STATIONS], front=NOSE, back=TAIL)
    # The loft's faces: 8 at the nose, then 16 per band (two per column), then 8 at the tail.
    canopy = [first + 8 + 16 * b + 2 * c + t for b in CANOPY_BANDS for c in CANOPY_COLUMNS for t in (0, 1)]
    for n in canopy:
        a, b, c, _ = mesh.faces[n]
        mesh.faces[n] = (a, b, c, CANOPY)
    return canopy


def wing(mesh, side):
    """A delta wing, a triangular slab 4 thick, its root inside the fuselage."""
    first = len(mesh.faces)
    outline = [(9, 14), (54, -44), (9, -44)]
    top = [mesh.vertex(side * x, -2, z) for x, z in outline]
    bottom = [mesh.vertex(side * x, 2, z) for x, z in outline]
    mesh.face(*top)
    mesh.face(*reversed(bottom))
    for k in range(3):
        j = (k + 1) % 3
        mesh.quad(top[k], bottom[k], bottom[j], top[j])
    turn_outward(mesh, first)


def pod(mesh, side):
    """An engine pod of square section under the wing root, pointed at the front; its rear is a
    flat exhaust plate in trim colour: a frame round a smaller square, all in the pod's rear plane
    (a recess would show its inner walls as dark strokes). Returns the exhaust's faces."""
    first = len(mesh.faces)
    x = side * 17

    def square(z, half):
        return [(x - half, 6 - 2 * half, z), (x + half, 6 - 2 * half, z), (x + half, 6, z), (x - half, 6, z)]

    rings = loft(mesh, [square(-12, 3), square(-24, 4), square(-50, 4), square(-65, 4)], front=(x, 3, 0))
    inner = [mesh.vertex(*p) for p in square(-65, 2.5)]
    exhaust = len(mesh.faces)
    mesh.band(rings[-1], inner, TRIM)
    mesh.face(inner[3], inner[2], inner[1], TRIM)
    mesh.face(inner[3], inner[1], inner[0], TRIM)
    turn_outward(mesh, first)
    return list(range(exhaust, len(mesh.faces)))


def build():
    mesh = Mesh()
    canopy = fuselage(mesh)
    exhausts = [pod(mesh, side) for side in (-1, 1)]
    for side in (-1, 1):
        wing(mesh, side)
    split_off(mesh, canopy)
    for exhaust in exhausts:
        split_off(mesh, exhaust)
    return mesh
