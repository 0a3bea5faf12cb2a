#!/usr/bin/env python3
"""Writes the test packages of this folder with Python's own zipfile module,
a zip writer independent of the program's: run it here to make them again."""
import zipfile

ARENA = b"// made by make_packages.py\r\n{\r\n  map \"%s\"\r\n  longname \"%s\"\r\n  type \"wolfmp\"\r\n}\r\n"


def write(name, method, entries, comment=b""):
    with zipfile.ZipFile(name, "w", method) as z:
        for entry_name, data in entries:
            info = zipfile.ZipInfo(entry_name, date_time=(2024, 5, 1, 12, 0, 0))
            info.compress_type = method
            z.writestr(info, data)
        z.comment = comment


# Stored, "\" in names and upper case.
write("python_stored.pk3", zipfile.ZIP_STORED, [
    ("maps\\Radar2.BSP", b"\0" * 300),
    ("MAPS/mp_Tank.bsp", b"bsp"),
    ("levelshots\\radar2.jpg", b"jpg"),
    ("scripts\\radar2.arena", ARENA % (b"radar2", b"Radar 2")),
])
# Deflated, with a comment and an arena that names a map held elsewhere.
write("python_deflated.pk3", zipfile.ZIP_DEFLATED, [
    ("maps/dam.bsp", b"dam " * 500),
    ("maps/dam.script", b"game_manager { }"),
    ("scripts/Dam.ARENA", ARENA % (b"dam", b"Dam") + ARENA % (b"alpha", b"Alpha elsewhere")),
    ("scripts/extra/hidden.arena", ARENA % (b"hidden", b"one folder too deep")),
], comment=b"packed for the tests")
