#!/usr/bin/env python3
"""Writes the shipped mode list and factory band plan into resources/program/Cfg/.

Bands_Modes.txt: the modes of the mode lists with their categories. Every name is an ADIF mode
of at most 10 characters (the work file's mode field). The band/mode grid rows pick fixed
positions, so position 0 holds a mode of category AM, 1 CW, 2 FM, 7 DATA, 8 SSB and 9 OTHER.

Bandplan_org.db: the factory band plan, 29-byte records (length-prefixed Windows-1252 texts
of 6, 10 and 10 bytes: band name, lower and upper edge in MHz), in the band lists' order:
the eleven HF bands of the HF grid, then the eleven bands of the VHF grid. Each band's edges
are the widest of the three ITU regions' allocations (the ADIF band table), so that a legal
frequency of any region finds its band: 80 m is 3.5-4.0 MHz, 40 m 7.0-7.3 MHz, 2 m 144-148 MHz.

Run from anywhere: python3 resources/make/make_band_mode_files.py
"""
from pathlib import Path

CFG = Path(__file__).resolve().parent.parent / "program" / "Cfg"

# (mode, category), position = index. Exactly 16: the mode table holds no more. Every name is an
# ADIF 3.1 MODE value of at most 10 characters, the work file's mode field.
MODES = [
    ("AM", "AM"),
    ("CW", "CW"),
    ("FM", "FM"),
    ("RTTY", "DATA"),
    ("PSK", "DATA"),
    ("MFSK", "DATA"),
    ("JT65", "DATA"),
    ("FT8", "DATA"),
    ("SSB", "SSB"),
    ("SSTV", "OTHER"),
    ("OLIVIA", "DATA"),
    ("HELL", "DATA"),
    ("MSK144", "DATA"),
    ("JT9", "DATA"),
    ("ATV", "OTHER"),
    ("FAX", "OTHER"),
]

# The category of the mode each grid row selects, by position.
REQUIRED_POSITIONS = {0: "AM", 1: "CW", 2: "FM", 7: "DATA", 8: "SSB", 9: "OTHER"}

# The MODE enumeration of ADIF 3.1.
ADIF_MODES = set("""AM ARDOP ATV CHIP CLO CONTESTI CW DIGITALVOICE DOMINO DYNAMIC FAX FM FSK441 FT8 HELL ISCAT
JT4 JT6M JT9 JT44 JT65 MFSK MSK144 MT63 OLIVIA OPERA PAC PAX PKT PSK PSK2K Q15 QRA64 ROS RTTY RTTYM
SSB SSTV T10 THOR THRB TOR V4 VOI WINMOR WSPR""".split())
CATEGORIES = {"CW", "SSB", "DATA", "FM", "AM", "OTHER"}

BANDS = [
    ("160m", "1.800", "2.000"),
    ("80m", "3.500", "4.000"),
    ("60m", "5.060", "5.450"),
    ("40m", "7.000", "7.300"),
    ("30m", "10.100", "10.150"),
    ("20m", "14.000", "14.350"),
    ("17m", "18.068", "18.168"),
    ("15m", "21.000", "21.450"),
    ("12m", "24.890", "24.990"),
    ("10m", "28.000", "29.700"),
    ("6m", "50.000", "54.000"),
    ("4m", "70.000", "71.000"),
    ("2m", "144.000", "148.000"),
    ("1.25m", "222.000", "225.000"),
    ("70cm", "420.000", "450.000"),
    ("33cm", "902.000", "928.000"),
    ("23cm", "1240.000", "1300.000"),
    ("13cm", "2300.000", "2450.000"),
    ("9cm", "3300.000", "3500.000"),
    ("6cm", "5650.000", "5925.000"),
    ("3cm", "10000.000", "10500.000"),
    ("1.25cm", "24000.000", "24250.000"),
]


def mode_file() -> bytes:
    assert len(MODES) <= 16
    for pos, category in REQUIRED_POSITIONS.items():
        assert MODES[pos][1] == category, (pos, MODES[pos])
    for mode, category in MODES:
        assert mode in ADIF_MODES and len(mode) <= 10, mode
        assert category in CATEGORIES, category
    lines = [
        "TARVEK mode list",
        "One line per mode below the column header: the mode name (an ADIF mode of at most 10",
        "characters), a comma and its category (CW, SSB, DATA, FM, AM or OTHER). At most 16 lines.",
        "The rows of the band/mode grids select position 0 (AM), 1 (CW), 2 (FM), 7 (a DATA mode),",
        "8 (SSB) and 9 (a mode of the OTHER category).",
        "[Modes]",
        "MODE,CATEGORY",
    ]
    lines += [f"{mode},{category}" for mode, category in MODES]
    return "".join(line + "\r\n" for line in lines).encode("cp1252")


def field(text: str, capacity: int) -> bytes:
    raw = text.encode("cp1252")
    assert len(raw) <= capacity, text
    return bytes([len(raw)]) + raw + b"\0" * (capacity - len(raw))


def band_plan() -> bytes:
    out = b""
    previous_upper = 0.0
    for band, lower, upper in BANDS:
        # Ascending and apart: the frequency look-up takes the first band that holds a frequency.
        assert previous_upper < float(lower) < float(upper), band
        previous_upper = float(upper)
        out += field(band, 6) + field(lower, 10) + field(upper, 10)
    assert len(out) == 29 * len(BANDS)
    return out


def main() -> None:
    CFG.mkdir(parents=True, exist_ok=True)
    (CFG / "Bands_Modes.txt").write_bytes(mode_file())
    (CFG / "Bandplan_org.db").write_bytes(band_plan())


if __name__ == "__main__":
    main()
