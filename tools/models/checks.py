"""The properties every stored model must have, checked on the generated mesh."""

import math
from collections import defaultdict

INT16 = 32767


def sub(p, q):
    return (p[0] - q[0], p[1] - q[1], p[2] - q[2])


def cross(u, v):
    return (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])


def face_cross(mesh, face):
    p0, p1, p2 = (mesh.vertices[i] for i in face[:3])
    return cross(sub(p1, p0), sub(p2, p0))


def components(mesh):
    """Faces grouped into pieces that share vertex positions."""
    parent = {}

    def find(p):
        while parent.setdefault(p, p) != p:
            parent[p] = parent[parent[p]]
            p = parent[p]
        return p

    for face in mesh.faces:
        points = [mesh.vertices[i] for i in face[:3]]
        for p in points[1:]:
            parent[find(p)] = find(points[0])
    groups = defaultdict(list)
    for face in mesh.faces:
        groups[find(mesh.vertices[face[0]])].append(face)
    return list(groups.values())


def edge_report(mesh, faces):
    """Directed edges between positions, of the faces whose corners are three distinct points:
    (edges used twice in the same direction, edges with no opposite)."""
    directed = defaultdict(int)
    for face in faces:
        points = [mesh.vertices[i] for i in face[:3]]
        if len(set(points)) < 3:
            continue  # a face with two corners at one point has no edges of its own
        for k in range(3):
            directed[(points[k], points[(k + 1) % 3])] += 1
    doubled = [e for e, n in directed.items() if n > 1]
    open_edges = [e for e in directed if (e[1], e[0]) not in directed]
    return doubled, open_edges


def signed_volume(mesh, faces):
    total = 0
    for face in faces:
        p0, p1, p2 = (mesh.vertices[i] for i in face[:3])
        c = cross(p1, p2)
        total += p0[0] * c[0] + p0[1] * c[1] + p0[2] * c[2]
    return total / 6


def largest_crease(mesh):
    """The largest angle, in degrees, between the normals of two faces that share an edge (faces
    without area have no normal and are left out)."""
    normals = []
    faces_of_edge = defaultdict(list)
    for n, face in enumerate(mesh.faces):
        c = face_cross(mesh, face)
        length = math.sqrt(sum(x * x for x in c))
        normals.append(tuple(x / length for x in c) if length else None)
        for k in range(3):
            faces_of_edge[frozenset((face[k], face[(k + 1) % 3]))].append(n)
    largest = 0
    for faces in faces_of_edge.values():
        p, q = (normals[f] for f in faces) if len(faces) == 2 else (None, None)
        if p and q:
            cosine = max(-1.0, min(1.0, sum(a * b for a, b in zip(p, q))))
            largest = max(largest, math.degrees(math.acos(cosine)))
    return largest


def check(name, mesh, target):
    """Asserts the counts, ranges, colour tallies, duplicates, index rules, winding, 16-bit safety
    and, where the target sets one, the sharpest crease of a model; returns a short summary."""
    v, f = mesh.vertices, mesh.faces
    assert len(v) == target["vertices"], (name, "vertices", len(v))
    assert len(f) == target["faces"], (name, "faces", len(f))
    assert len(set(v)) == target["distinct"], (name, "distinct points", len(set(v)))
    for axis, (lo, hi) in enumerate(target["ranges"]):
        values = [p[axis] for p in v]
        assert (min(values), max(values)) == (lo, hi), (name, "range", axis, min(values), max(values))
    tally = defaultdict(int)
    for face in f:
        tally[face[3]] += 1
    assert dict(tally) == target["colours"], (name, "colours", dict(tally))
    for face in f:
        assert len(set(face[:3])) == 3 and all(0 <= i < len(v) for i in face[:3]), (name, face)
    # Face normals and their sums per vertex are 16-bit in the show.
    normals = [face_cross(mesh, face) for face in f]
    largest = max(abs(c) for n in normals for c in n)
    assert largest <= INT16, (name, "face normal too large", largest)
    sums = defaultdict(lambda: [0, 0, 0])
    uses = defaultdict(int)
    for face, n in zip(f, normals):
        for i in face[:3]:
            uses[i] += 1
            for k in range(3):
                sums[i][k] += n[k]
    assert max(abs(c) for s in sums.values() for c in s) <= INT16, (name, "normal sum too large")
    assert len(uses) == len(v), (name, "unused vertices")
    # Winding: no edge twice in one direction, and every closed piece encloses positive volume.
    pieces = components(mesh)
    open_total = 0
    for piece in pieces:
        doubled, open_edges = edge_report(mesh, piece)
        assert not doubled, (name, "edge used twice in one direction", doubled[:3])
        open_total += len(open_edges)
        assert signed_volume(mesh, piece) > 0, (name, "piece wound inward")
    assert open_total == target.get("open_edges", 0), (name, "open edges", open_total)
    crease = largest_crease(mesh)
    assert crease <= target.get("largest_crease", 180), (name, "crease", crease)
    return (
        f"{name}: {len(v)} vertices ({len(set(v))} distinct), {len(f)} faces, {len(pieces)} pieces, "
        f"{open_total} open edges, largest normal component {largest}, at most {max(uses.values())} faces "
        f"per vertex, sharpest crease {crease:.1f} degrees"
    )
