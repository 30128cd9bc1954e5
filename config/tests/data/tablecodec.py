#!/usr/bin/env python3
"""Writes a config table file from rows given as JSON, reading the column types from the schema
files alone. It is a second encoder of the table byte form, kept apart from the C++ one, so that
tests can check that the two agree byte for byte.

  tablecodec.py --schema-dir <repo>/config/schema --table <name> --rows <rows.json> --out <file>

rows.json: an array of objects keyed by column name, null for a null row. A column left out keeps
its default (0, false, empty, a null nested record). Enums take a member name or an int32,
vectors [x, y(, z)] or {"x": ..}, nested records an object or null.

Byte form: 51, the row count as int32, per row 50 (null) or 51 and the columns in file order, 1E.
"""

import argparse
import json
import math
import os
import struct
import sys

SCALARS = {"int32", "int64", "float32", "float64", "bool", "string", "vector2", "vector3"}
ARRAYS = {"int32[]", "int32[][]", "int32[][][]", "float32[]", "float32[][]", "string[]", "string[][]", "vector3[]"}
TAG_NULL = 0x50
TAG_OBJECT = 0x51
TAG_VECTOR2 = 0x5E
TAG_VECTOR3 = 0x5F
END = 0x1E
FLOAT_MAX = struct.unpack("<f", b"\xff\xff\x7f\x7f")[0]


class CodecError(Exception):
    def __init__(self, message, path=""):
        super().__init__(message)
        self.path = path

    def within(self, outer):
        return CodecError(str(self), outer + self.path)


class Schema:
    def __init__(self, schema_dir):
        self.enums = {}
        self.records = {}  # name -> (columns, nested)
        for kind in ("enums", "nested", "tables"):
            d = os.path.join(schema_dir, kind)
            if not os.path.isdir(d):
                continue
            for f in sorted(os.listdir(d)):
                if not f.endswith(".json"):
                    continue
                with open(os.path.join(d, f), encoding="utf-8") as fh:
                    data = json.load(fh)
                if kind == "enums":
                    self.enums[data["enum"]] = {name: value for name, value in data["members"]}
                else:
                    key = "record" if kind == "nested" else "table"
                    self.records[data[key]] = ([(c[0], c[1]) for c in data["columns"]], kind == "nested")

    def kind(self, word):
        if word in SCALARS:
            return "scalar"
        if word in self.enums:
            return "enum"
        if word in self.records and self.records[word][1]:
            return "nested"
        raise CodecError(f"unknown type word '{word}'")


def describe(v):
    if v is None:
        return "null"
    if isinstance(v, bool):
        return "boolean " + json.dumps(v)
    if isinstance(v, str):
        return "string " + json.dumps(v, ensure_ascii=False)
    if isinstance(v, list):
        return "an array"
    if isinstance(v, dict):
        return "an object"
    return "number " + json.dumps(v)


def is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


def is_number(v):
    return (is_int(v) or isinstance(v, float)) and not isinstance(v, bool)


class Encoder:
    def __init__(self, schema):
        self.schema = schema
        self.out = bytearray()

    def int_of(self, v, word, bits):
        if not is_int(v):
            raise CodecError(f"expected {word}, got {describe(v)}")
        if not -(1 << (bits - 1)) <= v < (1 << (bits - 1)):
            raise CodecError(f"{v} is out of range for {word}")
        return v

    def float32_of(self, v):
        if not is_number(v) or not math.isfinite(v):
            raise CodecError(f"expected float32, got {describe(v)}")
        if abs(float(v)) > FLOAT_MAX:
            raise CodecError(f"{v} is out of range for float32")
        return float(v)

    def string(self, v):
        if v is None or v == "":
            self.out.append(TAG_NULL)
            return
        if not isinstance(v, str):
            raise CodecError(f"expected string, got {describe(v)}")
        data = v.encode("utf-8")
        self.out.append(TAG_OBJECT)
        n = len(data)
        while n >= 0x80:  # 7 bits a byte, least significant group first
            self.out.append((n & 0x7F) | 0x80)
            n >>= 7
        self.out.append(n)
        self.out += data

    def vector(self, v, n):
        word = "vector2" if n == 2 else "vector3"
        parts = [0.0, 0.0, 0.0]
        if isinstance(v, list):
            if len(v) != n:
                raise CodecError(f"expected {word}, got {describe(v)}")
            for i, x in enumerate(v):
                try:
                    parts[i] = self.float32_of(x)
                except CodecError as e:
                    raise e.within(f"[{i}]")
        elif isinstance(v, dict):
            for key, x in v.items():
                if key not in "xyz"[:n] or len(key) != 1:
                    raise CodecError(f"unknown field \"{key}\" of a {word}")
                try:
                    parts["xyz".index(key)] = self.float32_of(x)
                except CodecError as e:
                    raise e.within("." + key)
        else:
            raise CodecError(f"expected {word}, got {describe(v)}")
        self.out.append(TAG_VECTOR2 if n == 2 else TAG_VECTOR3)
        self.out += struct.pack("<" + "f" * n, *parts[:n])

    def enum(self, v, word):
        members = self.schema.enums[word]
        if isinstance(v, str):
            if v not in members:
                raise CodecError(f"\"{v}\" is not a member of {word}")
            v = members[v]
        elif not is_int(v):
            raise CodecError(f"expected {word} (a member name or an int32), got {describe(v)}")
        self.out += struct.pack("<i", self.int_of(v, word, 32))

    def value(self, v, word):
        if word.endswith("[]"):
            if v is None:
                v = []
            if not isinstance(v, list):
                raise CodecError(f"expected an array, got {describe(v)}")
            self.out += struct.pack("<I", len(v))
            for i, e in enumerate(v):
                try:
                    self.value(e, word[:-2])
                except CodecError as err:
                    raise err.within(f"[{i}]")
            return
        kind = self.schema.kind(word)
        if kind == "enum":
            self.enum(v, word)
        elif kind == "nested":
            if v is None:
                self.out.append(TAG_NULL)
            elif isinstance(v, dict):
                self.out.append(TAG_OBJECT)
                self.columns(word, v)
            else:
                raise CodecError(f"expected a {word} object or null, got {describe(v)}")
        elif word == "int32":
            self.out += struct.pack("<i", self.int_of(v, word, 32))
        elif word == "int64":
            self.out += struct.pack("<q", self.int_of(v, word, 64))
        elif word == "float32":
            self.out += struct.pack("<f", self.float32_of(v))
        elif word == "float64":
            if not is_number(v) or not math.isfinite(v):
                raise CodecError(f"expected float64, got {describe(v)}")
            self.out += struct.pack("<d", float(v))
        elif word == "bool":
            if not isinstance(v, bool):
                raise CodecError(f"expected bool, got {describe(v)}")
            self.out.append(1 if v else 0)
        elif word == "string":
            self.string(v)
        elif word == "vector2":
            self.vector(v, 2)
        elif word == "vector3":
            self.vector(v, 3)

    def default(self, word):
        if word.endswith("[]"):
            self.out += b"\0\0\0\0"
            return
        kind = self.schema.kind(word)
        if kind == "enum":
            self.out += b"\0\0\0\0"
        elif kind == "nested":
            self.out.append(TAG_NULL)
        elif word == "string":
            self.out.append(TAG_NULL)
        elif word == "bool":
            self.out.append(0)
        elif word in ("int64", "float64"):
            self.out += bytes(8)
        elif word == "vector2":
            self.out.append(TAG_VECTOR2)
            self.out += bytes(8)
        elif word == "vector3":
            self.out.append(TAG_VECTOR3)
            self.out += bytes(12)
        else:
            self.out += b"\0\0\0\0"

    def columns(self, record, obj):
        columns, _ = self.schema.records[record]
        names = {name for name, _ in columns}
        for key in obj:
            if key not in names:
                raise CodecError(f"unknown column of {record}", "." + key)
        for name, word in columns:
            if name in obj:
                try:
                    self.value(obj[name], word)
                except CodecError as e:
                    raise e.within("." + name)
            else:
                self.default(word)

    def table(self, name, rows):
        if name not in self.schema.records or self.schema.records[name][1]:
            raise CodecError(f"no table schema named {name}")
        if not isinstance(rows, list):
            raise CodecError(f"expected an array of rows, got {describe(rows)}")
        self.out.append(TAG_OBJECT)
        self.out += struct.pack("<i", len(rows))
        for i, row in enumerate(rows):
            if row is None:
                self.out.append(TAG_NULL)
                continue
            if not isinstance(row, dict):
                raise CodecError(f"row {i}: expected an object, got {describe(row)}")
            self.out.append(TAG_OBJECT)
            try:
                self.columns(name, row)
            except CodecError as e:
                path = e.path[1:] if e.path.startswith(".") else e.path
                raise CodecError(f"row {i}, column \"{path}\": {e}")
        self.out.append(END)
        return bytes(self.out)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--schema-dir", required=True, help="config/schema of the repository")
    ap.add_argument("--table", required=True, help="the table name (its schema file's stem)")
    ap.add_argument("--rows", required=True, help="the rows as JSON")
    ap.add_argument("--out", required=True, help="the table file to write")
    args = ap.parse_args()
    try:
        schema = Schema(args.schema_dir)
        with open(args.rows, encoding="utf-8") as f:
            rows = json.load(f)
        data = Encoder(schema).table(args.table, rows)
    except (OSError, ValueError, KeyError) as e:
        print(f"tablecodec: {e}", file=sys.stderr)
        return 1
    except CodecError as e:
        print(f"tablecodec: {args.rows}: {e}", file=sys.stderr)
        return 1
    with open(args.out, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
