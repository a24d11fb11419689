#!/usr/bin/env python3
"""Makes the spoken pieces of the spot announcement in resources/program/Sounds_E/ (English
voice) and resources/program/Sounds_F/ (French voice).

An announcement is built by joining pieces byte for byte: the mode, a pause, the callsign
spelled character by character (each character followed by the pause), and the band. So every
piece is written in one and the same MP3 form that stays playable when files are simply
appended to each other:

  * mono, 22050 Hz (espeak-ng's own rate, so no resampling of the voice), MPEG-2 layer III,
    constant bitrate 40 kbit/s: every frame has the same size, so a player that estimates the
    length of the joined file from its size and first frame gets it right;
  * no LAME/Xing info frame (lame -t): that frame holds the frame count of one piece, and a
    player reading it at the start of a joined file would take the whole announcement for
    that one piece (wrong length, cut short) or play the info frame as a click;
  * no ID3 tag (none is asked for, and the check below rejects any): a tag in the middle of
    the joined stream is junk to the decoder, which then resynchronises with a stutter;
  * no ReplayGain analysis (it only feeds the info frame).

Letters are spoken as the ITU phonetic alphabet (Alfa, Bravo, ...), in both languages, as
operators spell callsigns on the air. A synthetic voice speaking plain letter names makes the
rhyming letters (B C D E G P T V Z, and M N, F S) hard to tell apart on a small speaker; a
misheard letter is a wrong callsign. The phonetic words cost about a second more per call.
Digits are spoken as plain numbers.

One band piece "On_<name up to its first m>.mp3" is made for every band of the shipped band
plan (resources/program/Cfg/Bandplan_org.db), so 20m gives On_20.mp3 and 70cm On_70c.mp3. Two
bands that would share a piece stop the script.

Needs the Debian packages espeak-ng, sox, libsox-fmt-mp3 and lame (mpg123 optional, for a
second decoder in the check). They make the committed output; the program does not need them.

  python3 resources/make/make_sound_pieces.py           # (re)make both folders
  python3 resources/make/make_sound_pieces.py --check   # make, then check the output
  python3 resources/make/make_sound_pieces.py --check-only
"""
from __future__ import annotations

import argparse
import re
import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field
from pathlib import Path

PROGRAM = Path(__file__).resolve().parent.parent / "program"
BAND_PLAN = PROGRAM / "Cfg" / "Bandplan_org.db"

RATE = 22050
KBITS = 40
SAMPLES_PER_FRAME = 576  # MPEG-2 layer III
PAUSE_SECONDS = 0.08
SPEED_WORDS = 165  # espeak-ng words per minute for phrases
SPEED_SPELL = 160  # and for the spelled characters

LAME_ARGS = ["lame", "--quiet", "-m", "m", "--resample", "22.05", "--cbr", "-b", str(KBITS),
             "-t", "--noreplaygain"]

ITU = ["Alfa", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel", "India",
       "Juliett", "Kilo", "Lima", "Mike", "November", "Oscar", "Papa", "Quebec", "Romeo",
       "Sierra", "Tango", "Uniform", "Victor", "Whiskey", "X-ray", "Yankee", "Zulu"]

# The same words written so that the French voice says them as the ITU words are said.
ITU_FR = ["Alfa", "Bravo", "Tcharli", "Delta", "Écho", "Foxtrotte", "Golf", "Hotel", "India",
          "Djouliette", "Kilo", "Lima", "Mike", "Novèmbeur", "Oscar", "Papa", "Québec",
          "Roméo", "Sierra", "Tango", "Iouniforme", "Victor", "Whiskey", "X-ray", "Yankee",
          "Zoulou"]


@dataclass
class Voice:
    folder: str
    espeak: str
    phrases: dict[str, str]  # file stem -> text
    letters: list[str]
    digits: list[str]
    on_band: str  # "{number} {unit}" phrase
    units: dict[str, tuple[str, str]]  # band unit -> (singular, plural)
    decimal: str
    extra: dict[str, str] = field(default_factory=dict)

    def band_text(self, number: str, unit: str) -> str:
        singular, plural = self.units[unit]
        word = singular if float(number) < 2 else plural
        return self.on_band.format(number=number.replace(".", self.decimal), unit=word)


VOICES = [
    Voice(
        folder="Sounds_E",
        espeak="en-gb",
        phrases={
            "New_CW": "New spot, CW",
            "New_SSB": "New spot, SSB",
            "New_FM": "New spot, FM",
            "RTTY": "New spot, digital",  # the piece of both RTTY and DATA spots
            "portable": "portable",
            "stroke": "stroke",
        },
        letters=ITU,
        digits=["zero", "one", "two", "three", "four", "five", "six", "seven", "eight",
                "nine"],
        on_band="on {number} {unit}",
        units={"m": ("metres", "metres"), "cm": ("centimetres", "centimetres")},
        decimal=".",
    ),
    Voice(
        folder="Sounds_F",
        espeak="fr-fr",
        phrases={
            "New_CW": "Nouveau spot, CW",
            "New_SSB": "Nouveau spot, SSB",
            "New_FM": "Nouveau spot, FM",
            "RTTY": "Nouveau spot, numérique",
            "portable": "portable",
            "stroke": "barre",
        },
        letters=ITU_FR,
        digits=["zéro", "un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit",
                "neuf"],
        on_band="sur {number} {unit}",
        units={"m": ("mètre", "mètres"), "cm": ("centimètre", "centimètres")},
        decimal=",",
    ),
]

BAND_NAME = re.compile(r"^(\d+(?:\.\d+)?)(m|cm)$")


def fail(message: str) -> None:
    sys.exit(f"make_sound_pieces: {message}")


def band_names(plan: Path = BAND_PLAN) -> list[str]:
    """The band names of a band-plan file (29-byte records, the name first), empty ones left out."""
    data = plan.read_bytes()
    if len(data) % 29:
        fail(f"{plan} is not a whole number of 29-byte records")
    names = []
    for i in range(0, len(data), 29):
        length = min(data[i], 6)
        name = data[i + 1:i + 1 + length].decode("cp1252")
        if name.strip():
            names.append(name)
    return names


def band_piece(name: str) -> str:
    """The file name the announcement uses for a band: the name up to its first "m"."""
    return "On_" + name.split("m", 1)[0] + ".mp3"


def band_pieces(names: list[str]) -> dict[str, str]:
    pieces: dict[str, str] = {}
    seen: dict[str, str] = {}
    for name in names:
        piece = band_piece(name)
        other = seen.get(piece.lower())
        if other is not None and other != name:
            fail(f"bands {other} and {name} would share the piece {piece}")
        seen[piece.lower()] = name
        pieces[name] = piece
    return pieces


def run(*args: str) -> str:
    try:
        return subprocess.run(args, check=True, capture_output=True, text=True).stdout
    except FileNotFoundError:
        fail(f"{args[0]} is not installed")
    except subprocess.CalledProcessError as error:
        fail(f"{' '.join(args)} failed: {error.stderr.strip()}")
    return ""


def encode(wav: Path, mp3: Path) -> None:
    run(*LAME_ARGS, str(wav), str(mp3))


def speak(voice: Voice, text: str, speed: int, mp3: Path, tmp: Path) -> None:
    raw, clean = tmp / "raw.wav", tmp / "clean.wav"
    run("espeak-ng", "-v", voice.espeak, "-s", str(speed), "-w", str(raw), text)
    # Trim the silence at both ends, level every piece alike, and soften the cut edges.
    run("sox", "-D", str(raw), "-r", str(RATE), "-c", "1", "-b", "16", str(clean),
        "silence", "1", "0.005", "0.1%", "reverse", "silence", "1", "0.005", "0.1%",
        "fade", "q", "0.01", "reverse", "fade", "q", "0.005", "norm", "-1")
    encode(clean, mp3)


def pause(mp3: Path, tmp: Path) -> None:
    wav = tmp / "pause.wav"
    run("sox", "-D", "-n", "-r", str(RATE), "-c", "1", "-b", "16", str(wav), "trim", "0",
        str(PAUSE_SECONDS))
    encode(wav, mp3)


def texts(voice: Voice, bands: dict[str, str]) -> dict[str, tuple[str, int]]:
    """Every piece of a voice but the pause: file name -> (text, speed)."""
    out = {stem + ".mp3": (text, SPEED_WORDS) for stem, text in voice.phrases.items()}
    for i, word in enumerate(voice.letters):
        out[chr(ord("A") + i) + ".mp3"] = (word, SPEED_SPELL)
    for i, word in enumerate(voice.digits):
        out[f"{i}.mp3"] = (word, SPEED_SPELL)
    for name, piece in bands.items():
        match = BAND_NAME.match(name)
        if not match or match.group(2) not in voice.units:
            fail(f"no spoken form for the band {name!r}: add its unit to the voices")
        out[piece] = (voice.band_text(match.group(1), match.group(2)), SPEED_WORDS)
    return out


def make(bands: dict[str, str]) -> None:
    with tempfile.TemporaryDirectory() as tmp_name:
        tmp = Path(tmp_name)
        for voice in VOICES:
            folder = PROGRAM / voice.folder
            folder.mkdir(parents=True, exist_ok=True)
            for old in folder.glob("*.mp3"):  # pieces of renamed bands must not linger
                old.unlink()
            pause(folder / "Nil.mp3", tmp)
            for file_name, (text, speed) in texts(voice, bands).items():
                speak(voice, text, speed, folder / file_name, tmp)
            print(f"{folder}: {len(list(folder.glob('*.mp3')))} pieces")


# --- check ------------------------------------------------------------------------------

MPEG2_L3_KBITS = [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160]


def frame_count(mp3: Path) -> int:
    """Walks the frames of a file; fails unless it is nothing but 22050 Hz mono MPEG-2
    layer III frames of the one bitrate, without a tag or an info frame."""
    data = mp3.read_bytes()
    if data[:3] == b"ID3" or data[-128:-125] == b"TAG":
        fail(f"{mp3} carries an ID3 tag")
    # An info frame is a first frame whose audio data starts with one of these marks, right
    # after the side information (9, 17 or 32 bytes) or at byte 36. The "LAME" text that lame
    # puts into the unused bits of quiet frames is ancillary data, and no info frame.
    if any(data[at:at + 4] in (b"Xing", b"Info", b"VBRI") for at in (13, 21, 36)):
        fail(f"{mp3} carries an encoder info frame")
    pos = frames = 0
    while pos < len(data):
        if pos + 4 > len(data):
            fail(f"{mp3}: trailing bytes after frame {frames}")
        h = data[pos:pos + 4]
        version, layer = (h[1] >> 3) & 3, (h[1] >> 1) & 3
        kbits = MPEG2_L3_KBITS[h[2] >> 4] if h[2] >> 4 < 15 else 0
        rate_index, padding, channels = (h[2] >> 2) & 3, (h[2] >> 1) & 1, h[3] >> 6
        if h[0] != 0xFF or (h[1] & 0xE0) != 0xE0:
            fail(f"{mp3}: no frame sync at byte {pos}")
        if version != 2 or layer != 1 or rate_index != 0 or channels != 3:
            fail(f"{mp3}: frame {frames} is not 22050 Hz mono MPEG-2 layer III")
        if kbits != KBITS:
            fail(f"{mp3}: frame {frames} has {kbits} kbit/s, not {KBITS}")
        pos += 72 * kbits * 1000 // RATE + padding
        frames += 1
    if pos != len(data):
        fail(f"{mp3}: the last frame is cut short")
    return frames


def within_frames(samples: int, frames: int, what: str) -> None:
    """A decoder may drop or add a frame at the start or end of a stream, no more."""
    if abs(samples - frames * SAMPLES_PER_FRAME) > 2 * SAMPLES_PER_FRAME:
        fail(f"{what}: {samples} samples for {frames} frames of {SAMPLES_PER_FRAME}")


def decoded_samples(mp3: Path, tmp: Path, decoder: str) -> int:
    wav = tmp / "decoded.wav"
    if decoder == "sox":
        run("sox", "-D", str(mp3), str(wav))
    else:
        run("mpg123", "-q", "-w", str(wav), str(mp3))
    return int(run("soxi", "-s", str(wav)))


def announcement(mode: str, call: str, band: str) -> list[str]:
    """The pieces of one announcement, in the program's order."""
    modes = {"CW": "New_CW", "SSB": "New_SSB", "FM": "New_FM", "RTTY": "RTTY", "DATA": "RTTY"}
    pieces = [modes[mode] + ".mp3"] if mode in modes else []
    pieces.append("Nil.mp3")
    for i, c in enumerate(call):
        if c == "/" and call[i + 1:i + 2].upper() == "P":
            pieces += ["portable.mp3", "Nil.mp3"]
            break
        pieces += ["stroke.mp3" if c == "/" else c.upper() + ".mp3", "Nil.mp3"]
    if band:
        pieces.append(band_piece(band))
    return pieces


EXAMPLES = [("CW", "F/Q1ABC/P", "20m"), ("DATA", "EA8/DL9XYZ", "1.25cm"), ("SSB", "K0W", "70cm")]


def check(bands: dict[str, str]) -> None:
    decoders = ["sox"] + (["mpg123"] if shutil.which("mpg123") else [])
    with tempfile.TemporaryDirectory() as tmp_name:
        tmp = Path(tmp_name)
        for voice in VOICES:
            folder = PROGRAM / voice.folder
            expected = {"Nil.mp3"} | set(texts(voice, bands))
            present = {p.name for p in folder.glob("*.mp3")}
            if present != expected:
                fail(f"{folder}: missing {sorted(expected - present)}, "
                     f"unexpected {sorted(present - expected)}")
            frames: dict[str, int] = {}
            for name in sorted(expected):
                path = folder / name
                frames[name] = frame_count(path)
                if run("soxi", "-r", str(path)).strip() != str(RATE) or \
                        run("soxi", "-c", str(path)).strip() != "1":
                    fail(f"{path}: soxi does not read it as {RATE} Hz mono")
                for decoder in decoders:
                    within_frames(decoded_samples(path, tmp, decoder), frames[name],
                                  f"{decoder} decodes {path}")
            for mode, call, band in EXAMPLES:
                pieces = announcement(mode, call, band)
                joined = tmp / "Annonce.mp3"
                with joined.open("wb") as out:
                    for name in pieces:
                        out.write((folder / name).read_bytes())
                total_frames = frame_count(joined)
                if total_frames != sum(frames[n] for n in pieces):
                    fail(f"{folder}: joined {call} does not walk as whole frames")
                what = f"{folder}: the joined {call}"
                # The length a player shows before playing, estimated from size and bitrate.
                estimate = float(run("soxi", "-D", str(joined)))
                within_frames(round(estimate * RATE), total_frames, f"soxi's length of {what}")
                report = [f"pieces {total_frames * SAMPLES_PER_FRAME / RATE:.3f} s",
                          f"soxi {estimate:.3f} s"]
                for decoder in decoders:
                    got = decoded_samples(joined, tmp, decoder)
                    within_frames(got, total_frames, f"{decoder} decoding {what}")
                    report.append(f"{decoder} {got / RATE:.3f} s")
                print(f"{voice.folder} {mode} {call} {band}: {len(pieces)} pieces, "
                      + ", ".join(report))
            print(f"{voice.folder}: {len(expected)} pieces checked with {', '.join(decoders)}")


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true", help="check the output after making it")
    parser.add_argument("--check-only", action="store_true", help="check without making")
    args = parser.parse_args()
    bands = band_pieces(band_names())
    if not args.check_only:
        make(bands)
        for name, piece in bands.items():
            print(f"  {name:>7} -> {piece}")
    if args.check or args.check_only:
        check(bands)


if __name__ == "__main__":
    main()
