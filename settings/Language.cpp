#include "settings/Language.h"
#include "core/log/LogRow.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include <QHash>

namespace {

using M = MessageTexts;

// One row of the key table as written below: a message text takes its built-in text from
// MessageTexts::setDefaults, any other key from def.
struct Row {
    const char* section;
    const char* key;
    const char* def = "??";
    QString M::*message = nullptr;
};

std::vector<Row> Rows()
{
    std::vector<Row> rows;
    auto add = [&rows](const char* section, std::initializer_list<const char*> keys) {
        for (const char* k : keys)
            rows.push_back({section, k});
    };
    auto msg = [&rows](const char* section, const char* key, QString M::*field) {
        rows.push_back({section, key, nullptr, field});
    };
    add("Form2", {"Caption"});
    add("Menu", {"Langues1.caption", "FR1.caption", "EN1.caption", "SPanish1.caption", "Cseck1.caption",
                 "Portugese1.caption", "OTHER1.caption", "REF_KORU.caption", "MisejourREFKORU1.caption"});
    msg("Menu", "Msg_confirmer_MAJ", &M::Msg_confirmer_MAJ);
    add("Menu", {"Station.Caption", "Plandebandes1.Caption", "R1.Caption"});
    add("Panel1", {"SpeedButton_Charger_ADIF.hint", "SpeedButton_Charger_CSV.hint", "SpeedButton_Save_CSV.hint",
                   "SpeedButton_lune.hint", "SpeedButton_montre.hint", "SpeedButton_zoom.hint",
                   "SpeedButton_stats.hint", "SpeedButton_mail.hint", "SpeedButton_help.hint",
                   "Label_Ma_REF_KORU.caption", "Edit_ref_KORU.Hint", "Label_Mon_WFF.caption", "Edit_FFF.Hint"});
    add("Panel4", {"Label_Saisie.caption", "Edit_Saisie.hint", "Label_TIME.caption", "Label_DATE.caption",
                   "Label_MODE.caption", "Label_BANDE.caption"});
    add("Panel5", {"Label_FICHIER.caption", "BitBtn_nouveau_nom.caption"});
    add("Form_Grille", {"SpeedButton_tri.hint", "SpeedButton_tri_call.hint", "SpeedButton_supprimer.hint",
                        "Button_analyse_KORU.caption", "Button_analyse_KORU.hint", "BitBtn_goto_err.hint",
                        "Grille_LOG.hint"});
    static const std::vector<QByteArray> cells = [] {
        std::vector<QByteArray> keys;
        for (int c = 0; c < kLogColumns; ++c)
            keys.push_back(LogHeaderKey(c).toLatin1());
        return keys;
    }();
    for (int c = 0; c < kLogColumns; ++c)
        rows.push_back({"Grille_LOG", cells[std::size_t(c)].constData(), c == 5 ? "FREQ" : c == 20 ? "Er??" : "??"});
    add("Grille_LOG", {"Grille_LOG.Hint"});
    msg("Grille_LOG", "Msg_Analyse_KORU_LOG", &M::Msg_Analyse_KORU_LOG);
    msg("Grille_LOG", "Msg_confirm_sup", &M::Msg_confirm_sup);
    msg("Grille_LOG", "Msg_nbr_err", &M::Msg_nbr_err);
    msg("Grille_LOG", "Msg_Err_corriger", &M::Msg_Err_corriger);
    msg("Grille_LOG", "MSG_sauvegarde", &M::MSG_sauvegarde);
    msg("Grille_LOG", "MSG_f_invalide", &M::MSG_f_invalide);
    msg("Form_spots", "MSG_connexion_internet", &M::MSG_connexion_internet);
    add("Form_spots", {"Label_MAJ.caption", "Label_nbr_spots.caption", "SpeedButton_refresh.Hint",
                       "StringGrid_Spots.Hint", "BitBtn_annonce.Hint", "Label1.Caption"});
    add("Groupbox2", {"Label_stn.caption", "Label_Stn_sur_air.caption", "Label_MON_LOC.caption", "Label_Poids.caption",
                      "Edit_op.Hint", "Edit_Stn.Hint"});
    add("PaGroupbox2nel2", {"Edit_PWR.Hint"});
    add("Groupbox2", {"Edit_monloc.Hint"});
    add("Groupbox3", {"Groupbox3.caption", "Label_champ_ADIF_KORU.caption", "Label_Champ_ADIF_FFF.caption",
                      "Label_champ_adif_rig.caption", "Label_champ_adif_S2S.caption"});
    msg("Groupbox_keyer", "Msg_etat_port_ferme", &M::Msg_etat_port_ferme);
    msg("Groupbox_keyer", "Msg_etat_port_ouvert", &M::Msg_etat_port_ouvert);
    add("Groupbox3", {"ComboBox_TAG_MON_KORU.hint", "ComboBox_FFF.hint", "ComboBox_rig.hint",
                      "ComboBox_CHAMP_ADIF_S2S.hint", "SpeedButton_ajout_champ_WFF.hint",
                      "SpeedButton_Ambulance_WFF.hint", "SpeedButton_ajout_champ_rig.hint",
                      "SpeedButton_ambulance_rig.hint", "SpeedButton_ajout_champ_S2S.hint",
                      "SpeedButton_ambulance_S2S.hint"});
    add("GroupBox_Comment", {"Caption", "CheckBox_NOM", "CheckBox_LOC", "CheckBox_S2S"});
    add("Form4", {"Caption", "Label_titre.Caption", "SpeedButton_inc_font.Hint", "SpeedButton_RAZ_fonte.Hint",
                  "Label1_saisie.Caption", "Label1_Mode.Caption", "Label1_band.Caption"});
    add("Form_stats", {"Caption", "SpeedButton_print"});
    const std::pair<const char*, const char*> examples[] = {
        {"Cells_0_0", "   Saisie"}, {"Cells_2_0", "   Call"}, {"Cells_3_0", "   RSTS"},
        {"Cells_4_0", "   RSTR"},   {"Cells_5_0", " Son KORU"}, {"Cells_6_0", " Mode"},
        {"Cells_7_0", " Gridsquare"}, {"Cells_8_0", " WFF"}, {"Form_Infos.Caption", "Saisie rapide, exemples"}};
    for (const auto& [key, def] : examples)
        rows.push_back({"Grille_infos", key, def});
    add("Form_band", {"StringGrid_bands.hint", "SpeedButton_inserer_bande.hint", "SpeedButton_effacer_bande.hint",
                      "SpeedButton_ambulance.hint"});
    add("Form_Setup_Grille", {"Form_Setup_Grille.Caption", "GroupBox_grille.Caption"});
    add("Form_merci", {"Label1.Caption"});
    add("Form_Setup_Grille", {"setupgrille1.Caption"});
    msg("MSG", "msg_tps_reel", &M::msg_tps_reel);
    msg("MSG", "msg_tps_differe", &M::msg_tps_differe);
    msg("MSG", "br_missing_msg", &M::br_missing_msg);
    msg("MSG", "Message_MAJ_reussie", &M::Message_MAJ_reussie);
    msg("MSG", "Msg_QTR", &M::Msg_QTR);
    msg("MSG", "Msg_ecrasement", &M::Msg_ecrasement);
    msg("MSG", "Msg_XDTfile", &M::Msg_XDTfile);
    msg("MSG", "MSG_Balise_utilisee", &M::MSG_Balise_utilisee);
    msg("MSG", "MSG_convert_error", &M::MSG_convert_error);
    msg("MSG", "MSG_inputbox1", &M::MSG_inputbox1);
    msg("MSG", "MSG_inputbox2", &M::MSG_inputbox2);
    msg("MSG", "Msg_sans_indicatif", &M::Msg_sans_indicatif);
    msg("MSG", "MSG_lignes_sans_indicatif", &M::MSG_lignes_sans_indicatif);
    msg("MSG", "MSG_lignes_sans_mois", &M::MSG_lignes_sans_mois);
    msg("ER_MSG", "er_ma_date", &M::er_ma_date);
    msg("ER_MSG", "er_mon_koru", &M::er_mon_koru);
    msg("ER_MSG", "er_son_koru", &M::er_son_koru);
    msg("ER_MSG", "er_mon_locator", &M::er_mon_locator);
    msg("ER_MSG", "er_son_locator", &M::er_son_locator);
    msg("ER_MSG", "er_date", &M::er_date);
    msg("ER_MSG", "er_mode", &M::er_mode);
    msg("ER_MSG", "er_24H", &M::er_24H);
    msg("ER_MSG", "er_meme_KORU", &M::er_meme_KORU);
    return rows;
}

std::vector<LanguageKey> BuildTable()
{
    MessageTexts defaults;
    defaults.setDefaults();
    std::vector<LanguageKey> table;
    for (const Row& r : Rows()) {
        LanguageKey k{QString::fromLatin1(r.section), QString::fromLatin1(r.key), QString(), r.message};
        k.def = r.message ? defaults.*r.message : QString::fromLatin1(r.def);
        table.push_back(std::move(k));
    }
    return table;
}

QString IndexName(const QString& section, const QString& key)
{
    return section + u'\n' + key;
}

const QHash<QString, int>& TableIndex()
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const auto& t = LanguageKeyTable();
        for (int i = 0; i < int(t.size()); ++i)
            h.insert(IndexName(t[std::size_t(i)].section, t[std::size_t(i)].key), i);
        return h;
    }();
    return index;
}

} // namespace

const std::vector<LanguageKey>& LanguageKeyTable()
{
    static const std::vector<LanguageKey> table = BuildTable();
    return table;
}

int LanguageKeyIndex(const QString& section, const QString& key)
{
    return TableIndex().value(IndexName(section, key), -1);
}

QString LogHeaderKey(int col)
{
    return QStringLiteral("Cells_%1").arg(col);
}

int LanguageNumber(int lng)
{
    return lng >= 1 && lng <= 6 ? lng : 1;
}

QString LanguageFileName(int lng)
{
    static const char* const files[] = {"F_F.ini", "F_EN.ini", "F_SP.ini", "F_CZ.ini", "F_CT.ini", "F_EN.ini"};
    return QString::fromLatin1(files[LanguageNumber(lng) - 1]);
}

QString LanguageFilePath(const Folders& folders, int lng)
{
    return apppaths::Join(folders.LngDir, LanguageFileName(lng));
}

LanguageTexts::LanguageTexts()
{
    for (const LanguageKey& k : LanguageKeyTable())
        m_texts.push_back(k.def);
}

LanguageTexts LanguageTexts::read(const QString& path)
{
    IniFile file(path, IniCodec::Utf8OrCp1252);
    file.load();
    LanguageTexts texts;
    const auto& table = LanguageKeyTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        texts.m_texts[i] = file.readString(table[i].section, table[i].key, table[i].def);
    return texts;
}

QString LanguageTexts::text(const QString& section, const QString& key) const
{
    const int i = LanguageKeyIndex(section, key);
    return i < 0 ? QString() : at(i);
}

void LanguageTexts::fill(MessageTexts& msg) const
{
    const auto& table = LanguageKeyTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].message)
            msg.*table[i].message = m_texts[i];
}

QStringList MarkTextFaults(const MessageTexts& msg)
{
    const std::pair<const char*, const QString*> marks[] = {
        {"er_ma_date", &msg.er_ma_date},         {"er_mon_koru", &msg.er_mon_koru},
        {"er_son_koru", &msg.er_son_koru},       {"er_mon_locator", &msg.er_mon_locator},
        {"er_son_locator", &msg.er_son_locator}, {"er_date", &msg.er_date},
        {"er_mode", &msg.er_mode},               {"er_24H", &msg.er_24H},
        {"er_meme_KORU", &msg.er_meme_KORU}};
    const QString fixed[] = {QStringLiteral(" - DUPE"), QStringLiteral(" - banned"), QStringLiteral("(Chaser)")};
    QStringList faults;
    for (const auto& [key, text] : marks) {
        const QString name = QString::fromLatin1(key);
        if (text->isEmpty()) {
            faults << name + QStringLiteral(" is empty");
            continue;
        }
        if (text->contains(u'-'))
            faults << name + QStringLiteral(" holds a \"-\"");
        for (const QString& f : fixed)
            if (f.contains(*text) || text->contains(f))
                faults << name + QStringLiteral(" and \"") + f + QStringLiteral("\" overlap");
        for (const auto& [otherKey, other] : marks)
            if (other != text && other->contains(*text))
                faults << name + QStringLiteral(" lies inside ") + QString::fromLatin1(otherKey);
    }
    return faults;
}
