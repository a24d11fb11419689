#include "core/files/AdifExport.h"
#include "core/files/CsvExport.h"
#include "core/entry/ModeTable.h"
#include "core/lookups/Locator.h"
#include "platform/ByteSink.h"
#include "platform/Text.h"
#include <QLocale>

namespace {

namespace C = TLogColumn;

// Item for a text beyond ASCII: the value as ASCII (accents dropped, "?" for what has no
// ASCII form), the length counting the bytes written. The pieces are joined first, so a
// character whose UTF-16 pair a cut has brought together is one character.
template <typename... Pieces>
void AsciiItem(codec::ByteSink& out, QByteArrayView name, Pieces... value)
{
    QString joined;
    (joined.append(value), ...);
    const QString ascii = text::AsciiOf(joined);
    out.add(" <");
    out.add(name);
    out.add(':');
    out.addNumber(int(ascii.size()));
    out.add('>');
    out.addAscii(ascii);
}

// " <NAME:len>value", the length being the value's byte count as written; the value may come
// in pieces that are written one after the other. ADIF files hold ASCII only: an ASCII value
// (the usual one) is copied as it stands, any other is written as AsciiItem writes it.
template <typename... Pieces>
void Item(codec::ByteSink& out, QByteArrayView name, Pieces... value)
{
    const qsizetype start = out.size();
    out.add(" <");
    out.add(name);
    out.add(':');
    out.addNumber(int((value.size() + ...)));
    out.add('>');
    if ((out.addAscii(value) && ...))
        return;
    out.rewind(start);
    AsciiItem(out, name, value...);
}

// A field name as written: ASCII.
QByteArray AsciiBytes(const QString& s)
{
    return text::AsciiOf(s).toLatin1();
}

bool Blank(QStringView s)
{
    return text::TrimmedView(s).isEmpty();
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

AdifRecordWriter::AdifRecordWriter(const StationSetup& station, int modeFnt, CountryLookup country)
    : m_st(station), m_modeFnt(modeFnt), m_country(std::move(country)),
      m_myTag(ChosenTag(station.tag(TagCombo::MyKoru).text)), m_hisTag(ChosenTag(station.tag(TagCombo::HisKoru).text)),
      m_wffTag(ChosenTag(station.tag(TagCombo::Wff).text)), m_rigTag(ChosenTag(text::Trim(station.tag(TagCombo::Rig).text))),
      m_myTagIsDefault(station.tag(TagCombo::MyKoru).text == QStringLiteral("<MY_KORU_REF>")),
      m_hisTagIsDefault(station.tag(TagCombo::HisKoru).text == QStringLiteral("<KORU_REF>")),
      m_myTagBytes(AsciiBytes(m_myTag)), m_hisTagBytes(AsciiBytes(m_hisTag)), m_wffTagBytes(AsciiBytes(m_wffTag)),
      m_rigTagBytes(AsciiBytes(m_rigTag))
{
}

const CountryValues& AdifRecordWriter::countryOf(const QString& call)
{
    if (m_hasLast && call == m_lastCall)
        return m_his;
    m_his = m_country ? m_country(call) : CountryValues{};
    m_lastCall = call;
    m_hasLast = true;
    return m_his;
}

void AdifRecordWriter::appendRecord(QByteArray& bytes, const LogTable::Row& row, ExportSide side)
{
    codec::ByteSink out(bytes);
    const bool activator = side == ExportSide::Activator;
    auto cell = [&](int c) -> const QString& { return row[size_t(c)]; };

    if (!m_st.Operator.isEmpty())
        Item(out, "OPERATOR", QStringView(m_st.Operator));
    if (!m_st.StationCall.isEmpty())
        Item(out, "STATION_CALLSIGN", QStringView(m_st.StationCall));
    const QString& d = cell(C::date);
    if (!d.isEmpty())
        Item(out, "QSO_DATE", text::CopyView(d, 7, 4), text::CopyView(d, 4, 2), text::CopyView(d, 1, 2));
    const QString& t = cell(C::time);
    if (!t.isEmpty())
        Item(out, "TIME_ON", text::CopyView(t, 1, 2), text::CopyView(t, 4, 2)); // "HH:MM" without its colon
    // A mode outside the ADIF enumeration (the checks before the export mark its row) and an
    // empty band are left out rather than written as values strict readers refuse.
    if (IsAdifMode(cell(C::mode)))
        Item(out, "MODE", QStringView(cell(C::mode)));
    if (!cell(C::band).isEmpty())
        Item(out, "BAND", QStringView(cell(C::band)));
    const QStringView f = text::TrimmedView(cell(C::freq));
    if (!f.isEmpty())
        Item(out, "FREQ", f);
    Item(out, "CALL", QStringView(cell(C::His_Call)));
    if (!m_operatorCountry)
        m_operatorCountry = countryOf(m_st.Operator);
    Item(out, "MY_COUNTRY", QStringView(m_operatorCountry->Name));
    const CountryValues& his = countryOf(cell(C::His_Call));
    Item(out, "DXCC", QStringView(his.ADIF));
    Item(out, "COUNTRY", QStringView(his.Name));
    Item(out, "RST_RCVD", QStringView(cell(C::RSTR)));
    Item(out, "RST_SENT", QStringView(cell(C::RSTS)));
    // A tag combo left empty names no field: its item is left out.
    if (activator && !Blank(cell(C::MY_KORU_REF))) {
        if (!m_myTagIsDefault && !m_myTag.isEmpty())
            Item(out, m_myTagBytes, QStringView(cell(C::MY_KORU_REF)));
        Item(out, "MY_KORU_REF", QStringView(cell(C::MY_KORU_REF)));
    }
    if (!Blank(cell(C::His_KORU_REF))) {
        if (!m_hisTagIsDefault && !m_hisTag.isEmpty())
            Item(out, m_hisTagBytes, QStringView(cell(C::His_KORU_REF)));
        Item(out, "KORU_REF", QStringView(cell(C::His_KORU_REF)));
    }
    if (activator && !Blank(cell(C::MY_WFF))) {
        out.add(" <MY_SIG:4>WWFF");
        if (!m_wffTag.isEmpty())
            Item(out, m_wffTagBytes, QStringView(cell(C::MY_WFF)));
    }
    if (!Blank(cell(C::HIS_WFF))) {
        out.add(" <SIG:4>WWFF");
        Item(out, "SIG_INFO", QStringView(cell(C::HIS_WFF)));
    }
    if (!cell(C::his_name).isEmpty())
        Item(out, "NAME", QStringView(cell(C::his_name)));
    if (!m_st.Power.isEmpty())
        Item(out, "TX_PWR", QStringView(m_st.Power));
    // A locator cell that holds no grid square (a typing error the cell checks mark) is left
    // out; the record is written all the same.
    const QStringView hisGrid = text::TrimmedView(cell(C::His_locator));
    if (IsGridSquare(hisGrid))
        Item(out, "GRIDSQUARE", hisGrid);
    const QStringView myGrid = text::TrimmedView(cell(C::My_locator));
    if (IsGridSquare(myGrid))
        Item(out, "MY_GRIDSQUARE", myGrid);
    const QString& dist = cell(C::distance);
    if (!Blank(dist)) {
        const qsizetype blank = dist.indexOf(u' ');
        Item(out, "DISTANCE", blank > 0 ? QStringView(dist).left(blank) : QStringView());
    }
    CommentText(m_comment, row, m_st.CommentName, m_st.CommentLocator, m_st.CommentS2S);
    const QStringView trimmedComment = text::TrimmedView(m_comment);
    if (!trimmedComment.isEmpty())
        Item(out, "COMMENT", trimmedComment);
    if (m_modeFnt == 0) {
        if (!m_rigTag.isEmpty())
            Item(out, m_rigTagBytes, QStringView(m_st.Description));
    } else if (m_modeFnt == 1) {
        const int semi = text::Pos(QStringLiteral(";"), m_st.Description);
        const QString user1 = semi > 0 ? text::Copy(m_st.Description, 1, semi - 1) : QString();
        const QString user2 = semi > 0 ? m_st.Description.mid(semi) : m_st.Description;
        Item(out, "APP_LOGGER32_USER_1", QStringView(user1));
        Item(out, "APP_LOGGER32_USER_2", QStringView(user2));
    }
    out.add(" <EOR>");
}

QByteArray AdifHeader(const QString& version, const QString& buildDate, const QDateTime& localNow, const QString& op)
{
    const QLocale loc = QLocale::system();
    QStringList lines;
    lines << QStringLiteral("ADIF Export from TARVEK ") + QStringLiteral(" Version: ") + version + QStringLiteral(" (") +
                 buildDate + QStringLiteral(")");
    lines << QStringLiteral("Logs generated on ") + loc.toString(localNow.date(), QLocale::ShortFormat) +
                 QStringLiteral(" at ") + LongTime(loc, localNow.time()) + QStringLiteral(" by : ") + op;
    // The fields the ADIF specification recommends for a header, before its end.
    const QString ver = text::AsciiOf(version);
    lines << QStringLiteral("<ADIF_VER:5>3.1.4 <PROGRAMID:6>TARVEK <PROGRAMVERSION:%1>%2 <EOH>").arg(ver.size()).arg(ver)
          << QString();
    QByteArray out;
    for (const QString& l : lines)
        out += AsciiBytes(l) + "\r\n";
    return out;
}

bool AdifRowExported(const LogTable::Row& row, ExportSide side)
{
    if (row[C::His_Call].isEmpty())
        return false;
    return side == ExportSide::Activator || !Blank(row[C::His_KORU_REF]);
}

int AdifRowsLeftOut(const LogTable& log)
{
    int n = 0;
    for (int r = 1; r < log.trailingRow(); ++r)
        n += int(!AdifRowExported(log.row(r), ExportSide::Activator));
    return n;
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
