#!/usr/bin/env python3
"""Compares two host models written as JSON, or the fields of two ABC files: the same structure,
names and integers, and every float within one unit in the last place of a single-precision float.

Usage: compare_json.py EXPECTED.json ACTUAL.json"""
import json
import math
import struct
import sys


def ordered_bits(value):
    """The float32's bit pattern as an integer that grows with the value, so that neighbouring
    floats differ by one (and -0.0 meets +0.0)."""
    (bits,) = struct.unpack("<i", struct.pack("<f", value))
    return bits if bits >= 0 else -(bits & 0x7FFFFFFF)


def differences(expected, actual, where):
    if isinstance(expected, float) or isinstance(actual, float):
        if not isinstance(expected, (int, float)) or not isinstance(actual, (int, float)):
            yield f"{where}: {expected!r} against {actual!r}"
        elif math.isnan(expected) or math.isnan(actual):
            yield f"{where}: {expected!r} against {actual!r}"
        elif abs(ordered_bits(expected) - ordered_bits(actual)) > 1:
            yield f"{where}: {expected!r} against {actual!r}, more than one unit in the last place"
    elif isinstance(expected, dict) and isinstance(actual, dict):
        if list(expected) != list(actual):
            yield f"{where}: keys {list(expected)} against {list(actual)}"
            return
        for key in expected:
            yield from differences(expected[key], actual[key], f"{where}.{key}")
    elif isinstance(expected, list) and isinstance(actual, list):
        if len(expected) != len(actual):
            yield f"{where}: {len(expected)} entries against {len(actual)}"
            return
        for index, (e, a) in enumerate(zip(expected, actual)):
            yield from differences(e, a, f"{where}[{index}]")
    elif type(expected) is not type(actual) or expected != actual:
        yield f"{where}: {expected!r} against {actual!r}"


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    with open(sys.argv[1], encoding="ascii") as f:
        expected = json.load(f)
    with open(sys.argv[2], encoding="ascii") as f:
        actual = json.load(f)
    if not expected.get("meshes") and not expected.get("pieces"):
        print(f"{sys.argv[1]} holds no mesh: nothing to compare")
        return 1
    found = list(differences(expected, actual, "model"))
    for line in found[:20]:
        print(line)
    if found:
        print(f"{len(found)} differences between {sys.argv[1]} and {sys.argv[2]}")
        return 1
    print("the models agree, every float within one unit in the last place")
    return 0


if __name__ == "__main__":
    sys.exit(main())
