#!/usr/bin/env python3
"""Generates the config record classes, their Readers and Writers and the table registry from the
schema files (config/schema/{tables,nested,enums}/*.json).

  tablegen.py --source-dir <repo> --out <build>/config/generated          writes what changed
  tablegen.py --source-dir <repo> --out <build>/config/generated --list   prints the output files

A record's hand-written additions live in config/records/extra/: <Name>_extra_deps.h is included
before the class (namespace scope: includes, declarations), <Name>_extra.h inside the class body.
"""

import argparse
import json
import os
import re
import sys

CHUNK = 12  # records per generated source file

SCALARS = {
    "int32": "std::int32_t",
    "int64": "std::int64_t",
    "float32": "float",
    "float64": "double",
    "bool": "bool",
    "string": "std::string",
    "vector2": "engine::Vector2",
    "vector3": "engine::Vector3",
}
# Array forms allowed by the table byte form, beyond <Enum>[] and <Nested>[].
ARRAYS = {"int32[]", "int32[][]", "int32[][][]", "float32[]", "float32[][]", "string[]", "string[][]", "vector3[]"}

CPP_KEYWORDS = set("""
alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t char32_t
class compl concept const consteval constexpr constinit const_cast continue co_await co_return co_yield
decltype default delete do double dynamic_cast else enum explicit export extern false float for friend
goto if inline int long mutable namespace new noexcept not not_eq nullptr operator or or_eq private
protected public register reinterpret_cast requires return short signed sizeof static static_assert
static_cast struct switch template this thread_local throw true try typedef typeid typename union
unsigned using virtual void volatile wchar_t while xor xor_eq
""".split())

IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


class SchemaError(Exception):
    pass


def cpp_ident(name, owner=None):
    if not IDENT.match(name):
        raise SchemaError(f"'{name}' is not a usable name")
    if name in CPP_KEYWORDS:
        name += "_"
    while name == owner:  # a member may not be named as its class
        name += "_"
    return name


def load_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        raise SchemaError(f"{path}: {e}")


def schema_files(src, kind):
    d = os.path.join(src, "config", "schema", kind)
    if not os.path.isdir(d):
        return []
    return sorted(os.path.join(d, f) for f in os.listdir(d) if f.endswith(".json"))


def table_ids(src):
    """TableID members: registered name -> (value, C++ member name)."""
    text = open(os.path.join(src, "config", "table_id.cpp"), encoding="utf-8").read()
    header = open(os.path.join(src, "config", "table_id.h"), encoding="utf-8").read()
    values = {m.group(1): int(m.group(2)) for m in re.finditer(r"^\s+(\w+) = (\d+),", header, re.M)}
    ids = {}
    for m in re.finditer(r'e\.Member\("([^"]+)", TableID::(\w+)\)', text):
        ids[m.group(1)] = (values[m.group(2)], m.group(2))
    if len(ids) != len(values):
        raise SchemaError("config/table_id.cpp and table_id.h disagree")
    return ids


class Enum:
    def __init__(self, path, data):
        self.path = path
        self.name = data.get("enum")
        if not isinstance(self.name, str):
            raise SchemaError(f"{path}: needs \"enum\": <name>")
        parts = self.name.split(".")
        if len(parts) > 2 or not all(IDENT.match(p) for p in parts):
            raise SchemaError(f"{path}: enum name '{self.name}' must be Name or Outer.Name")
        self.outer = parts[0] if len(parts) == 2 else None
        self.short = parts[-1]
        self.members = []
        seen = set()
        for m in data.get("members", []):
            if not (isinstance(m, list) and len(m) == 2 and isinstance(m[0], str) and isinstance(m[1], int)):
                raise SchemaError(f"{path}: a member is [\"Name\", value]: {m!r}")
            if m[0] in seen:
                raise SchemaError(f"{path}: member {m[0]} twice")
            if not -2**31 <= m[1] < 2**31:
                raise SchemaError(f"{path}: {m[0]} is out of int32 range")
            seen.add(m[0])
            self.members.append((m[0], m[1]))
        self.outer_is_record = False

    @property
    def cpp(self):
        """The fully qualified C++ spelling of the type."""
        if self.outer is None:
            return "::" + self.short
        if self.outer_is_record:
            return f"::{self.outer}_{self.short}"
        return f"::{self.outer}::{self.short}"

    @property
    def reflect_name(self):
        return self.name if self.outer is None else f"{self.outer}+{self.short}"


class Record:
    def __init__(self, path, data, nested):
        self.path = path
        self.nested = nested
        key = "record" if nested else "table"
        self.name = data.get(key)
        if not isinstance(self.name, str) or not IDENT.match(self.name):
            raise SchemaError(f"{path}: needs \"{key}\": <name>")
        stem = os.path.splitext(os.path.basename(path))[0]
        if stem != self.name:
            raise SchemaError(f"{path}: the file must be named after the {key} ({self.name}.json)")
        cols = data.get("columns")
        if not isinstance(cols, list) or not cols:
            raise SchemaError(f"{path}: needs a non-empty \"columns\" list")
        self.columns = []
        seen = set()
        for c in cols:
            if not (isinstance(c, list) and len(c) == 2 and all(isinstance(x, str) for x in c)):
                raise SchemaError(f"{path}: a column is [\"name\", \"type\"]: {c!r}")
            if c[0] in seen:
                raise SchemaError(f"{path}: column {c[0]} twice")
            seen.add(c[0])
            self.columns.append((c[0], c[1]))
        self.cpp = cpp_ident(self.name)
        self.table_id = None  # (value, C++ member) for tables
        self.enums_inside = []  # enums named <this record>.<Name>


class Model:
    def __init__(self, src):
        self.src = src
        self.enums = {}
        for p in schema_files(src, "enums"):
            e = Enum(p, load_json(p))
            if e.name in self.enums:
                raise SchemaError(f"{p}: enum {e.name} defined twice")
            self.enums[e.name] = e
        self.records = {}
        for kind, nested in (("nested", True), ("tables", False)):
            for p in schema_files(src, kind):
                r = Record(p, load_json(p), nested)
                if r.name in self.records:
                    raise SchemaError(f"{p}: record {r.name} defined twice")
                self.records[r.name] = r
        ids = table_ids(src)
        for r in self.records.values():
            if not r.nested:
                if r.name not in ids:
                    raise SchemaError(f"{r.path}: '{r.name}' is not a TableID member")
                r.table_id = ids[r.name]
        for e in self.enums.values():
            if e.outer is not None and e.outer in self.records:
                e.outer_is_record = True
                self.records[e.outer].enums_inside.append(e)
        for r in self.records.values():
            members = {}
            for name, word in r.columns:
                member = cpp_ident(name, r.cpp)
                if member in members:
                    raise SchemaError(f"{r.path}: columns {members[member]} and {name} are both '{member}' in C++")
                members[member] = name
                self.cpp_type(word, r)
        self.check_cycles()

    def base_kind(self, word):
        if word in SCALARS:
            return "scalar"
        if word in self.enums:
            return "enum"
        if word in self.records and self.records[word].nested:
            return "nested"
        return None

    def cpp_type(self, word, record=None):
        where = f"{record.path}: " if record else ""
        base = word
        depth = 0
        while base.endswith("[]"):
            base = base[:-2]
            depth += 1
        kind = self.base_kind(base)
        if kind is None:
            raise SchemaError(f"{where}unknown type word '{word}' (not a column type, enum or nested record)")
        if depth and kind == "scalar" and word not in ARRAYS:
            raise SchemaError(f"{where}'{word}' is not an array type of the table files")
        if depth > 1 and kind != "scalar":
            raise SchemaError(f"{where}'{word}': arrays of enums and nested records have one level")
        if kind == "scalar":
            t = SCALARS[base]
        elif kind == "enum":
            t = self.enums[base].cpp
        else:
            t = f"std::unique_ptr<::{self.records[base].cpp}>"
        for _ in range(depth):
            t = f"std::vector<{t}>"
        return t

    def nested_deps(self, r):
        deps = []
        for _, word in r.columns:
            base = word.rstrip("[]")
            if self.base_kind(base) == "nested" and base not in deps and base != r.name:
                deps.append(base)
        return deps

    def enum_deps(self, r):
        return any(self.base_kind(w.rstrip("[]")) == "enum" for _, w in r.columns) or bool(r.enums_inside)

    def check_cycles(self):
        state = {}

        def visit(name, chain):
            if state.get(name) == 1:
                raise SchemaError("nested records hold each other: " + " -> ".join(chain + [name]))
            if state.get(name) == 2:
                return
            state[name] = 1
            for d in self.nested_deps(self.records[name]):
                visit(d, chain + [name])
            state[name] = 2

        for n in self.records:
            visit(n, [])

    def ordered(self):
        """Nested records by name, then tables in TableID order."""
        nested = sorted((r for r in self.records.values() if r.nested), key=lambda r: r.name)
        tables = sorted((r for r in self.records.values() if not r.nested), key=lambda r: r.table_id[0])
        return nested + tables

    def tables(self):
        return [r for r in self.ordered() if not r.nested]


def rel_schema(r):
    kind = "nested" if r.nested else "tables"
    return f"config/schema/{kind}/{r.name}.json"


def has_nested_member(model, r):
    return any(model.base_kind(w.rstrip("[]")) == "nested" for _, w in r.columns)


def extra(model, r, suffix):
    path = os.path.join(model.src, "config", "records", "extra", f"{r.name}{suffix}")
    return os.path.isfile(path)


# --- output ---


def gen_enums(model):
    h = ["// Generated by tools/tablegen/tablegen.py from config/schema/enums/. Do not edit.",
         "#pragma once", "", "#include <cstdint>", "", '#include "foundation/serialize/type_builder.h"', ""]
    c = ["// Generated by tools/tablegen/tablegen.py. Do not edit.", "",
         '#include "config/generated/table_enums.h"', ""]
    for e in sorted(model.enums.values(), key=lambda e: e.name):
        members = ",\n".join(f"    {cpp_ident(n)} = {v}" for n, v in e.members)
        if e.outer is None:
            cname, ns = e.short, None
        elif e.outer_is_record:
            cname, ns = f"{e.outer}_{e.short}", None
        else:
            cname, ns = e.short, e.outer
        if ns:
            h.append(f"namespace {ns} {{")
            c.append(f"namespace {ns} {{")
        h.append(f"// {e.name}")
        h.append(f"enum class {cname} : std::int32_t {{\n{members},\n}};" if e.members else
                 f"enum class {cname} : std::int32_t {{}};")
        h.append(f"void RwReflect(Rw::Reflection::Tag<{cname}>, Rw::Reflection::EnumBuilder<{cname}>& e);")
        c.append(f"void RwReflect(Rw::Reflection::Tag<{cname}>, Rw::Reflection::EnumBuilder<{cname}>& e) {{")
        c.append(f'    e.Name("{e.reflect_name}", "config");')
        for n, _ in e.members:
            c.append(f'    e.Member("{n}", {cname}::{cpp_ident(n)});')
        c.append("}")
        if ns:
            h.append(f"}}  // namespace {ns}")
            c.append(f"}}  // namespace {ns}")
        h.append("")
        c.append("")
    return "\n".join(h), "\n".join(c)


def gen_record_header(model, r):
    x = r.cpp
    out = [f"// Generated by tools/tablegen/tablegen.py from {rel_schema(r)}. Do not edit.", "#pragma once", "",
           "#include <cstddef>", "#include <cstdint>", "#include <memory>", "#include <string>", "#include <vector>",
           "", '#include "config/table_data.h"']
    if model.enum_deps(r):
        out.append('#include "config/generated/table_enums.h"')
    for d in model.nested_deps(r):
        out.append(f'#include "config/generated/records/{d}.h"')
    words = {w.rstrip("[]") for _, w in r.columns}
    if "vector2" in words:
        out.append('#include "platform/math/vector2.h"')
    if "vector3" in words:
        out.append('#include "platform/math/vector3.h"')
    if not r.nested:
        out.append('#include "foundation/patch/patch_hook.h"')
    if extra(model, r, "_extra_deps.h"):
        out.append(f'#include "config/records/extra/{r.name}_extra_deps.h"')
    out += ["", "namespace Rw::Reflection {", "template <class T>", "class TypeBuilder;", "}  // namespace Rw::Reflection",
            ""]
    kind = "Nested value record" if r.nested else f"Record of the table {r.name} (TableID {r.table_id[0]})"
    out.append(f"// {kind}; columns in file order.")
    out.append(f"class {x} : public TableData {{")
    out.append("public:")
    for e in r.enums_inside:
        out.append(f"    using {e.short} = {e.cpp};")
    out.append(f"    {x}() = default;")
    if has_nested_member(model, r):
        out.append(f"    {x}({x}&&) = default;")
        out.append(f"    {x}& operator=({x}&&) = default;")
        out.append(f"    {x}(const {x}&) = delete;  // rows are copied with DepthClone")
        out.append(f"    {x}& operator=(const {x}&) = delete;")
    out.append("")
    for name, word in r.columns:
        t = model.cpp_type(word)
        member = cpp_ident(name, x)
        if word in ("int32", "int64", "float32", "float64"):
            init = " = 0"
        elif word == "bool":
            init = " = false"
        elif model.base_kind(word) == "enum" or word in ("vector2", "vector3"):
            init = "{}"
        else:
            init = ""
        out.append(f"    {t} {member}{init};")
    out += ["",
            f"    static std::unique_ptr<{x}> Reader(Rw::Serialize::RwBinaryReader& reader);",
            f"    static void Writer(Rw::Serialize::RwBinaryWriter& writer, const {x}& record);",
            "    // The columns alone (after the row marker), into an existing record.",
            f"    static void ReadColumns(Rw::Serialize::RwBinaryReader& reader, {x}& record);",
            "    static const TableRecordInfo& RecordInfo();",
            "    const TableRecordInfo& GetRecordInfo() const override;",
            f"    static void Reflect(Rw::Reflection::TypeBuilder<{x}>& t);"]
    if extra(model, r, "_extra.h"):
        out += ["", f'#include "config/records/extra/{r.name}_extra.h"']
    out.append("};")
    if not r.nested:
        lst = f"m{r.name}s"
        out += ["", f"class {r.name}Serialize : public TableDataBase {{", "public:",
                f"    std::vector<std::unique_ptr<{x}>> {lst};", "",
                "    // The hook of a table received whole; does no work (a script patch may).",
                "    void InitDataBase() override;",
                f"    std::size_t RowCount() const override {{ return {lst}.size(); }}",
                f"    const TableData* RowAt(std::size_t index) const override {{ return {lst}[index].get(); }}",
                f"    const TableRecordInfo& RowInfo() const override {{ return {x}::RecordInfo(); }}",
                f"    void* RowListAddress() override {{ return &{lst}; }}",
                "",
                f"    RW_PATCH_BASE_DECLARE({r.name}Serialize, TableDataBase, InitDataBase, void());",
                "};"]
    return "\n".join(out) + "\n"


def columns_info(r, x, members):
    out = ["namespace {", f"constexpr TableColumnInfo k{x}Columns[] = {{"]
    for name, word, m in members:
        # A row, not code: the field type's shared codec and an accessor of the field.
        out.append(f'    {{"{name}", "{word}", &TableColumnCodecOf<decltype({x}::{m})>::kCodec,')
        out.append(f"     [](TableData& d) -> void* {{ return &static_cast<{x}&>(d).{m}; }}}},")
    out.append("};")
    out.append("}  // namespace")
    return out


def gen_record_source(model, r):
    x = r.cpp
    members = [(name, word, cpp_ident(name, x)) for name, word in r.columns]
    out = [f"// {r.name}"]
    out += columns_info(r, x, members)
    # The column index only feeds the error text: a failure names the column it stopped in.
    out.append(f"void {x}::ReadColumns(Rw::Serialize::RwBinaryReader& reader, {x}& record) {{")
    out.append("    std::size_t column = 0;")
    out.append("    try {")
    for i, (_, _, m) in enumerate(members):
        if i:
            out.append(f"        column = {i};")
        out.append(f"        TableIO::Read(reader, record.{m});")
    out.append("    } catch (const Rw::Serialize::SerializeException& e) {")
    out.append(f"        TableIO::RethrowInColumn(e, k{x}Columns[column].name);")
    out.append("    }")
    out.append("}")
    out.append(f"std::unique_ptr<{x}> {x}::Reader(Rw::Serialize::RwBinaryReader& reader) {{")
    out.append(f"    auto record = std::make_unique<{x}>();")
    out.append("    ReadColumns(reader, *record);")
    out.append("    return record;")
    out.append("}")
    out.append(f"void {x}::Writer(Rw::Serialize::RwBinaryWriter& writer, const {x}& record) {{")
    for _, _, m in members:
        out.append(f"    TableIO::Write(writer, record.{m});")
    out.append("}")
    out.append("namespace {")
    out.append(f"constexpr TableRecordInfo k{x}Info{{")
    out.append(f'    "{r.name}", k{x}Columns,')
    out.append(f"    []() -> std::unique_ptr<TableData> {{ return std::make_unique<{x}>(); }},")
    out.append(f"    [](Rw::Serialize::RwBinaryReader& reader) -> std::unique_ptr<TableData> {{ return {x}::Reader(reader); }},")
    out.append(f"    [](Rw::Serialize::RwBinaryWriter& writer, const TableData& d) {{ {x}::Writer(writer, TableIO::RecordAs<{x}>(d)); }},")
    out.append("};")
    out.append("}  // namespace")
    out.append(f"const TableRecordInfo& {x}::RecordInfo() {{ return k{x}Info; }}")
    out.append(f"const TableRecordInfo& {x}::GetRecordInfo() const {{ return k{x}Info; }}")
    out.append(f"void {x}::Reflect(Rw::Reflection::TypeBuilder<{x}>& t) {{")
    # Named for the serializer's registry; the columns are reached through RecordInfo().
    out.append(f'    t.Name("{r.name}", "config").Base<TableData>();')
    out.append("}")
    return "\n".join(out) + "\n"


def chunk_sources(model):
    recs = model.ordered()
    return [recs[i:i + CHUNK] for i in range(0, len(recs), CHUNK)]


def gen_chunk(model, index, recs):
    out = ["// Generated by tools/tablegen/tablegen.py. Do not edit.", "",
           "#include <nlohmann/json.hpp>", "", '#include "config/generated/table_registry_parts.h"',
           '#include "config/table_column_codec.h"', '#include "config/table_io.h"', '#include "config/table_json.h"',
           '#include "foundation/serialize/serialize_binary.h"',
           '#include "foundation/serialize/type_of.h"']
    for r in recs:
        out.append(f'#include "config/generated/records/{r.name}.h"')
    out.append("")
    for r in recs:
        out.append(gen_record_source(model, r))
    for r in recs:
        if not r.nested:
            out.append(f"void {r.name}Serialize::InitDataBase() {{ RW_PATCH({r.name}Serialize, InitDataBase); }}")
            out.append(f"RW_PATCH_BASE_DEFINE({r.name}Serialize, TableDataBase, InitDataBase, void());")
    out.append("")
    out.append("namespace TableRegistryParts {")
    out.append("")
    for r in recs:
        if r.nested:
            continue
        x = r.cpp
        out.append(f"std::unique_ptr<TableDataBase> Read_{x}(std::span<const std::uint8_t> bytes) {{")
        out.append(f"    auto table = std::make_unique<{r.name}Serialize>();")
        out.append(f"    TableIO::ReadTableFile<{x}>(bytes, table->m{r.name}s, table->rowsNull);")
        out.append("    return table;")
        out.append("}")
        out.append(f"std::vector<std::uint8_t> WriteJson_{x}(const nlohmann::json& rows, std::string_view file) {{")
        out.append(f"    return TableJson::WriteJsonTable({x}::RecordInfo(), rows, file);")
        out.append("}")
    out.append(f"void Regist{index}() {{")
    for r in recs:
        out.append(f"    RegistPair<{r.cpp}>();")
    out.append("}")
    out.append("")
    out.append("}  // namespace TableRegistryParts")
    return "\n".join(out) + "\n"


def gen_parts(model, chunks):
    out = ["// Generated by tools/tablegen/tablegen.py. Do not edit.",
           "// What the generated sources share with the table registry (not for other code).", "#pragma once", "",
           "#include <cstdint>", "#include <memory>", "#include <span>", "#include <string_view>", "#include <vector>",
           "", "#include <nlohmann/json_fwd.hpp>", "", '#include "config/table_data.h"',
           '#include "foundation/serialize/serialize_binary.h"', "", "namespace TableRegistryParts {", "",
           "// Registers the Reader and Writer of X with the serializer (replacing an earlier pair).",
           "template <class X>", "void RegistPair() {", "    using Rw::Serialize::SerializeBinary;",
           "    SerializeBinary::RegistCustormReader<X>([](Rw::Serialize::RwBinaryReader& reader) {",
           "        X record;", "        X::ReadColumns(reader, record);", "        return record;", "    });",
           "    SerializeBinary::RegistCustormWriter<X>(",
           "        [](Rw::Serialize::RwBinaryWriter& writer, const X& record) { X::Writer(writer, record); });",
           "}", ""]
    for i in range(len(chunks)):
        out.append(f"void Regist{i}();")
    out.append("")
    for r in model.tables():
        x = r.cpp
        out.append(f"std::unique_ptr<TableDataBase> Read_{x}(std::span<const std::uint8_t> bytes);")
        out.append(f"std::vector<std::uint8_t> WriteJson_{x}(const nlohmann::json& rows, std::string_view file);")
    out.append("")
    out.append("}  // namespace TableRegistryParts")
    return "\n".join(out) + "\n"


def gen_registry(model, chunks):
    h = """// Generated by tools/tablegen/tablegen.py. Do not edit.
// Every table that has a schema, in TableID order, and the registration of every record type's
// Reader and Writer with the serializer.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "config/table_data.h"
#include "config/table_id.h"

struct TableDescriptor {
    TableID id;
    std::string_view name;
    const TableRecordInfo* record;
    // A whole table file to its table (throws Rw::Serialize::SerializeException).
    std::unique_ptr<TableDataBase> (*Read)(std::span<const std::uint8_t> bytes);
    // A table file from rows as JSON (throws TableJsonError naming the file, row and column).
    std::vector<std::uint8_t> (*WriteJsonRows)(const nlohmann::json& rows, std::string_view file);
};

// Null for a table without a schema.
const TableDescriptor* FindTable(TableID id);
const TableDescriptor* FindTable(std::string_view name);
std::span<const TableDescriptor> AllTables();
// Every record type (nested value records first, then the tables in TableID order).
std::span<const TableRecordInfo* const> AllRecordInfos();

struct TableAssetSerialize {
    // Registers the Reader and Writer of every record type with the serializer; registering
    // again replaces the pairs, so calling it twice is harmless.
    static void Regist();
};
"""
    recs = model.ordered()
    tables = model.tables()
    c = ["// Generated by tools/tablegen/tablegen.py. Do not edit.", "",
         '#include "config/generated/table_registry.h"', "", "#include <algorithm>", "",
         '#include "config/generated/table_registry_parts.h"']
    for r in recs:
        c.append(f'#include "config/generated/records/{r.name}.h"')
    c += ["", "namespace {", "", "using namespace TableRegistryParts;", ""]
    c.append("// Built on first use, so that callers running before main see them complete.")
    c.append("std::span<const TableDescriptor> Tables() {")
    c.append("    static const TableDescriptor tables[] = {")
    for r in tables:
        x = r.cpp
        c.append(f'        {{TableID::{r.table_id[1]}, "{r.name}", &{x}::RecordInfo(), &Read_{x}, &WriteJson_{x}}},')
    c.append("    };")
    c.append("    return tables;")
    c.append("}")
    c.append("")
    c.append("std::span<const TableRecordInfo* const> Records() {")
    c.append("    static const TableRecordInfo* const records[] = {")
    for r in recs:
        c.append(f"        &{r.cpp}::RecordInfo(),")
    c.append("    };")
    c.append("    return records;")
    c.append("}")
    c.append("")
    c.append("}  // namespace")
    c.append("")
    c.append("const TableDescriptor* FindTable(TableID id) {")
    c.append("    std::span<const TableDescriptor> tables = Tables();")
    c.append("    auto it = std::lower_bound(tables.begin(), tables.end(), id,")
    c.append("                               [](const TableDescriptor& d, TableID v) { return d.id < v; });")
    c.append("    return it != tables.end() && it->id == id ? &*it : nullptr;")
    c.append("}")
    c.append("")
    c.append("const TableDescriptor* FindTable(std::string_view name) {")
    c.append("    for (const TableDescriptor& d : Tables())")
    c.append("        if (d.name == name) return &d;")
    c.append("    return nullptr;")
    c.append("}")
    c.append("")
    c.append("std::span<const TableDescriptor> AllTables() { return Tables(); }")
    c.append("")
    c.append("std::span<const TableRecordInfo* const> AllRecordInfos() { return Records(); }")
    c.append("")
    c.append("void TableAssetSerialize::Regist() {")
    for i in range(len(chunks)):
        c.append(f"    Regist{i}();")
    c.append("}")
    return h, "\n".join(c) + "\n"


def gen_all(model):
    out = ["// Generated by tools/tablegen/tablegen.py. Do not edit.", "// Every record class.", "#pragma once", ""]
    for r in model.ordered():
        out.append(f'#include "config/generated/records/{r.name}.h"')
    return "\n".join(out) + "\n"


def outputs(model):
    files = {}
    eh, ec = gen_enums(model)
    files["table_enums.h"] = eh
    files["table_enums.cpp"] = ec
    for r in model.ordered():
        files[f"records/{r.name}.h"] = gen_record_header(model, r)
    chunks = chunk_sources(model)
    for i, recs in enumerate(chunks):
        files[f"records_{i}.cpp"] = gen_chunk(model, i, recs)
    files["table_registry_parts.h"] = gen_parts(model, chunks)
    rh, rc = gen_registry(model, chunks)
    files["table_registry.h"] = rh
    files["table_registry.cpp"] = rc
    files["all_records.h"] = gen_all(model)
    return files


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.isfile(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return False
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return True


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--source-dir", required=True, help="the repository root")
    ap.add_argument("--out", required=True, help="the output folder (config/generated in the build tree)")
    ap.add_argument("--list", action="store_true", help="print the output files, one per line, and write nothing")
    args = ap.parse_args()
    try:
        model = Model(args.source_dir)
        files = outputs(model)
    except SchemaError as e:
        print(f"tablegen: {e}", file=sys.stderr)
        return 1
    if args.list:
        print(";".join(os.path.join(args.out, f) for f in sorted(files)))
        return 0
    for name, text in files.items():
        write_if_changed(os.path.join(args.out, name), text)
    remove_stale(args.out, files)
    return 0


def remove_stale(out, files):
    """Drops what an earlier run wrote for a schema that is gone."""
    keep = {os.path.normpath(os.path.join(out, f)) for f in files}
    candidates = []
    records = os.path.join(out, "records")
    if os.path.isdir(records):
        candidates += [os.path.join(records, f) for f in os.listdir(records) if f.endswith(".h")]
    if os.path.isdir(out):
        candidates += [os.path.join(out, f) for f in os.listdir(out) if re.match(r"records_\d+\.cpp$", f)]
    for path in candidates:
        if os.path.normpath(path) not in keep:
            os.remove(path)


if __name__ == "__main__":
    sys.exit(main())
