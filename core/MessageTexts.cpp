#include "core/MessageTexts.h"

void MessageTexts::setDefaults()
{
    const QString q = QStringLiteral("??");
    for (QString* s : {&Msg_confirmer_MAJ, &Msg_Analyse_KORU_LOG, &Msg_confirm_sup, &Msg_nbr_err, &Msg_Err_corriger,
                       &MSG_sauvegarde, &MSG_f_invalide, &MSG_connexion_internet, &Msg_etat_port_ferme,
                       &Msg_etat_port_ouvert, &msg_tps_reel, &msg_tps_differe, &br_missing_msg, &Message_MAJ_reussie,
                       &Msg_QTR, &Msg_ecrasement, &Msg_XDTfile, &MSG_Balise_utilisee, &MSG_convert_error, &er_ma_date,
                       &er_mon_koru, &er_son_koru, &er_mon_locator, &er_son_locator, &er_date, &er_mode, &er_24H,
                       &er_meme_KORU})
        *s = q;
    MSG_inputbox1 = QStringLiteral("Station Callsign");
    MSG_inputbox2 = QStringLiteral("You may modify the station callsign");
}
