/*
 * Reads the installation settings and checks answers against codes stored as salted PBKDF2 hashes.
 * The hash texts are kept as they were read and are parsed only when an answer is checked; the
 * answer then goes through the same derivation, with the stored salt and count, and the two keys
 * are compared. The spot page address is checked while reading, the other two when they are asked
 * for.
 */
#include "core/AccessCodes.h"
#include "platform/AppPaths.h"
#include "platform/Text.h"
#include "platform/WebFetch.h"
#include <QCryptographicHash>
#include <QFile>
#include <QPasswordDigestor>
#include <QStringList>
#include <QUrl>

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
// In bytes, so the key part of a stored code has 64 hex digits.
constexpr int kKeyLength = 32;
// Bounds on the stored iteration count: fewer is too weak to count as a code, more would
// freeze the prompt for seconds on every wrong answer. Outside them the code is malformed.
constexpr int kMinIterations = kMinAccessCodeIterations;
constexpr int kMaxIterations = kMaxAccessCodeIterations;

struct StoredHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

// fromHex() skips characters it cannot read instead of failing, so the text is checked first;
// "abc" fails for its odd length.
bool ReadHex(const QString& text, QByteArray& out)
{
    if (text.isEmpty() || text.size() % 2 != 0)
        return false;
    for (QChar c : text)
        if (!c.isDigit() && !(c >= u'a' && c <= u'f') && !(c >= u'A' && c <= u'F'))
            return false;
    out = QByteArray::fromHex(text.toLatin1());
    return true;
}

// On false, h may be partly filled and must not be used. The iteration limits are checked here,
// before any derivation can run with the stored count.
bool ParseStoredHash(const QString& stored, StoredHash& h)
{
    const QStringList parts = stored.trimmed().split(u':');
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    bool ok = false;
    h.iterations = parts[1].toInt(&ok);
    if (!ok || h.iterations < kMinIterations || h.iterations > kMaxIterations)
        return false;
    return ReadHex(parts[2], h.salt) && ReadHex(parts[3], h.key) && h.key.size() == kKeyLength;
}

// Collects the differences of all bytes instead of stopping at the first, so the time does not
// tell where the keys differ. The early return depends on the lengths alone.
bool ConstantTimeEqual(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// The address when it is an http or https address with a host, else empty.
QString WebAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return {};
    // This is QUrl's own form of the address, which can differ from the text that was passed in.
    return url.toString();
}

QByteArray DeriveKey(const QString& code, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, code.toUtf8(), salt, iterations,
                                              kKeyLength);
}

} // namespace

// Section and key names are compared in lower case, while values keep theirs. A key given twice
// takes its last value, and lines before the first section header have no effect.
InstallationSettings ReadInstallationSettings(const QString& cfgDir)
{
    InstallationSettings s;
    QFile f(apppaths::Join(cfgDir, kInstallationFile));
    if (!f.open(QIODevice::ReadOnly))
        return s;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    QString section;
    for (const QString& raw : lines) {
        const QString line = text::Trim(raw);
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        // Only the first "=" separates, so a value may contain more of them; a line that starts
        // with one has no key and is skipped.
        const int eq = int(line.indexOf(u'='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        if (section == QLatin1String("accesscodes")) {
            if (key == QLatin1String("level1"))
                s.Level1 = value;
            else if (key == QLatin1String("level2"))
                s.Level2 = value;
            else if (key == QLatin1String("bandplan"))
                s.BandPlan = value;
        } else if (section == QLatin1String("web") && key == QLatin1String("databasesite")) {
            s.DatabaseSite = value;
        } else if (section == QLatin1String("web") && key == QLatin1String("spotpageaddress")) {
            // A page is loaded from the web only: any other address is no address.
            s.SpotPageAddress = WebAddress(value);
        } else if (section == QLatin1String("web") && key == QLatin1String("summitlistaddress")) {
            s.SummitListAddress = value;
        }
    }
    return s;
}

QString HashAccessCode(const QString& code, const QByteArray& salt, int iterations)
{
    return QStringLiteral("%1:%2:%3:%4")
        .arg(kScheme)
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(DeriveKey(code, salt, iterations).toHex()));
}

// An empty answer or a malformed hash returns before the costly key derivation.
bool AccessCodeMatches(const QString& storedHash, const QString& answer)
{
    StoredHash h;
    if (answer.isEmpty() || !ParseStoredHash(storedHash, h))
        return false;
    return ConstantTimeEqual(DeriveKey(answer, h.salt, h.iterations), h.key);
}

// Level 2 is tried first, so an answer that matches both codes gives 2. The band-plan keyword is
// checked on its own: level 0 with bandPlan true is a valid result. One answer can cost three
// derivations.
ProtectedModeAnswer CheckProtectedModeAnswer(const InstallationSettings& s, const QString& answer)
{
    ProtectedModeAnswer r;
    if (AccessCodeMatches(s.Level2, answer))
        r.level = 2;
    else if (AccessCodeMatches(s.Level1, answer))
        r.level = 1;
    r.bandPlan = AccessCodeMatches(s.BandPlan, answer);
    return r;
}

QString DatabaseSiteAddress(const InstallationSettings& s)
{
    return WebAddress(s.DatabaseSite);
}

// Returns the stored text itself, not a normalised form as DatabaseSiteAddress() does.
QString SummitListDownloadAddress(const InstallationSettings& s)
{
    return IsFetchableAddress(s.SummitListAddress) ? s.SummitListAddress : QString();
}

int ClampModeFnt(int stored)
{
    return stored >= 0 && stored <= 2 ? stored : 0;
}
