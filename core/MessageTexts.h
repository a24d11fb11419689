// The message texts shown by every window, filled from the language file of the chosen language.
#pragma once
#include <QString>

struct MessageTexts {
    // Plain messages.
    QString Msg_confirmer_MAJ;
    QString Msg_Analyse_KORU_LOG;
    QString Msg_confirm_sup;
    QString Msg_nbr_err;
    QString Msg_Err_corriger;
    QString MSG_sauvegarde;
    QString MSG_f_invalide;
    QString MSG_connexion_internet;
    QString Msg_etat_port_ferme;
    QString Msg_etat_port_ouvert;
    QString msg_tps_reel;
    QString msg_tps_differe;
    QString br_missing_msg;
    QString Message_MAJ_reussie;
    QString Msg_QTR;
    QString Msg_ecrasement;
    QString Msg_XDTfile;
    QString MSG_Balise_utilisee;
    QString MSG_convert_error;
    QString MSG_inputbox1;
    QString MSG_inputbox2;
    QString Msg_sans_indicatif;      // a line without callsign, refused
    QString MSG_lignes_sans_indicatif; // save report: %1 rows without callsign in no file
    QString MSG_lignes_sans_mois;      // per-month export: %1 rows whose date names no month
    // Texts of the error marks of column 20.
    QString er_ma_date;
    QString er_mon_koru;
    QString er_son_koru;
    QString er_mon_locator;
    QString er_son_locator;
    QString er_date;
    QString er_mode;
    QString er_24H;
    QString er_meme_KORU;

    // The texts shown when no language file provides them: "??", except the two station
    // callsign prompts, the message of a blocked export and the texts of the error marks,
    // which have short English texts that keep every mark apart.
    void setDefaults();
};
