// The program's version text and the build-date text that follows it in captions and headers.
#pragma once
#include <QString>

// The build-date text, always shown as " (" + kBuildDateText + ")" after the version text.
inline const QString kBuildDateText = QStringLiteral("09/10/2025 ");

// The version text "major.minor.release.build" of this build, each number in decimal without
// leading zeros. Throws TarvekError when the build carries no version.
QString Lire_version();

// The version text of a raw version: one to four numbers of 0 to 65535 separated by ".", the
// missing ones counting as 0. Throws TarvekError when raw is not such a version.
QString VersionText(const QString& raw);

// The caption of the entry and log grid windows: the language's caption followed by "  Version: ",
// the version text and the build date. Throws as Lire_version does.
QString VersionedCaption(const QString& caption);
