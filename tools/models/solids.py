"""Small closed solids used as parts of the models: regular polyhedra, placed and scaled."""

import math

from mesh import Mesh

PHI = (1 + math.sqrt(5)) / 2


def rotation_between(u, v):
    """The 3 x 3 rotation that turns unit vector u onto unit vector v."""
    c = sum(a * b for a, b in zip(u, v))
    axis = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    s = math.sqrt(sum(a * a for a in axis))
    if s < 1e-12:
        if c > 0:
            return [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
        # Half a turn about any axis perpendicular to u.
        p = (1, 0, 0) if abs(u[0]) < 0.9 else (0, 1, 0)
        k = [u[1] * p[2] - u[2] * p[1], u[2] * p[0] - u[0] * p[2], u[0] * p[1] - u[1] * p[0]]
        n = math.sqrt(sum(a * a for a in k))
        k = [a / n for a in k]
        return [[2 * k[i] * k[j] - (1 if i == j else 0) for j in range(3)] for i in range(3)]
    k = [a / s for a in axis]
    kx = [[0, -k[2], k[1]], [k[2], 0, -k[0]], [-k[1], k[0], 0]]
    kk = [[sum(kx[i][m] * kx[m][j] for m in range(3)) for j in range(3)] for i in range(3)]
    return [[(1 if i == j else 0) + s * kx[i][j] + (1 - c) * kk[i][j] for j in range(3)] for i in range(3)]


def apply(matrix, p):
    return tuple(sum(matrix[i][j] * p[j] for j in range(3)) for i in range(3))


def normalised(p):
    n = math.sqrt(sum(a * a for a in p))
    return tuple(a / n for a in p)


def polyhedron(points, face_normals):
    """A convex polyhedron from its corner points and the outward normals of its (planar) faces;
    each face is fanned from its first corner, corners ordered counter-clockwise seen from outside."""
    faces = []
    for n in face_normals:
        best = max(sum(a * b for a, b in zip(p, n)) for p in points)
        corners = [i for i, p in enumerate(points) if sum(a * b for a, b in zip(p, n)) > best - 1e-6]
        centre = [sum(points[i][k] for i in corners) / len(corners) for k in range(3)]
        # An in-plane basis (e1, e2) with e1 x e2 along n, to sort the corners by angle.
        e1 = normalised([points[corners[0]][k] - centre[k] for k in range(3)])
        e2 = (n[1] * e1[2] - n[2] * e1[1], n[2] * e1[0] - n[0] * e1[2], n[0] * e1[1] - n[1] * e1[0])
        corners.sort(
            key=lambda i: math.atan2(
                sum((points[i][k] - centre[k]) * e2[k] for k in range(3)),
                sum((points[i][k] - centre[k]) * e1[k] for k in range(3)),
            )
        )
        faces += [(corners[0], corners[k], corners[k + 1]) for k in range(1, len(corners) - 1)]
    return faces


def dodecahedron():
    """20 corners (circumradius sqrt 3) and 36 triangles."""
    points = [(x, y, z) for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]
    for a in (-1, 1):
        for b in (-1, 1):
            points += [(0, a / PHI, b * PHI), (a / PHI, b * PHI, 0), (a * PHI, 0, b / PHI)]
    normals = []
    for a in (-1, 1):
        for b in (-1, 1):
            normals += [normalised(p) for p in ((0, a * PHI, b), (a * PHI, b, 0), (a, 0, b * PHI))]
    return points, polyhedron(points, normals)


def octahedron():
    """6 corners (circumradius 1) and 8 triangles."""
    points = [(1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1)]
    normals = [normalised((x, y, z)) for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]
    return points, polyhedron(points, normals)


def place(mesh, solid, transform, colour=0):
    """Adds a solid with each corner mapped by transform (a function of a point)."""
    points, faces = solid
    first = len(mesh.vertices)
    for p in points:
        mesh.vertex(*transform(p))
    for a, b, c in faces:
        mesh.face(first + a, first + b, first + c, colour)


def mesh_of(solid):
    m = Mesh()
    place(m, solid, lambda p: p)
    return m
