#!/usr/bin/env python3
"""Writes the five shipped language files into resources/program/Lng/ from language_table.tsv.

F_F.ini (French), F_EN.ini (English), F_SP.ini (Spanish), F_CZ.ini (Czech) and F_CT.ini
(Portuguese): INI text in UTF-8 without byte-order mark, CR LF line ends, one [Section] line
per section and one key=value line per text, sections and keys in the order in which the
program reads them. A text with leading or trailing blanks is written in double quotes,
which the reader drops again.

Before writing, the table is checked: it must hold exactly the keys the program reads, in
their order, with a text in every language. The nine error-mark texts of [ER_MSG] must be
non-empty and distinct, hold no "-", and none may contain another, nor " - DUPE",
" - banned" or "(Chaser)", nor lie inside one of those: the log finds a mark by a plain
search in its marks column and counts errors by its hyphens. Every written file is then read
back with the program's reading rules and compared with the table. Any fault stops the
script with a list of what is wrong, and nothing is written.

Run from anywhere: python3 resources/make/make_language_files.py
With --check it writes nothing and fails when a file in Lng/ differs from what it would write.
"""
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
TABLE = HERE / "language_table.tsv"
LNG = HERE.parent / "program" / "Lng"

# (file name, table column), in the order of the language numbers 1 to 5.
LANGUAGES = [
    ("F_F.ini", "French"),
    ("F_EN.ini", "English"),
    ("F_SP.ini", "Spanish"),
    ("F_CZ.ini", "Czech"),
    ("F_CT.ini", "Portuguese"),
]

# Every key the program reads, section by section, in its reading order. A section that
# comes back (Groupbox2, Groupbox3, Form_Setup_Grille) is one section of the file.
KEYS = [
    ("Form2", ["Caption"]),
    ("Menu", ["Langues1.caption", "FR1.caption", "EN1.caption", "SPanish1.caption",
              "Cseck1.caption", "Portugese1.caption", "OTHER1.caption", "REF_KORU.caption",
              "MisejourREFKORU1.caption", "Msg_confirmer_MAJ", "Station.Caption",
              "Plandebandes1.Caption", "R1.Caption"]),
    ("Panel1", ["SpeedButton_Charger_ADIF.hint", "SpeedButton_Charger_CSV.hint",
                "SpeedButton_Save_CSV.hint", "SpeedButton_lune.hint", "SpeedButton_montre.hint",
                "SpeedButton_zoom.hint", "SpeedButton_stats.hint", "SpeedButton_mail.hint",
                "SpeedButton_help.hint", "Label_Ma_REF_KORU.caption", "Edit_ref_KORU.Hint",
                "Label_Mon_WFF.caption", "Edit_FFF.Hint"]),
    ("Panel4", ["Label_Saisie.caption", "Edit_Saisie.hint", "Label_TIME.caption",
                "Label_DATE.caption", "Label_MODE.caption", "Label_BANDE.caption"]),
    ("Panel5", ["Label_FICHIER.caption", "BitBtn_nouveau_nom.caption"]),
    ("Form_Grille", ["SpeedButton_tri.hint", "SpeedButton_tri_call.hint",
                     "SpeedButton_supprimer.hint", "Button_analyse_KORU.caption",
                     "Button_analyse_KORU.hint", "BitBtn_goto_err.hint", "Grille_LOG.hint"]),
    ("Grille_LOG", [f"Cells_{i}" for i in range(21)]
     + ["Grille_LOG.Hint", "Msg_Analyse_KORU_LOG", "Msg_confirm_sup", "Msg_nbr_err",
        "Msg_Err_corriger", "MSG_sauvegarde", "MSG_f_invalide"]),
    ("Form_spots", ["MSG_connexion_internet", "Label_MAJ.caption", "Label_nbr_spots.caption",
                    "SpeedButton_refresh.Hint", "StringGrid_Spots.Hint", "BitBtn_annonce.Hint",
                    "Label1.Caption"]),
    ("Groupbox2", ["Label_stn.caption", "Label_Stn_sur_air.caption", "Label_MON_LOC.caption",
                   "Label_Poids.caption", "Edit_op.Hint", "Edit_Stn.Hint"]),
    ("PaGroupbox2nel2", ["Edit_PWR.Hint"]),
    ("Groupbox2", ["Edit_monloc.Hint"]),
    ("Groupbox3", ["Groupbox3.caption", "Label_champ_ADIF_KORU.caption",
                   "Label_Champ_ADIF_FFF.caption", "Label_champ_adif_rig.caption",
                   "Label_champ_adif_S2S.caption"]),
    ("Groupbox_keyer", ["Msg_etat_port_ferme", "Msg_etat_port_ouvert"]),
    ("Groupbox3", ["ComboBox_TAG_MON_KORU.hint", "ComboBox_FFF.hint", "ComboBox_rig.hint",
                   "ComboBox_CHAMP_ADIF_S2S.hint", "SpeedButton_ajout_champ_WFF.hint",
                   "SpeedButton_Ambulance_WFF.hint", "SpeedButton_ajout_champ_rig.hint",
                   "SpeedButton_ambulance_rig.hint", "SpeedButton_ajout_champ_S2S.hint",
                   "SpeedButton_ambulance_S2S.hint"]),
    ("GroupBox_Comment", ["Caption", "CheckBox_NOM", "CheckBox_LOC", "CheckBox_S2S"]),
    ("Form4", ["Caption", "Label_titre.Caption", "SpeedButton_inc_font.Hint",
               "SpeedButton_RAZ_fonte.Hint", "Label1_saisie.Caption", "Label1_Mode.Caption",
               "Label1_band.Caption"]),
    ("Form_stats", ["Caption", "SpeedButton_print"]),
    ("Grille_infos", ["Cells_0_0", "Cells_2_0", "Cells_3_0", "Cells_4_0", "Cells_5_0",
                      "Cells_6_0", "Cells_7_0", "Cells_8_0", "Form_Infos.Caption"]),
    ("Form_band", ["StringGrid_bands.hint", "SpeedButton_inserer_bande.hint",
                   "SpeedButton_effacer_bande.hint", "SpeedButton_ambulance.hint"]),
    ("Form_Setup_Grille", ["Form_Setup_Grille.Caption", "GroupBox_grille.Caption"]),
    ("Form_merci", ["Label1.Caption"]),
    ("Form_Setup_Grille", ["setupgrille1.Caption"]),
    ("MSG", ["msg_tps_reel", "msg_tps_differe", "br_missing_msg", "Message_MAJ_reussie",
             "Msg_QTR", "Msg_ecrasement", "Msg_XDTfile", "MSG_Balise_utilisee",
             "MSG_convert_error", "MSG_inputbox1", "MSG_inputbox2", "Msg_sans_indicatif",
             "MSG_lignes_sans_indicatif", "MSG_lignes_sans_mois"]),
    ("ER_MSG", ["er_ma_date", "er_mon_koru", "er_son_koru", "er_mon_locator",
                "er_son_locator", "er_date", "er_mode", "er_24H", "er_meme_KORU"]),
]

MARK_SECTION = "ER_MSG"
FIXED_MARKS = [" - DUPE", " - banned", "(Chaser)"]
MAX_VALUE = 2047  # the reader takes no more characters of a value
QUOTES = "\"'"


def expected_keys():
    return [(section, key) for section, keys in KEYS for key in keys]


def read_table(path=TABLE):
    """Rows of the table as (section, key, {language: text}), in table order."""
    lines = [line for line in path.read_text(encoding="utf-8").split("\n")
             if line and not line.startswith("#")]
    header = lines[0].split("\t")
    wanted = ["section", "key"] + [column for _, column in LANGUAGES]
    if header != wanted:
        raise SystemExit(f"{path.name}: header must be {wanted}, is {header}")
    rows = []
    for number, line in enumerate(lines[1:], start=2):
        cells = line.rstrip("\r").split("\t")
        if len(cells) != len(wanted):
            raise SystemExit(f"{path.name}: row {number} ({cells[:2]}) has {len(cells)} "
                             f"columns, not {len(wanted)}")
        rows.append((cells[0], cells[1], dict(zip(wanted[2:], cells[2:]))))
    return rows


def mark_faults(marks):
    """Faults of one language's mark texts: {key: text} -> list of messages."""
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


def table_faults(rows):
    faults = []
    got = [(section, key) for section, key, _ in rows]
    want = expected_keys()
    if got != want:
        missing = [k for k in want if k not in got]
        extra = [k for k in got if k not in want]
        faults.append(f"the table's keys differ from the program's: missing {missing}, "
                      f"unknown {extra}" if missing or extra
                      else "the table's keys are not in the program's reading order")
    for section, key, texts in rows:
        for language, text in texts.items():
            where = f"[{section}] {key} ({language})"
            if not text.strip():
                faults.append(f"{where} has no text")
            if len(text) > MAX_VALUE:
                faults.append(f"{where} is longer than {MAX_VALUE} characters")
            if any(c in text for c in "\r\n\t"):
                faults.append(f"{where} holds a line break or tab")
            if len(text) >= 2 and text[0] in QUOTES and text[-1] in QUOTES:
                faults.append(f"{where} is enclosed in quotes, which the reader would drop")
        # A blank that joins a text to what the program puts before or after it is easily
        # lost in an editor; every language must then have it.
        for side, has in (("leading", lambda t: t[:1] == " "), ("trailing", lambda t: t[-1:] == " ")):
            if len({has(text) for text in texts.values()}) > 1:
                faults.append(f"[{section}] {key}: the {side} blank is not in every language")
    for _, language in LANGUAGES:
        marks = {key: texts[language] for section, key, texts in rows if section == MARK_SECTION}
        faults += [f"[{MARK_SECTION}] ({language}): {f}" for f in mark_faults(marks)]
    return faults


def ini_value(text):
    """The text as it stands after '=': quoted when its blanks must survive the trim."""
    return f'"{text}"' if text != text.strip() else text


def render(rows, language):
    sections = {}  # section -> [(key, text)], in order of first appearance
    for section, key, texts in rows:
        sections.setdefault(section, []).append((key, texts[language]))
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
    for section, key, texts in rows:
        value = read.get(section.lower(), {}).get(key.lower())
        if value != texts[language]:
            faults.append(f"{file_name} [{section}] {key} reads {value!r}, "
                          f"not {texts[language]!r}")
    marks = {key: read.get(MARK_SECTION.lower(), {}).get(key.lower(), "")
             for key in dict(KEYS)[MARK_SECTION]}
    faults += [f"{file_name} [{MARK_SECTION}]: {f}" for f in mark_faults(marks)]
    return faults


def main(argv):
    check_only = "--check" in argv[1:]
    rows = read_table()
    faults = table_faults(rows)
    files = {}
    if not faults:
        for file_name, language in LANGUAGES:
            files[file_name] = render(rows, language)
            faults += file_faults(files[file_name], rows, language, file_name)
    if check_only and not faults:
        for file_name, data in files.items():
            path = LNG / file_name
            if not path.is_file() or path.read_bytes() != data:
                faults.append(f"{path} is not what the table gives: run make_language_files.py")
    if faults:
        sys.exit("Language files not written:\n  " + "\n  ".join(faults))
    if not check_only:
        LNG.mkdir(parents=True, exist_ok=True)
        for file_name, data in files.items():
            (LNG / file_name).write_bytes(data)


if __name__ == "__main__":
    main(sys.argv)
