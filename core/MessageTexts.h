// Generated from resources/make/language_table.tsv by make_language_files.py: edit the table, not this file.
//
// The message texts: what the windows and the logic say to the operator, in the chosen
// language. One text per message key of the language table, named after its key and
// shown here with its English text; the language loader fills them. The texts of
// [ER_MSG] are those of the error marks of the log's remarks column.
#pragma once
#include <QString>

struct MessageTexts {
    // [Menu]
    QString Msg_confirmer_MAJ; // "Download the KORU summit list now?"

    // [Grille_LOG]
    QString Msg_Analyse_KORU_LOG; // "Working on the log, please wait..."
    QString Msg_confirm_sup; // "Delete the QSO with "
    QString Msg_nbr_err; // "Errors:"
    QString Msg_Err_corriger; // "The log has errors: correct the selected row. The ADIF files are saved, the CSV files are not."
    QString MSG_sauvegarde; // "Log saved:"
    QString MSG_f_invalide; // "Invalid frequency: give it in MHz, within a band (e.g. 14.062)"

    // [Form_spots]
    QString MSG_connexion_internet; // "No Internet connection"

    // [Groupbox_keyer]
    QString Msg_etat_port_ferme; // "Port closed"
    QString Msg_etat_port_ouvert; // "Port open"

    // [MSG]
    QString msg_tps_reel; // "Real time"
    QString msg_tps_differe; // "Deferred time"
    QString br_missing_msg; // "An ADIF tag is written between < and >, for example <NOTES>"
    QString Message_MAJ_reussie; // "Summit list updated"
    QString Msg_QTR; // "Deferred time: set the QSO date and time yourself (Up and Down arrows: one minute)"
    QString Msg_ecrasement; // "The log already holds QSOs. Yes: replace them with the file. No: add the file after them."
    QString Msg_XDTfile; // "A new names file has arrived. Use it in place of the current one?"
    QString MSG_Balise_utilisee; // "This ADIF tag is already used for another field"
    QString MSG_convert_error; // " is not a valid frequency"
    QString MSG_inputbox1; // "Station callsign"
    QString MSG_inputbox2; // "You may modify the station callsign"

    // [ER_MSG]
    QString er_ma_date; // "Bad QSO date"
    QString er_mon_koru; // "My REF invalid"
    QString er_son_koru; // "His REF unknown"
    QString er_mon_locator; // "My locator invalid"
    QString er_son_locator; // "His locator invalid"
    QString er_date; // "His REF not valid on date"
    QString er_mode; // "Unknown mode"
    QString er_24H; // "Same summit same day"
    QString er_meme_KORU; // "His REF is my REF"

    // [Messages]
    QString Msg_close_qso; // "1 QSO of this session will not be on disk."
    QString Msg_close_qsos; // "%1 QSOs of this session will not be on disk."
    QString Msg_close_qso_settings; // "1 QSO of this session and the settings will not be on disk."
    QString Msg_close_qsos_settings; // "%1 QSOs of this session and the settings will not be on disk."
    QString Msg_close_settings; // "The settings will not be on disk."
    QString Msg_close_anyway; // "Close the program anyway?"
    QString Msg_summits_never_updated; // "Your Ref KORU list has never been updated"
    QString Msg_update_now; // "Do you want to update it now ?"
    QString Msg_language_not_text; // "%1 is not a text file of the program (it holds control characters: UTF-16 text or other data). The program's built-in texts are used."
    QString Msg_language_no_text; // "%1 holds no text of the program (no line key=text under a [section] of the program). The program's built-in texts are used."
    QString Msg_sans_indicatif; // "No callsign in the line: nothing is logged."
    QString MSG_lignes_sans_indicatif; // "%1 row(s) without a callsign left out of the ADIF and KORU CSV files"
    QString MSG_lignes_sans_mois; // "%1 row(s) whose date names no month left out of the monthly files"

    // The texts of language lng (1 French ... 5 Portuguese, 6 other) when no language file
    // provides them: each key's own default where it has one, else the language's built-in
    // text.
    void setDefaults(int lng = 1);
};
