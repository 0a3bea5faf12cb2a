#!/usr/bin/env python3
"""Checks a release archive: it holds the files the README names, in the folder
zindle-<version>/, each readable by everyone; and each .exe has no debug
sections, a version resource whose version is the one in VERSION, and a
manifest asking for common controls 6 and per-monitor DPI awareness.

    release_check.py ARCHIVE          checks ARCHIVE
    release_check.py --package        makes the archive with scripts/package
                                      (BUILD_ROOT as for it) into a scratch
                                      folder and checks that

Prints each problem and exits 1 when there is any."""
import os
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RT_VERSION, RT_MANIFEST = 16, 24


def read_version(root=ROOT):
    with open(os.path.join(root, "VERSION"), encoding="ascii") as f:
        return f.read().strip()


def readme_contents(root=ROOT):
    """The archive's name, with "<version>" in it, and the file names the
    README gives for it."""
    with open(os.path.join(root, "README.md"), encoding="utf-8") as f:
        text = f.read()
    found = re.search(r"`dist/(zindle-<version>-win64\.zip)`\s*\(([^)]*)\)", text)
    if not found:
        return None, []
    return found.group(1), re.findall(r"`([^`]+)`", found.group(2))


# --- Portable executable files: sections and resources ---------------------

class PeFile:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("not an executable (no MZ header)")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("not a PE executable")
        (sections, _, symbols_at, symbols, optional_size, _) = struct.unpack_from("<HIIIHH", data, pe + 6)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        directories = optional + (112 if magic == 0x20B else 96)
        self.resource_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
        strings = symbols_at + symbols * 18  # the COFF string table holds long section names
        self.sections = []
        for i in range(sections):
            at = optional + optional_size + 40 * i
            raw_name = data[at:at + 8].rstrip(b"\0").decode("latin-1")
            _, rva, raw_size, raw_at = struct.unpack_from("<IIII", data, at + 8)
            name = raw_name
            if raw_name.startswith("/") and symbols_at:
                start = strings + int(raw_name[1:])
                name = data[start:data.index(b"\0", start)].decode("latin-1")
            self.sections.append((name, rva, raw_size, raw_at))

    def offset(self, rva):
        for _, start, size, raw_at in self.sections:
            if start <= rva < start + size:
                return raw_at + rva - start
        raise ValueError(f"address {rva:#x} lies in no section")

    def resources(self, kind):
        """The data of every resource of the numeric type kind."""
        if not self.resource_rva:
            return []
        base = self.offset(self.resource_rva)

        def entries(at):
            named, numbered = struct.unpack_from("<HH", self.data, base + at + 12)
            for i in range(named + numbered):
                yield struct.unpack_from("<II", self.data, base + at + 16 + 8 * i)

        def leaves(at, depth):
            for _, target in entries(at):
                if target & 0x80000000:
                    if depth < 3:  # below the type come only name and language
                        yield from leaves(target & 0x7FFFFFFF, depth + 1)
                else:
                    rva, size = struct.unpack_from("<II", self.data, base + target)
                    yield self.data[self.offset(rva):self.offset(rva) + size]

        for name, target in entries(0):
            if name == kind and target & 0x80000000:
                return list(leaves(target & 0x7FFFFFFF, 1))
        return []


def version_blocks(blob, at=0, end=None):
    """Walks a version resource: yields (key, value bytes, is_text, children)."""
    end = len(blob) if end is None else end
    while at + 6 <= end:
        length, value_length, is_text = struct.unpack_from("<HHH", blob, at)
        if length == 0:
            break
        key_end = at + 6
        while key_end < end and blob[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = blob[at + 6:key_end].decode("utf-16-le")
        value_at = (key_end + 2 + 3) & ~3
        value = blob[value_at:value_at + value_length * (2 if is_text else 1)]
        children_at = (value_at + len(value) + 3) & ~3
        yield key, value, is_text, (children_at, at + length)
        at = (at + length + 3) & ~3


def version_info(blob):
    """The fixed file version as "a.b.c.d" and the string table as a dict."""
    key, fixed, _, (start, end) = next(version_blocks(blob))
    signature, _, ms, ls = struct.unpack_from("<IIII", fixed)
    if key != "VS_VERSION_INFO" or signature != 0xFEEF04BD:
        raise ValueError("damaged version resource")
    numbers = f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"
    strings = {}
    for key, _, _, (s, e) in version_blocks(blob, start, end):
        if key == "StringFileInfo":
            for _, _, _, (ts, te) in version_blocks(blob, s, e):
                for name, value, _, _ in version_blocks(blob, ts, te):
                    strings[name] = value.decode("utf-16-le").rstrip("\0")
    return numbers, strings


# --- The checks -------------------------------------------------------------

def four_numbers(version):
    parts = version.split(".")
    return ".".join(parts + ["0"] * (4 - len(parts)))


def exe_problems(name, data, version):
    try:
        return pe_problems(name, PeFile(data), version)
    except (ValueError, struct.error, IndexError, StopIteration) as e:
        return [f"{name}: damaged executable ({e or type(e).__name__})"]


def pe_problems(name, pe, version):
    problems = [f"{name}: debug section {s[0]}" for s in pe.sections if s[0].startswith((".debug", ".zdebug"))]

    versions = pe.resources(RT_VERSION)
    if not versions:
        problems.append(f"{name}: no version resource")
    else:
        numbers, strings = version_info(versions[0])
        if numbers != four_numbers(version):
            problems.append(f"{name}: file version {numbers}, VERSION says {version}")
        for field in ("FileVersion", "ProductVersion"):
            if strings.get(field) != version:
                problems.append(f"{name}: {field} is {strings.get(field)!r}, VERSION says {version}")
        for field in ("ProductName", "FileDescription", "LegalCopyright"):
            if not strings.get(field):
                problems.append(f"{name}: no {field} in the version resource")

    manifests = pe.resources(RT_MANIFEST)
    if not manifests:
        problems.append(f"{name}: no manifest")
    else:
        try:
            elements = list(ElementTree.fromstring(manifests[0]).iter())
        except ElementTree.ParseError as e:
            return problems + [f"{name}: the manifest is not XML ({e})"]
        if not any(e.get("name") == "Microsoft.Windows.Common-Controls" and e.get("version") == "6.0.0.0"
                   for e in elements):
            problems.append(f"{name}: the manifest does not ask for common controls 6")
        if not any(e.tag.endswith("}dpiAwareness") and "PerMonitor" in (e.text or "") for e in elements):
            problems.append(f"{name}: the manifest does not declare per-monitor DPI awareness")
    return problems


def archive_problems(archive, version, readme_name, readme_files):
    folder = f"zindle-{version}"
    name = readme_name.replace("<version>", version)
    if os.path.basename(archive) != name:
        return [f"{archive}: not named {name}"]
    if not zipfile.is_zipfile(archive):
        return [f"{archive}: not a zip archive"]
    with zipfile.ZipFile(archive) as z:
        infos = z.infolist()
        names = {i.filename for i in infos}
        wanted = {f"{folder}/{n}" for n in readme_files}
        problems = [f"missing {n}" for n in sorted(wanted - names)]
        problems += [f"{n} is not named in the README" for n in sorted(names - wanted)]
        for info in infos:
            mode = info.external_attr >> 16
            if info.create_system != 3 or mode & 0o444 != 0o444:
                problems.append(f"{info.filename}: mode {mode:o}, not readable by everyone")
            if info.filename.lower().endswith(".exe"):
                problems += exe_problems(info.filename, z.read(info), version)
    return problems


def check(archive, root=ROOT):
    name, files = readme_contents(root)
    if not files:
        return ["README.md names no release archive as `dist/zindle-<version>-win64.zip` (`FILE`, ...)"]
    return archive_problems(archive, read_version(root), name, files)


def package(out_dir):
    """Runs scripts/package into out_dir; returns the archive's path."""
    done = subprocess.run([os.path.join(ROOT, "scripts", "package"), out_dir],
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if done.returncode != 0:
        sys.exit(f"scripts/package failed:\n{done.stdout}")
    return os.path.join(out_dir, f"zindle-{read_version()}-win64.zip")


def main(args):
    if args == ["--package"]:
        with tempfile.TemporaryDirectory() as out:
            return report(package(out))
    if len(args) == 1 and not args[0].startswith("-"):
        return report(args[0])
    print(__doc__, file=sys.stderr)
    return 2


def report(archive):
    problems = check(archive)
    for p in problems:
        print(f"FAIL {p}")
    if not problems:
        print(f"release archive {os.path.basename(archive)} checks out")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
