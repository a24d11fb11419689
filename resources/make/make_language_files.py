#!/usr/bin/env python3
"""Writes, from language_table.tsv, the five shipped language files and the program's own copy of
the table.

language_table.tsv is the one list of the language keys. From it this script writes:

- resources/program/Lng/: F_F.ini (French), F_EN.ini (English), F_SP.ini (Spanish), F_CZ.ini
  (Czech) and F_CT.ini (Portuguese): INI text in UTF-8 without byte-order mark, CR LF line ends,
  one [Section] line per section and one key=value line per text, sections and keys in the order
  in which the program reads them. A text with leading or trailing blanks is written in double
  quotes, which the reader drops again.
- core/LanguageTableData.cpp: the key table the program reads the files with, each key with its
  default, the message text it fills and its text in every language, built in.
- core/MessageTexts.h: the message texts, one field per key marked as a message, named after it.

Before writing, the table is checked: every key once (names match without regard to case), a
text in every language, the same %1, %2 ... in every language of a key, and messages named as
C++ names. The error-mark texts of [ER_MSG] must be non-empty and distinct, hold no "-", and none
may contain another, nor " - DUPE", " - banned" or "(Chaser)", nor lie inside one of those: the
log finds a mark by a plain search in its marks column and counts errors by its hyphens. Every
written language file is then read back with the program's reading rules and compared with the
table. Any fault stops the script with a list of what is wrong, and nothing is written.

Run from anywhere: python3 resources/make/make_language_files.py
With --check it writes nothing and fails when a written file differs from what it would write.
"""
import re
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
TABLE = HERE / "language_table.tsv"
LNG = ROOT / "resources" / "program" / "Lng"
KEY_TABLE_CPP = ROOT / "core" / "LanguageTableData.cpp"
MESSAGES_H = ROOT / "core" / "MessageTexts.h"

# (file name, table column), in the order of the language numbers 1 to 5.
LANGUAGES = [
    ("F_F.ini", "French"),
    ("F_EN.ini", "English"),
    ("F_SP.ini", "Spanish"),
    ("F_CZ.ini", "Czech"),
    ("F_CT.ini", "Portuguese"),
]
COLUMNS = ["section", "key", "message", "default"] + [column for _, column in LANGUAGES]

MARK_SECTION = "ER_MSG"
FIXED_MARKS = [" - DUPE", " - banned", "(Chaser)"]
MAX_VALUE = 2047  # the reader takes no more characters of a value
QUOTES = "\"'"
PLACEHOLDER = re.compile(r"%\d+")
CPP_NAME = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
GENERATED = "Generated from resources/make/language_table.tsv by make_language_files.py: edit the table, not this file."


class Row:
    def __init__(self, section, key, message, default, texts):
        self.section = section
        self.key = key
        self.message = message      # fills the message text named after the key
        self.default = default      # None: the language's own text
        self.texts = texts          # {language column: text}


def read_table(path=TABLE):
    """The table's rows, in table order."""
    lines = [line.rstrip("\r") for line in path.read_text(encoding="utf-8").split("\n")]
    lines = [line for line in lines if line and not line.startswith("#")]
    header = lines[0].split("\t")
    if header != COLUMNS:
        raise SystemExit(f"{path.name}: header must be {COLUMNS}, is {header}")
    rows = []
    for number, line in enumerate(lines[1:], start=2):
        cells = line.split("\t")
        if len(cells) != len(COLUMNS):
            raise SystemExit(f"{path.name}: row {number} ({cells[:2]}) has {len(cells)} "
                             f"columns, not {len(COLUMNS)}")
        section, key, message, default = cells[:4]
        if message not in ("", "yes"):
            raise SystemExit(f"{path.name}: row {number} ({cells[:2]}): message is 'yes' or empty, "
                             f"not {message!r}")
        rows.append(Row(section, key, message == "yes", default or None,
                        dict(zip(COLUMNS[4:], cells[4:]))))
    return rows


def mark_faults(marks):
    """Faults of one set of mark texts: {key: text} -> list of messages."""
    faults = []
    for key, text in marks.items():
        if not text.strip():
            faults.append(f"{key} is empty")
            continue
        if "-" in text:
            faults.append(f"{key} {text!r} holds a '-'")
        if text != text.strip():
            faults.append(f"{key} {text!r} has blanks around it")
        for fixed in FIXED_MARKS:
            if fixed.lower() in text.lower() or text.lower() in fixed.lower():
                faults.append(f"{key} {text!r} and the fixed mark {fixed!r} overlap")
        for other_key, other in marks.items():
            if other_key != key and text.lower() in other.lower():
                faults.append(f"{key} {text!r} lies inside {other_key} {other!r}")
    return faults


def text_faults(where, text):
    faults = []
    if not text.strip():
        faults.append(f"{where} has no text")
    if len(text) > MAX_VALUE:
        faults.append(f"{where} is longer than {MAX_VALUE} characters")
    if any(c in text for c in "\r\n\t"):
        faults.append(f"{where} holds a line break or tab")
    if len(text) >= 2 and text[0] in QUOTES and text[-1] in QUOTES:
        faults.append(f"{where} is enclosed in quotes, which the reader would drop")
    return faults


def table_faults(rows):
    faults = []
    seen = {}
    for row in rows:
        name = (row.section.lower(), row.key.lower())
        if name in seen:
            faults.append(f"[{row.section}] {row.key} is in the table twice")
        seen[name] = row
        if not CPP_NAME.fullmatch(row.section) or not row.key or "=" in row.key or row.key != row.key.strip():
            faults.append(f"[{row.section}] {row.key!r} is not a section and key name the files can hold")
        if row.message and not CPP_NAME.fullmatch(row.key):
            faults.append(f"[{row.section}] {row.key}: a message key names its message text, so it "
                          "must be a C++ name")
        if row.section == MARK_SECTION and not row.message:
            faults.append(f"[{row.section}] {row.key}: every mark text is a message")
        for language, text in row.texts.items():
            faults += text_faults(f"[{row.section}] {row.key} ({language})", text)
        if row.default is not None:
            faults += text_faults(f"[{row.section}] {row.key} (default)", row.default)
        # A blank that joins a text to what the program puts before or after it is easily
        # lost in an editor; every language must then have it.
        for side, has in (("leading", lambda t: t[:1] == " "), ("trailing", lambda t: t[-1:] == " ")):
            if len({has(text) for text in row.texts.values()}) > 1:
                faults.append(f"[{row.section}] {row.key}: the {side} blank is not in every language")
        # What the program puts into a text must have its place in every language.
        holes = {language: sorted(set(PLACEHOLDER.findall(text))) for language, text in row.texts.items()}
        if len({tuple(h) for h in holes.values()}) > 1:
            faults.append(f"[{row.section}] {row.key}: the languages hold different places to fill: {holes}")
    marks = [row for row in rows if row.section == MARK_SECTION]
    for _, language in LANGUAGES:
        faults += [f"[{MARK_SECTION}] ({language}): {f}"
                   for f in mark_faults({row.key: row.texts[language] for row in marks})]
    faults += [f"[{MARK_SECTION}] (default): {f}"
               for f in mark_faults({row.key: row.default or "" for row in marks})]
    return faults


def ini_value(text):
    """The text as it stands after '=': quoted when its blanks must survive the trim."""
    return f'"{text}"' if text != text.strip() else text


def render_ini(rows, language):
    sections = {}  # section -> [(key, text)], in order of first appearance
    for row in rows:
        sections.setdefault(row.section, []).append((row.key, row.texts[language]))
    lines = [f"; TARVEK language file, {language}. Generated from language_table.tsv by "
             "make_language_files.py: edit the table, not this file."]
    for section, entries in sections.items():
        lines += ["", f"[{section}]"]
        lines += [f"{key}={ini_value(text)}" for key, text in entries]
    return "".join(line + "\r\n" for line in lines).encode("utf-8")


def read_ini(data):
    """A language file read by the program's rules: {section.lower(): {key.lower(): text}}.

    Names match without regard to case; the value is what follows the first '=', trimmed,
    with one pair of enclosing quotes dropped; the first section of a name is the one found.
    """
    sections, current, seen = {}, None, set()
    for line in data.decode("utf-8").split("\r\n"):
        stripped = line.strip()
        if stripped.startswith("[") and stripped.endswith("]"):
            name = stripped[1:-1].strip().lower()
            current = None if name in seen else sections.setdefault(name, {})
            seen.add(name)
        elif current is not None and "=" in line:
            key, value = line.split("=", 1)
            value = value.strip()
            if len(value) >= 2 and value[0] in QUOTES and value[-1] == value[0]:
                value = value[1:-1]
            current.setdefault(key.strip().lower(), value[:MAX_VALUE])
    return sections


def file_faults(data, rows, language, file_name):
    faults = []
    if data.startswith(b"\xef\xbb\xbf"):
        faults.append(f"{file_name} starts with a byte-order mark")
    if data.replace(b"\r\n", b"").count(b"\n") or data.replace(b"\r\n", b"").count(b"\r"):
        faults.append(f"{file_name} has a line end other than CR LF")
    read = read_ini(data)
    for row in rows:
        value = read.get(row.section.lower(), {}).get(row.key.lower())
        if value != row.texts[language]:
            faults.append(f"{file_name} [{row.section}] {row.key} reads {value!r}, "
                          f"not {row.texts[language]!r}")
    marks = {row.key: read.get(MARK_SECTION.lower(), {}).get(row.key.lower(), "")
             for row in rows if row.section == MARK_SECTION}
    faults += [f"{file_name} [{MARK_SECTION}]: {f}" for f in mark_faults(marks)]
    return faults


def cpp_string(text):
    """A QString literal of the text (UTF-8 source)."""
    escaped = text.replace("\\", "\\\\").replace('"', '\\"')
    return f'u"{escaped}"_s'


def render_key_table(rows):
    lines = [f"// {GENERATED}",
             "#include \"core/LanguageTable.h\"",
             "",
             "using namespace Qt::StringLiterals;",
             "",
             "const std::vector<LanguageKey>& LanguageKeyTable()",
             "{",
             "    using M = MessageTexts;",
             "    static const std::vector<LanguageKey> table = {"]
    for row in rows:
        default = cpp_string(row.default) if row.default is not None else "std::nullopt"
        message = f"&M::{row.key}" if row.message else "nullptr"
        lines.append(f"        {{{cpp_string(row.section)}, {cpp_string(row.key)}, {default}, {message},")
        texts = [cpp_string(row.texts[column]) for _, column in LANGUAGES]
        lines.append("         {" + (",\n          ".join(texts)) + "}},")
    lines += ["    };",
              "    return table;",
              "}"]
    return "".join(line + "\n" for line in lines).encode("utf-8")


def render_message_texts(rows):
    lines = [f"// {GENERATED}",
             "//",
             "// The message texts: what the windows and the logic say to the operator, in the chosen",
             "// language. One text per message key of the language table, named after its key and",
             "// shown here with its English text; the language loader fills them. The texts of",
             f"// [{MARK_SECTION}] are those of the error marks of the log's remarks column.",
             "#pragma once",
             "#include <QString>",
             "",
             "struct MessageTexts {"]
    section = None
    for row in rows:
        if not row.message:
            continue
        if row.section != section:
            if section is not None:
                lines.append("")
            lines.append(f"    // [{row.section}]")
            section = row.section
        english = row.texts["English"].replace("\\", "\\\\")
        lines.append(f"    QString {row.key}; // \"{english}\"")
    lines += ["",
              "    // The texts of language lng (1 French ... 5 Portuguese, 6 other) when no language file",
              "    // provides them: each key's own default where it has one, else the language's built-in",
              "    // text.",
              "    void setDefaults(int lng = 1);",
              "};"]
    return "".join(line + "\n" for line in lines).encode("utf-8")


def main(argv):
    check_only = "--check" in argv[1:]
    rows = read_table()
    faults = table_faults(rows)
    files = {}
    if not faults:
        for file_name, language in LANGUAGES:
            files[LNG / file_name] = render_ini(rows, language)
            faults += file_faults(files[LNG / file_name], rows, language, file_name)
        files[KEY_TABLE_CPP] = render_key_table(rows)
        files[MESSAGES_H] = render_message_texts(rows)
    if check_only and not faults:
        for path, data in files.items():
            if not path.is_file() or path.read_bytes() != data:
                faults.append(f"{path} is not what the table gives: run make_language_files.py")
    if faults:
        sys.exit("Language files not written:\n  " + "\n  ".join(faults))
    if not check_only:
        for path, data in files.items():
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)


if __name__ == "__main__":
    main(sys.argv)
