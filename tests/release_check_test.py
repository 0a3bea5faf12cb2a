#!/usr/bin/env python3
"""The release archive that scripts/package makes passes release_check.py, and
copies of it damaged one way each fail it, each for its own reason.

    release_check_test.py TESTS_BIN_DIR

BUILD_ROOT as for scripts/package. A test program from TESTS_BIN_DIR stands in
for an executable built without the release settings."""
import glob
import os
import sys
import tempfile
import unittest
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import release_check  # noqa: E402

TESTS_BIN_DIR = None


def rewrite(source, target, change):
    """Copies the archive source to target, passing each entry's (name, mode,
    data) through change, which returns a list of entries."""
    with zipfile.ZipFile(source) as z, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as out:
        for info in z.infolist():
            for name, mode, data in change(info.filename, info.external_attr >> 16, z.read(info)):
                entry = zipfile.ZipInfo(name, info.date_time)
                entry.create_system = 3
                entry.external_attr = mode << 16
                out.writestr(entry, data)


class ReleaseArchive(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.archive = release_check.package(cls.scratch.name)
        cls.version = release_check.read_version()
        cls.name, cls.files = release_check.readme_contents()
        probes = sorted(glob.glob(os.path.join(TESTS_BIN_DIR, "*.exe")), key=os.path.getsize)
        if not probes:
            raise RuntimeError(f"no test program in {TESTS_BIN_DIR} to stand in for an unstripped one")
        with open(probes[0], "rb") as f:
            cls.unstripped = f.read()

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def test_the_package_checks_out(self):
        self.assertEqual(self.files, ["zindle.exe", "drowsel.exe", "USER-GUIDE.txt"])
        self.assertEqual(release_check.check(self.archive), [])

    def test_damaged_copies_fail(self):
        old = self.version
        new = "9.8.7" if old != "9.8.7" else "9.8.6"

        def other_version(name, mode, data):
            return [(name.replace(f"zindle-{old}/", f"zindle-{new}/"), mode, data)]

        cases = [
            ("private files", lambda n, m, d: [(n, 0o100600, d)],
             old, ["USER-GUIDE.txt: mode 100600, not readable by everyone"]),
            ("no user guide", lambda n, m, d: [] if n.endswith("USER-GUIDE.txt") else [(n, m, d)],
             old, [f"missing zindle-{old}/USER-GUIDE.txt"]),
            ("an extra file", lambda n, m, d: [(n, m, d)] + ([(n + ".bak", m, d)] if n.endswith(".txt") else []),
             old, ["USER-GUIDE.txt.bak is not named in the README"]),
            ("a program built without release settings",
             lambda n, m, d: [(n, m, self.unstripped if n.endswith("drowsel.exe") else d)],
             old, ["drowsel.exe: debug section .debug_info", "drowsel.exe: no version resource",
                   "drowsel.exe: no manifest"]),
            ("a version other than the programs'", other_version,
             new, [f"zindle.exe: file version {release_check.four_numbers(old)}, VERSION says {new}",
                   f"drowsel.exe: FileVersion is '{old}', VERSION says {new}"]),
        ]
        for what, change, version, expected in cases:
            with self.subTest(what):
                folder = tempfile.mkdtemp(dir=self.scratch.name)
                target = os.path.join(folder, self.name.replace("<version>", version))
                rewrite(self.archive, target, change)
                problems = release_check.archive_problems(target, version, self.name, self.files)
                for line in expected:
                    self.assertTrue(any(line in p for p in problems), f"{line!r} not in {problems}")


if __name__ == "__main__":
    TESTS_BIN_DIR = sys.argv.pop(1) if len(sys.argv) > 1 else os.getcwd()
    unittest.main(verbosity=2)
