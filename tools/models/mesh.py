"""Triangle meshes with integer vertices and coloured faces, and the solids the models are made of.

Faces are wound so that (P1 - P0) x (P2 - P0) points out of the solid: that vector's z is the
show's facing value, positive on the side that faces the viewer.
"""

import math


def round_half_away(v):
    """Rounds to the nearest integer, halves away from zero, so mirror images round alike."""
    return int(math.copysign(math.floor(abs(v) + 0.5), v))


class Mesh:
    def __init__(self):
        self.vertices = []  # (x, y, z) integer triples
        self.faces = []  # (a, b, c, colour_base)

    def vertex(self, x, y, z):
        """Adds a vertex (rounded to integers) and returns its index."""
        self.vertices.append((round_half_away(x), round_half_away(y), round_half_away(z)))
        return len(self.vertices) - 1

    def face(self, a, b, c, colour=0):
        self.faces.append((a, b, c, colour))

    def quad(self, a, b, c, d, colour=0):
        """Two triangles for the quad a, b, c, d, given in outward winding order."""
        self.face(a, b, c, colour)
        self.face(a, c, d, colour)

    def fan(self, centre, ring, colour=0):
        """Triangles from centre to each edge of the closed ring, in the ring's order."""
        for k in range(len(ring)):
            self.face(centre, ring[k], ring[(k + 1) % len(ring)], colour)

    def band(self, upper, lower, colour=0):
        """Quads between two closed rings of equal size; faces of band position k get colour(k)
        when colour is a function."""
        n = len(upper)
        for k in range(n):
            c = colour(k) if callable(colour) else colour
            self.quad(upper[k], lower[k], lower[(k + 1) % n], upper[(k + 1) % n], c)

    def smooth_band(self, upper, lower):
        """Like band, but each quad is split along its shorter diagonal, which folds it the least
        where the rings are twisted against each other."""
        n = len(upper)
        for k in range(n):
            a, b, c, d = upper[k], lower[k], lower[(k + 1) % n], upper[(k + 1) % n]
            if squared_distance(self.vertices[a], self.vertices[c]) <= squared_distance(
                self.vertices[b], self.vertices[d]
            ):
                self.quad(a, b, c, d)
            else:
                self.face(a, b, d)
                self.face(b, c, d)

    def append(self, other):
        """Adds another mesh's vertices and faces; returns the offset of its vertex indices."""
        offset = len(self.vertices)
        self.vertices.extend(other.vertices)
        self.faces.extend((a + offset, b + offset, c + offset, col) for a, b, c, col in other.faces)
        return offset


def squared_distance(p, q):
    return sum((a - b) ** 2 for a, b in zip(p, q))


def ring_points(radius_x, radius_z, y, n, phase=0.0):
    """n points of an ellipse in the plane at height y, counter-clockwise seen from -y."""
    return [
        (radius_x * math.cos(phase + 2 * math.pi * k / n), y, radius_z * math.sin(phase + 2 * math.pi * k / n))
        for k in range(n)
    ]


def lathe(mesh, profile, n, z_scale=1.0, top=None, bottom=None, colours=None, phase=0.0):
    """A surface of revolution about the y axis.

    profile: (radius, y) per ring, from the top (smallest y) down; a ring's radius may also be a
    function of the segment index k. top, bottom: the y of a pole that closes that end, or None
    to leave it open. colours: one colour per band (top pole fan first when there is one, then
    between consecutive rings, then the bottom fan), or None for 0. Returns the ring index lists.
    """
    rings = []
    for radius, y in profile:
        ring = []
        for k in range(n):
            r = radius(k) if callable(radius) else radius
            yk = y(k) if callable(y) else y
            a = phase + 2 * math.pi * k / n
            ring.append(mesh.vertex(r * math.cos(a), yk, r * z_scale * math.sin(a)))
        rings.append(ring)
    bands = iter(colours or [0] * (len(rings) + 1))
    if top is not None:
        pole = mesh.vertex(0, top, 0)
        mesh.fan(pole, rings[0], next(bands))
    for upper, lower in zip(rings, rings[1:]):
        mesh.band(upper, lower, next(bands))
    if bottom is not None:
        pole = mesh.vertex(0, bottom, 0)
        mesh.fan(pole, list(reversed(rings[-1])), next(bands))
    return rings


def signed_volume(mesh, faces):
    total = 0.0
    for a, b, c, _ in faces:
        p0, p1, p2 = (mesh.vertices[i] for i in (a, b, c))
        total += (
            p0[0] * (p1[1] * p2[2] - p1[2] * p2[1])
            + p0[1] * (p1[2] * p2[0] - p1[0] * p2[2])
            + p0[2] * (p1[0] * p2[1] - p1[1] * p2[0])
        )
    return total / 6


def turn_outward(mesh, first_face):
    """Reverses the faces from first_face on when, together, they enclose negative volume: a solid
    built in either winding ends up wound outward."""
    solid = mesh.faces[first_face:]
    if signed_volume(mesh, solid) < 0:
        mesh.faces[first_face:] = [(a, c, b, col) for a, b, c, col in solid]


def split_off(mesh, face_numbers):
    """Gives the listed faces their own copies of the vertices they share with other faces, so that
    the region gets a crease of its own (own normals, own shades). Returns the number of copies."""
    chosen = set(face_numbers)
    outside = {i for n, face in enumerate(mesh.faces) if n not in chosen for i in face[:3]}
    copies = {}
    for n in sorted(chosen):
        a, b, c, col = mesh.faces[n]
        new = []
        for i in (a, b, c):
            if i in outside:
                if i not in copies:
                    mesh.vertices.append(mesh.vertices[i])
                    copies[i] = len(mesh.vertices) - 1
                i = copies[i]
            new.append(i)
        mesh.faces[n] = (*new, col)
    return len(copies)


def loft(mesh, sections, front=None, back=None, colour=0):
    """A tube through sections (lists of points, all of one size), capped by a pole at each end
    (front, back: points or None). Closed at both ends, it is wound outward; an open end is left
    for the caller to close, in the winding of a back pole's fan. Returns the ring index lists."""
    first_face = len(mesh.faces)
    rings = [[mesh.vertex(*p) for p in section] for section in sections]
    if front is not None:
        mesh.fan(mesh.vertex(*front), rings[0], colour)
    for upper, lower in zip(rings, rings[1:]):
        mesh.band(upper, lower, colour)
    if back is not None:
        mesh.fan(mesh.vertex(*back), list(reversed(rings[-1])), colour)
    if front is not None and back is not None:
        turn_outward(mesh, first_face)
    return rings
