#include "core/MessageTexts.h"

void MessageTexts::setDefaults()
{
    const QString q = QStringLiteral("??");
    for (QString* s : {&Msg_confirmer_MAJ, &Msg_Analyse_KORU_LOG, &Msg_confirm_sup, &Msg_nbr_err,
                       &MSG_sauvegarde, &MSG_f_invalide, &MSG_connexion_internet, &Msg_etat_port_ferme,
                       &Msg_etat_port_ouvert, &msg_tps_reel, &msg_tps_differe, &br_missing_msg, &Message_MAJ_reussie,
                       &Msg_QTR, &Msg_ecrasement, &Msg_XDTfile, &MSG_Balise_utilisee, &MSG_convert_error})
        *s = q;
    MSG_inputbox1 = QStringLiteral("Station Callsign");
    MSG_inputbox2 = QStringLiteral("You may modify the station callsign");
    Msg_sans_indicatif = QStringLiteral("No callsign in the line: nothing is logged.");
    MSG_lignes_sans_indicatif = QStringLiteral("%1 row(s) without a callsign left out of the ADIF and KORU CSV files");
    MSG_lignes_sans_mois = QStringLiteral("%1 row(s) whose date names no month left out of the monthly files");
    Msg_Err_corriger = QStringLiteral(
        "The CSV and WWFF files were not written: the selected QSO carries an error mark (own or other "
        "summit, own or other locator, summit validity or mode). Correct it and save again; the ADIF files "
        "are written.");

    // A mark is found by a plain search for its text and counted by its hyphens, so each text
    // holds no "-" and none holds another one, " - DUPE", " - banned" or "(Chaser)".
    er_ma_date = QStringLiteral("Bad date");
    er_mon_koru = QStringLiteral("Own summit?");
    er_son_koru = QStringLiteral("Other summit?");
    er_mon_locator = QStringLiteral("Own locator?");
    er_son_locator = QStringLiteral("Other locator?");
    er_date = QStringLiteral("Outside summit validity");
    er_mode = QStringLiteral("Unknown mode");
    er_24H = QStringLiteral("Same summit same day");
    er_meme_KORU = QStringLiteral("Same reference both ends");
}
