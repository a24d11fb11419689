// The version text: four numbers without leading zeros, and the error when there is none.
#include "platform/Errors.h"
#include "settings/Version.h"
#include <gtest/gtest.h>

namespace {

TEST(Version, BuildVersionText)
{
    EXPECT_EQ(Lire_version(), "17.2.1.0");
    EXPECT_EQ(kBuildDateText, "09/10/2025 ");
}

TEST(Version, TextOfRawVersions)
{
    const std::vector<std::pair<QString, QString>> good = {
        {"17.2.1.0", "17.2.1.0"}, {"1.0.0.12", "1.0.0.12"}, {"01.002.0.00", "1.2.0.0"},
        {"17.2.1", "17.2.1.0"},   {"3", "3.0.0.0"},         {"65535.0.0.1", "65535.0.0.1"},
    };
    for (const auto& [raw, text] : good)
        EXPECT_EQ(VersionText(raw), text) << raw.toStdString();
    // Each text breaks one rule: empty, five parts, an empty part, letters, 65536, a minus sign,
    // or a blank at either end.
    for (const QString raw : {"", "1.2.3.4.5", "1..2", "a.b", "65536.0.0.0", " 1.2", "-1.0", "1.2.3.4 "}) {
        try {
            VersionText(raw);
            // Reached only when the call returned without throwing.
            ADD_FAILURE() << "no error for '" << raw.toStdString() << "'";
        } catch (const TarvekError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8("Les infos de version ne sont pas incluses dans l'exécutable"));
        }
    }
}

} // namespace
