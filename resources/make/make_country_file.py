#!/usr/bin/env python3
"""Writes the program's country file Cfg/CTY_WT.DAT from the public CTY data.

Source: cty.csv of Debian's hamradio-files package (the country files of country-files.com by
Jim Reisert AD1C, MIT licence), which carries each entity's ADIF number.

Layout written (the one the program reads): four header lines, then for every entity a line
"# ADIF <n>", the entity line "name: CQ: ITU: continent: lat: lon: UTC offset: primary:" and
its prefix list, items separated by "," over indented lines and closed by ";". The licence
notice follows the header as "#" lines (before the first entity, which the reader skips).
Lines end in CR LF.

Usage: make_country_file.py [cty.csv] [output]
"""
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
SOURCE = Path(sys.argv[1]) if len(sys.argv) > 1 else Path("/usr/share/hamradio-files/cty.csv")
OUTPUT = Path(sys.argv[2]) if len(sys.argv) > 2 else HERE.parent / "program" / "Cfg" / "CTY_WT.DAT"

LICENCE = """\
Copyright (c) 1994- Jim Reisert AD1C

Permission is hereby granted, free of charge, to any person obtaining a copy
of this software and associated documentation files (the "Software"), to deal
in the Software without restriction, including without limitation the rights
to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
copies of the Software, and to permit persons to whom the Software is
furnished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in all
copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE
SOFTWARE."""

WIDTH = 80  # longest prefix-list line


def entity_line(name, cq, itu, cont, lat, lon, utc, primary):
    return (f"{name + ':':<26}{cq:>2}:{itu:>4}:{cont:>4}:{lat:>8}:{lon:>9}:{utc:>8}:  {primary}:")


def prefix_lines(items):
    lines, cur = [], "    "
    for i, item in enumerate(items):
        piece = item + (";" if i == len(items) - 1 else ",")
        if len(cur) > 4 and len(cur) + len(piece) > WIDTH:
            lines.append(cur)
            cur = "    "
        cur += piece
    lines.append(cur)
    return lines


def main():
    rows = [r for r in SOURCE.read_text(encoding="ascii").splitlines() if r.strip()]
    release = "unknown"
    out = []
    entities = 0
    for row in rows:
        fields = row.split(",", 9)
        if len(fields) != 10:
            raise SystemExit(f"unexpected line: {row!r}")
        primary, name, adif, cont, cq, itu, lat, lon, utc, plist = (f.strip() for f in fields)
        if not plist.endswith(";"):
            raise SystemExit(f"prefix list without ';': {row!r}")
        items = plist[:-1].split()
        for it in items:
            if it.startswith("=VER") and it[4:].isdigit():
                release = it[4:]
        for text in (name, *items):
            if any(c in text for c in ";:,"):
                raise SystemExit(f"separator inside a field: {text!r}")
        if not items:
            raise SystemExit(f"entity without prefixes: {row!r}")
        out.append(f"# ADIF {int(adif)}")
        out.append(entity_line(name, cq, itu, cont, lat, lon, utc, primary))
        out.extend(prefix_lines(items))
        entities += 1

    header = [
        "#",
        f"# TARVEK country file, CTY data release {release} of country-files.com (Jim Reisert AD1C)",
        "# made by resources/make/make_country_file.py from cty.csv of Debian's hamradio-files",
        "#",
    ]
    notice = ["# " + l if l else "#" for l in LICENCE.splitlines()] + ["#"]
    for l in notice:
        # The reader drops everything before the first "ADIF" of the first record.
        assert "ADIF" not in l and ";" not in l, l
    text = "\r\n".join(header + notice + out) + "\r\n"
    OUTPUT.parent.mkdir(parents=True, exist_ok=True)
    OUTPUT.write_bytes(text.encode("ascii"))
    print(f"{OUTPUT}: {entities} entities, release {release}")


if __name__ == "__main__":
    main()
