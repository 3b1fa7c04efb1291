"""Writes a model as a C++ source of two readable tables: one vertex or one face per line."""

HEADER = """\
// {file}: {title}
// Made by tools/models/make_models.py; edit the generator, not this table.
// clang-format off
#include "geometry/models.h"

namespace zelto {{
"""


def vertex_lines(mesh):
    return [f"    {{{x}, {y}, {z}}}," for x, y, z in mesh.vertices]


def face_lines(mesh, words):
    lines = []
    for a, b, c, colour in mesh.faces:
        values = [a, b, c, colour][:words]
        lines.append("    " + ", ".join(str(x) for x in values) + ",")
    return lines


def model_source(letter, title, mesh, words, face_array):
    """The source text of model_<letter>.cpp. face_array names the array its faces go into."""
    name = f"model_{letter}"
    out = [HEADER.format(file=f"{name}.cpp", title=title).rstrip("\n")]
    out.append(f"\nconst vector3 {name}_vertices[{name}_vertex_count] = {{")
    out += vertex_lines(mesh)
    out.append("};\n")
    out.append(face_array)
    out += face_lines(mesh, words)
    out.append("};\n")
    out.append("}  // namespace zelto")
    out.append("// clang-format on")
    return "\n".join(out) + "\n"
