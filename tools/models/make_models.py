#!/usr/bin/env python3
"""Builds the show's five models, checks every property they must have, and writes them as the
tables geometry/model_a.cpp .. model_e.cpp. With --check, only compares the tables on disk with
what it would write (exit status 1 when they differ).
"""

import argparse
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source folder free of caches

import checks  # noqa: E402
import model_a  # noqa: E402
import model_b  # noqa: E402
import model_c  # noqa: E402
import model_d  # noqa: E402
import model_e  # noqa: E402
from tables import model_source  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]

# What each model must be: counts, ranges (x, y, z), colour tallies, distinct points.
TARGETS = {
    "a": dict(vertices=270, faces=516, distinct=270, ranges=((-38, 38), (-79, 79), (-47, 47)), colours={0: 516}),
    "b": dict(
        vertices=136, faces=204, distinct=112, ranges=((-54, 54), (-6, 6), (-65, 65)), colours={0: 152, 64: 20, 128: 32}
    ),
    "c": dict(
        vertices=542,
        faces=1080,
        distinct=542,
        ranges=((-88, 88), (-105, 105), (-87, 87)),
        colours={0: 1080},
        largest_crease=30,  # the environment map tears along sharper folds
    ),
    "d": dict(vertices=60, faces=120, distinct=60, ranges=((-82, 82), (-17, 17), (-67, 67)), colours={0: 120}),
    "e": dict(
        vertices=494,
        faces=932,
        distinct=487,
        ranges=((-43, 43), (-82, 82), (-55, 55)),
        colours={0: 256, 64: 516, 128: 160},
        open_edges=32,  # the fins' roots, inside the body
    ),
}

MODELS = {
    "a": (model_a, "model A, a chess queen; the store starts out holding it.", 3),
    "b": (model_b, "model B, a flat craft: hull 0, engine exhausts 64, cockpit 128.", 4),
    "c": (model_c, "model C, a large smooth deformed sphere for environment mapping.", 3),
    "d": (model_d, "model D, a flat frame with a V notch in each side.", 3),
    "e": (model_e, "model E, a rocket: fins and nose 0, body 64, window and flame 128.", 4),
}


def source(letter):
    module, title, words = MODELS[letter]
    mesh = module.build()
    print(checks.check(letter.upper(), mesh, TARGETS[letter]))
    array = f"const int16_t model_{letter}_faces[model_{letter}_face_count * {words}] = {{"
    return model_source(letter, title, mesh, words, array)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--check", action="store_true", help="compare with the tables on disk")
    parser.add_argument("models", nargs="*", default=sorted(MODELS), help="letters of the models to make")
    args = parser.parse_args()
    stale = []
    for letter in args.models:
        path = ROOT / "geometry" / f"model_{letter}.cpp"
        text = source(letter)
        if args.check:
            if not path.exists() or path.read_text() != text:
                stale.append(path.name)
        else:
            path.write_text(text)
    if stale:
        print("out of date:", " ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
