#!/usr/bin/env python3
"""Checks a plug-in DLL as the modeller sees it: its one export, what it imports, and its dialog,
string and version resources, read back from the PE file. Vornick.dll is the importer, with
--export VornickExport.dll the exporter.

Usage: check_pe.py [--export] DLL"""
import re
import struct
import sys

import pefile

ENGLISH_US = 0x0409
RT_STRING, RT_DIALOG, RT_VERSION = 6, 5, 16
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "comdlg32.dll", "advapi32.dll",
               "msvcrt.dll"}
# A control's class is either the system's atom or its name; both name the same class.
CLASS_ATOMS = {0x80: "button", 0x81: "edit"}
BUTTON, EDIT = "button", "edit"

# Every modeller has these; the joint functions are looked up at run time instead, so that a
# modeller without them still loads the plug-in.
HOST_IMPORTS = {
    "msModel_Destroy", "msModel_AddMaterial", "msModel_GetMaterialAt", "msMaterial_SetName",
    "msMaterial_SetDiffuse", "msMaterial_SetDiffuseTexture", "msModel_AddMesh",
    "msModel_GetMeshAt", "msMesh_SetName", "msMesh_SetFlags", "msMesh_SetMaterialIndex",
    "msMesh_AddVertex", "msMesh_GetVertexAt", "msVertex_SetFlags", "msVertex_SetVertex",
    "msVertex_SetBoneIndex", "msVertex_SetTexCoords", "msMesh_AddVertexNormal",
    "msMesh_SetVertexNormalAt", "msMesh_AddTriangle", "msMesh_GetTriangleAt",
    "msTriangle_SetVertexIndices", "msTriangle_SetNormalIndices",
}

# The exporter only reads the host model: whatever it takes from the model library is a getter.
READING_FUNCTION = re.compile(r"^ms[A-Za-z]+_(Get|Find)[A-Za-z]*$")
# The readers of meshes, vertices, normals, triangles and materials, which every modeller has; the
# readers of joints and keys, extended vertices, frames and the comment are bound at run time.
EXPORT_HOST_IMPORTS = {
    "msModel_GetMeshCount", "msModel_GetMeshAt", "msMesh_GetName", "msMesh_GetMaterialIndex",
    "msModel_GetMaterialAt", "msMaterial_GetName", "msMesh_GetVertexCount", "msMesh_GetVertexAt",
    "msVertex_GetVertex", "msVertex_GetTexCoords", "msVertex_GetBoneIndex",
    "msMesh_GetVertexNormalCount", "msMesh_GetVertexNormalAt", "msMesh_GetTriangleCount",
    "msMesh_GetTriangleAt", "msTriangle_GetVertexIndices", "msTriangle_GetNormalIndices",
}

IMPORT_CONTROLS = [  # id, class atom, text, style, x, y, width, height
    (0xFFFF, BUTTON, "Filename", 0x50000007, 7, 7, 206, 34),
    (2004, EDIT, "", 0x50810080, 14, 19, 171, 14),
    (2005, BUTTON, ">>", 0x50010000, 191, 19, 15, 14),
    (2006, BUTTON, "Joints and animations", 0x50010003, 14, 47, 192, 10),
    (1, BUTTON, "&OK", 0x50010001, 52, 65, 50, 14),
    (2, BUTTON, "&Cancel", 0x50010000, 118, 65, 50, 14),
]
EXPORT_CONTROLS = [
    (0xFFFF, BUTTON, "Filename", 0x50000007, 7, 7, 206, 34),
    (2004, EDIT, "", 0x50810080, 14, 19, 171, 14),
    (2005, BUTTON, ">>", 0x50010000, 191, 19, 15, 14),
    (1, BUTTON, "&OK", 0x50010001, 52, 49, 50, 14),
    (2, BUTTON, "&Cancel", 0x50010000, 118, 49, 50, 14),
]


def version_strings(base, comments):
    return {
        "Comments": comments,
        "FileDescription": f"{base} DLL",
        "FileVersion": "1.0",
        "InternalName": f"{base} PlugIn",
        "OriginalFilename": f"{base}.DLL",
        "ProductName": f"{base} Dynamic Link Library",
        "ProductVersion": "1.0",
        "LegalTrademarks": "",
        "PrivateBuild": "",
        "SpecialBuild": "",
    }


PROFILES = {
    "import": {
        "module": "Vornick.dll", "dialog": 2000, "frame": (0, 0, 220, 87),
        "caption": "LithTech ABC Importer", "controls": IMPORT_CONTROLS,
        "version": version_strings("Vornick", "LithTech ABC Import for MilkShape"),
    },
    "export": {
        "module": "VornickExport.dll", "dialog": 2100, "frame": (0, 0, 220, 71),
        "caption": "LithTech ABC Exporter", "controls": EXPORT_CONTROLS,
        "version": version_strings("VornickExport", "LithTech ABC Export for MilkShape"),
    },
}
profile = PROFILES["import"]

failures = []


def expect(what, actual, wanted):
    if actual != wanted:
        failures.append(f"{what}: {actual!r}, expected {wanted!r}")


def check_exports(pe):
    directory = getattr(pe, "DIRECTORY_ENTRY_EXPORT", None)
    exports = directory.symbols if directory else []
    expect("module name", directory.name.decode() if directory else None, profile["module"])
    expect("exports", [(e.name.decode() if e.name else f"#{e.ordinal}") for e in exports],
           ["CreatePlugIn"])


def check_imports(pe):
    host = set()
    for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", []):
        dll = entry.dll.decode().lower()
        names = {i.name.decode() if i.name else f"#{i.ordinal}" for i in entry.imports}
        if dll == "msmodellib.dll":
            host |= names
        elif dll not in SYSTEM_DLLS:
            failures.append(f"imports from {entry.dll.decode()}, which is not a system DLL")
    wanted = HOST_IMPORTS
    if profile is PROFILES["export"]:
        wanted = EXPORT_HOST_IMPORTS
        writing = sorted(n for n in host if not READING_FUNCTION.match(n))
        if writing:
            failures.append(f"imports from msModelLib.dll functions that change the model: "
                            f"{writing}")
    if host - wanted:
        failures.append(f"imports from msModelLib.dll outside its list: {sorted(host - wanted)}")
    if wanted - host:
        failures.append(f"no longer imports from msModelLib.dll: {sorted(wanted - host)}")


def resource(pe, type_id, name_id):
    """The data and language of one resource, or None."""
    directory = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    for kind in directory.entries if directory else []:
        if kind.id != type_id:
            continue
        for name in kind.directory.entries:
            if name.id != name_id:
                continue
            langs = name.directory.entries
            if len(langs) != 1:
                failures.append(f"resource {type_id}/{name_id} in {len(langs)} languages")
            lang = langs[0]
            data = pe.get_data(lang.data.struct.OffsetToData, lang.data.struct.Size)
            return data, lang.id
    failures.append(f"no resource {type_id}/{name_id}")
    return None


class Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def take(self, fmt):
        values = struct.unpack_from("<" + fmt, self.data, self.pos)
        self.pos += struct.calcsize("<" + fmt)
        return values if len(values) > 1 else values[0]

    def text(self):
        end = self.pos
        while self.data[end:end + 2] != b"\0\0":
            end += 2
        value = self.data[self.pos:end].decode("utf-16-le")
        self.pos = end + 2
        return value

    def text_or_atom(self):
        if struct.unpack_from("<H", self.data, self.pos)[0] == 0xFFFF:
            return self.take("HH")[1]
        return self.text()

    def align(self):
        self.pos = (self.pos + 3) & ~3


def check_dialog(pe):
    found = resource(pe, RT_DIALOG, profile["dialog"])
    if found is None:
        return
    data, lang = found
    expect("dialog language", hex(lang), hex(ENGLISH_US))
    r = Reader(data)
    style, ex_style, count, x, y, cx, cy = r.take("IIHhhhh")
    if style >> 16 == 0xFFFF and style & 0xFFFF == 1:
        failures.append(f"dialog {profile['dialog']} is an extended template")
        return
    expect("dialog style", hex(style), hex(0x80C800C0))
    expect("dialog extended style", ex_style, 0)
    expect("dialog frame", (x, y, cx, cy), profile["frame"])
    expect("dialog menu", r.text_or_atom(), "")
    expect("dialog class", r.text_or_atom(), "")
    expect("dialog caption", r.text(), profile["caption"])
    expect("dialog font", (r.take("H"), r.text()), (8, "MS Sans Serif"))
    controls = []
    for _ in range(count):
        r.align()
        c_style, c_ex, c_x, c_y, c_cx, c_cy, c_id = r.take("IIhhhhH")
        atom = r.text_or_atom()
        atom = CLASS_ATOMS.get(atom, atom) if isinstance(atom, int) else atom.lower()
        text = r.text_or_atom()
        extra = r.take("H")
        r.pos += extra
        expect(f"control {c_id} extended style", c_ex, 0)
        controls.append((c_id, atom, text, c_style, c_x, c_y, c_cx, c_cy))
    expect("dialog controls", controls, profile["controls"])


def check_strings(pe):
    found = resource(pe, RT_STRING, (57344 >> 4) + 1)
    if found is None:
        return
    data, lang = found
    expect("string table language", hex(lang), hex(ENGLISH_US))
    r, strings = Reader(data), []
    for _ in range(16):
        length = r.take("H")
        strings.append(data[r.pos:r.pos + 2 * length].decode("utf-16-le"))
        r.pos += 2 * length
    expect("string 57344", strings[57344 & 15], profile["caption"])


def check_version(pe):
    found = resource(pe, RT_VERSION, 1)
    if found is None:
        return
    expect("version block language", hex(found[1]), hex(ENGLISH_US))
    fixed = pe.VS_FIXEDFILEINFO[0]
    expect("file version", (fixed.FileVersionMS, fixed.FileVersionLS), (0x00010000, 0x00000001))
    expect("product version", (fixed.ProductVersionMS, fixed.ProductVersionLS),
           (0x00010000, 0x00000001))
    expect("version flags mask", hex(fixed.FileFlagsMask), "0x3f")
    expect("version flags", fixed.FileFlags, 0)
    expect("version OS", hex(fixed.FileOS), "0x4")
    expect("version file type", fixed.FileType, 2)
    expect("version file subtype", fixed.FileSubtype, 0)
    tables, translations = [], []
    for info in pe.FileInfo[0]:
        if info.Key == b"StringFileInfo":
            tables += info.StringTable
        elif info.Key == b"VarFileInfo":
            for var in info.Var:
                value = var.entry.get(b"Translation", var.entry.get("Translation"))
                translations.append(value.decode() if isinstance(value, bytes) else value)
    expect("version string tables", [t.LangID for t in tables], [b"040704b0"])
    expect("version translation", translations, ["0x0407 0x04b0"])
    for table in tables:
        entries = {k.decode(): v.decode() for k, v in table.entries.items()}
        for key, value in profile["version"].items():
            expect(f"version string {key}", entries.get(key), value)


def main():
    global profile
    args = sys.argv[1:]
    if args[:1] == ["--export"]:
        profile = PROFILES["export"]
        args = args[1:]
    if len(args) != 1:
        print(__doc__)
        return 2
    pe = pefile.PE(args[0])
    check_exports(pe)
    check_imports(pe)
    check_dialog(pe)
    check_strings(pe)
    check_version(pe)
    for line in failures:
        print(line)
    if failures:
        return 1
    print(f"{args[0]}: export, imports and resources as the modeller expects")
    return 0


if __name__ == "__main__":
    sys.exit(main())
