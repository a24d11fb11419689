// The installation settings: any file reads, no stored code makes a wrong answer slow (the
// run's time-out catches that), and only safe addresses are offered for download.
#include "FuzzSupport.h"
#include "core/AccessCodes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzProgram& f = FuzzProgram::instance();
    f.write(QStringLiteral("Cfg/") + kInstallationFile, FuzzBytes(data, size));
    const InstallationSettings s = ReadInstallationSettings(f.prog.folders.CfgDir);
    const ProtectedModeAnswer a = CheckProtectedModeAnswer(s, QStringLiteral("WRONG"));
    (void)a;
    const QString db = DatabaseSiteAddress(s);
    FUZZ_CHECK(db.isEmpty() || db.startsWith(QLatin1String("http"), Qt::CaseInsensitive));
    FUZZ_CHECK(s.SpotPageAddress.isEmpty() || s.SpotPageAddress.startsWith(QLatin1String("http"), Qt::CaseInsensitive));
    const QString list = SummitListDownloadAddress(s);
    FUZZ_CHECK(list.isEmpty() || list.startsWith(QLatin1String("http"), Qt::CaseInsensitive));
    return 0;
}
