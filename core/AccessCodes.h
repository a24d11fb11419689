// Installation settings that the program only reads: the access codes of the protected modes,
// the band-plan keyword (each stored as a salted hash), the database web site address and the
// spotting web site address.
// They live in Cfg/Installation.ini; scripts/set-access-code writes the codes.
#pragma once
#include <QByteArray>
#include <QString>

struct InstallationSettings {
    QString Level1;       // hash of the level-1 code
    QString Level2;       // hash of the level-2 code
    QString BandPlan;     // hash of the band-plan keyword
    QString DatabaseSite; // address of the database web site
    QString SpotPageAddress; // address of the spotting web site (http or https only, else empty)
    QString SummitListAddress; // where the programme's summit list is downloaded from
};

// The installation file's name in the Cfg folder.
inline const QString kInstallationFile = QStringLiteral("Installation.ini");

// Reads Installation.ini of cfgDir; a missing file or key leaves the value empty.
InstallationSettings ReadInstallationSettings(const QString& cfgDir);

// The stored form of a code: "pbkdf2-sha256:<iterations>:<salt hex>:<key hex>", with an
// iteration count from kMinAccessCodeIterations to kMaxAccessCodeIterations; a stored code
// with any other count is malformed.
inline constexpr int kMinAccessCodeIterations = 10'000;
inline constexpr int kMaxAccessCodeIterations = 1'000'000;
QString HashAccessCode(const QString& code, const QByteArray& salt, int iterations);
// True when the answer is the code of the stored hash. An empty or malformed hash (a code that
// is not set) and an empty answer never match; the keys are compared in constant time.
bool AccessCodeMatches(const QString& storedHash, const QString& answer);

// The protected-mode level an answer selects, and whether it opens the band-plan editor.
struct ProtectedModeAnswer {
    int level = 0;
    bool bandPlan = false;
};
ProtectedModeAnswer CheckProtectedModeAnswer(const InstallationSettings& s, const QString& answer);

// The database web site address when it is an http or https address, else empty.
QString DatabaseSiteAddress(const InstallationSettings& s);

// The summit list's download address when it may be fetched (https, or plain http to this
// computer), else empty.
QString SummitListDownloadAddress(const InstallationSettings& s);

// A protected-mode level read back from the settings file: 0, 1 or 2; anything else is 0.
int ClampModeFnt(int stored);
