// The statistics window loads the country file when it is created.
#include "support/WindowSupport.h"
#include "core/lookups/CountryTable.h"
#include "core/windows/StatsWindow.h"
#include <gtest/gtest.h>

namespace {

const QByteArray kCountryFile = "# ADIF 101\r\n"
                                "Alphaland:                14:  27:  EU:   1.00:    2.00:    -1.0:  *AL:\r\n"
                                "    AL,AL1(14)[27],AL2[28];\r\n"
                                "# ADIF 105\r\n"
                                "Betaland:                 14:  28:  EU:   1.00:    2.00:    -1.0:  BE:\r\n"
                                "    BE;\r\n";

TEST(StatsWindow, CreationLoadsTheCountryFile)
{
    {
        TestProgram reference;
        reference.dir.write(QStringLiteral("Cfg/CTY_WT.DAT"), kCountryFile);
        LoadCountryFile(reference.prog);
        ASSERT_GT(reference.prog.country.CountryCount, 0);

        TestProgram t;
        t.dir.write(QStringLiteral("Cfg/CTY_WT.DAT"), kCountryFile);
        TForm_stats stats(t.prog);
        EXPECT_EQ(t.prog.country.CountryCount, reference.prog.country.CountryCount);
        EXPECT_FALSE(t.prog.flags.EndRequested);
    }
    {
        TestProgram t;
        TForm_stats stats(t.prog);
        EXPECT_EQ(t.dialogs.texts(QStringLiteral("message")), QStringList{QStringLiteral("File CTY_WT.DAT not found")});
        EXPECT_TRUE(t.prog.flags.EndRequested);
    }
}

} // namespace
