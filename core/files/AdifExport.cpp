#include "core/files/AdifExport.h"
#include "core/files/CsvExport.h"
#include "platform/Codec.h"
#include "platform/Text.h"
#include <QLocale>

namespace {

namespace C = TLogColumn;

// " <NAME:len>value", the length being the value's byte count as written.
void Item(QByteArray& out, const QString& name, const QString& value)
{
    const QByteArray v = codec::ToCp1252(value);
    out.append(" <");
    out.append(codec::ToCp1252(name));
    out.append(':');
    out.append(QByteArray::number(v.size()));
    out.append('>');
    out.append(v);
}

bool Blank(const QString& s)
{
    return text::Trim(s).isEmpty();
}

// The computer's long time format without a time-zone part.
QString LongTime(const QLocale& loc, const QTime& t)
{
    QString fmt = loc.timeFormat(QLocale::LongFormat);
    QString clean;
    bool quoted = false;
    for (QChar c : fmt) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        clean.append(c);
    }
    return loc.toString(t, text::Trim(clean));
}

} // namespace

QString ChosenTag(const QString& comboText)
{
    QString t = comboText;
    const qsizetype lt = t.indexOf(u'<');
    if (lt >= 0)
        t.remove(lt, 1);
    const qsizetype gt = t.indexOf(u'>');
    if (gt >= 0)
        t.remove(gt, 1);
    return t;
}

AdifRecordWriter::AdifRecordWriter(const ExportStation& station, int modeFnt, CountryLookup country)
    : m_st(station), m_modeFnt(modeFnt), m_country(std::move(country)),
      m_myTag(ChosenTag(station.TagMyKoru)), m_hisTag(ChosenTag(station.TagHisKoru)),
      m_wffTag(ChosenTag(station.TagWff)), m_rigTag(ChosenTag(text::Trim(station.TagRig))),
      m_myTagIsDefault(station.TagMyKoru == QStringLiteral("<MY_KORU_REF>")),
      m_hisTagIsDefault(station.TagHisKoru == QStringLiteral("<KORU_REF>"))
{
}

const CountryValues& AdifRecordWriter::countryOf(const QString& call)
{
    auto it = m_cache.constFind(call);
    if (it == m_cache.cend())
        it = m_cache.insert(call, m_country ? m_country(call) : CountryValues{});
    return *it;
}

void AdifRecordWriter::appendRecord(QByteArray& out, const LogTable::Row& row, ExportSide side)
{
    const bool activator = side == ExportSide::Activator;
    auto cell = [&](int c) -> const QString& { return row[size_t(c)]; };

    if (!m_st.Operator.isEmpty())
        Item(out, QStringLiteral("OPERATOR"), m_st.Operator);
    if (!m_st.StationCall.isEmpty())
        Item(out, QStringLiteral("STATION_CALLSIGN"), m_st.StationCall);
    const QString& d = cell(C::date);
    if (!d.isEmpty())
        Item(out, QStringLiteral("QSO_DATE"), text::Copy(d, 7, 4) + text::Copy(d, 4, 2) + text::Copy(d, 1, 2));
    const QString& t = cell(C::time);
    if (!t.isEmpty())
        Item(out, QStringLiteral("TIME_ON"), text::Delete(text::Copy(t, 1, 5), 3, 1));
    Item(out, QStringLiteral("MODE"), cell(C::mode));
    Item(out, QStringLiteral("BAND"), cell(C::band));
    const QString f = text::Trim(cell(C::freq));
    if (!f.isEmpty())
        Item(out, QStringLiteral("FREQ"), f);
    Item(out, QStringLiteral("CALL"), cell(C::His_Call));
    Item(out, QStringLiteral("MY_COUNTRY"), countryOf(m_st.Operator).Name);
    const CountryValues& his = countryOf(cell(C::His_Call));
    Item(out, QStringLiteral("DXCC"), his.ADIF);
    Item(out, QStringLiteral("COUNTRY"), his.Name);
    Item(out, QStringLiteral("RST_RCVD"), cell(C::RSTR));
    Item(out, QStringLiteral("RST_SENT"), cell(C::RSTS));
    // A tag combo left empty names no field: its item is left out.
    if (activator && !Blank(cell(C::MY_KORU_REF))) {
        if (!m_myTagIsDefault && !m_myTag.isEmpty())
            Item(out, m_myTag, cell(C::MY_KORU_REF));
        Item(out, QStringLiteral("MY_KORU_REF"), cell(C::MY_KORU_REF));
    }
    if (!Blank(cell(C::His_KORU_REF))) {
        if (!m_hisTagIsDefault && !m_hisTag.isEmpty())
            Item(out, m_hisTag, cell(C::His_KORU_REF));
        Item(out, QStringLiteral("KORU_REF"), cell(C::His_KORU_REF));
    }
    if (activator && !Blank(cell(C::MY_WFF))) {
        out.append(" <MY_SIG:4>WWFF");
        if (!m_wffTag.isEmpty())
            Item(out, m_wffTag, cell(C::MY_WFF));
    }
    if (!Blank(cell(C::HIS_WFF))) {
        out.append(" <SIG:4>WWFF");
        Item(out, QStringLiteral("SIG_INFO"), cell(C::HIS_WFF));
    }
    if (!cell(C::his_name).isEmpty())
        Item(out, QStringLiteral("NAME"), cell(C::his_name));
    if (!m_st.Power.isEmpty())
        Item(out, QStringLiteral("TX_PWR"), m_st.Power);
    if (!Blank(cell(C::His_locator)))
        Item(out, QStringLiteral("GRIDSQUARE"), cell(C::His_locator));
    if (!Blank(cell(C::My_locator)))
        Item(out, QStringLiteral("MY_GRIDSQUARE"), cell(C::My_locator));
    const QString& dist = cell(C::distance);
    if (!Blank(dist)) {
        const int blank = text::Pos(QStringLiteral(" "), dist);
        Item(out, QStringLiteral("DISTANCE"), blank > 0 ? text::Copy(dist, 1, blank - 1) : QString());
    }
    const QString comment =
        text::Trim(CommentText(row, m_st.CommentName, m_st.CommentLocator, m_st.CommentS2S));
    if (!comment.isEmpty())
        Item(out, QStringLiteral("COMMENT"), comment);
    if (m_modeFnt == 0) {
        if (!m_rigTag.isEmpty())
            Item(out, m_rigTag, m_st.Description);
    } else if (m_modeFnt == 1) {
        const int semi = text::Pos(QStringLiteral(";"), m_st.Description);
        Item(out, QStringLiteral("APP_LOGGER32_USER_1"), semi > 0 ? text::Copy(m_st.Description, 1, semi - 1) : QString());
        Item(out, QStringLiteral("APP_LOGGER32_USER_2"),
             semi > 0 ? m_st.Description.mid(semi) : m_st.Description);
    }
    out.append(" <EOR>");
}

QByteArray AdifHeader(const QString& version, const QString& buildDate, const QDateTime& localNow, const QString& op)
{
    const QLocale loc = QLocale::system();
    QStringList lines;
    lines << QStringLiteral("ADIF Export from TARVEK ") + QStringLiteral(" Version: ") + version + QStringLiteral(" (") +
                 buildDate + QStringLiteral(")");
    lines << QStringLiteral("Logs generated on ") + loc.toString(localNow.date(), QLocale::ShortFormat) +
                 QStringLiteral(" at ") + LongTime(loc, localNow.time()) + QStringLiteral(" by : ") + op;
    lines << QStringLiteral("<EOH>") << QString();
    return codec::JoinLinesCrLf1252(lines);
}

bool AdifRowExported(const LogTable::Row& row, ExportSide side)
{
    if (row[C::His_Call].isEmpty())
        return false;
    return side == ExportSide::Activator || !Blank(row[C::His_KORU_REF]);
}

QByteArray AdifFile(const LogTable& log, ExportSide side, const QByteArray& header, AdifRecordWriter& writer)
{
    QByteArray out = header;
    out.reserve(header.size() + qsizetype(log.rowCount()) * 420);
    for (int r = 1; r < log.rowCount(); ++r) {
        const LogTable::Row& row = log.row(r);
        if (!AdifRowExported(row, side))
            continue;
        writer.appendRecord(out, row, side);
        out.append("\r\n");
    }
    return out;
}

bool AdifHoldsQso(const QByteArray& bytes)
{
    const QByteArray upper = bytes.toUpper();
    const qsizetype eoh = upper.indexOf("<EOH>");
    return upper.indexOf("<EOR>", eoh < 0 ? 0 : eoh + 5) >= 0;
}
