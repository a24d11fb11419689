// The keyer's lines the program holds from its start, backed by the serial-port module it loads
// when the port list is first asked for or a port first opened: found in the program folder, or
// a clear reason when it is missing.
#include "platform/qt/ModuleKeyLines.h"
#include "platform/qt/serial/QtKeyLines.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList Names(const QList<SerialPortEntry>& ports)
{
    QStringList out;
    for (const SerialPortEntry& p : ports)
        out << p.name + u'=' + p.devicePath;
    return out;
}

TEST(ModuleKeyLines, TheBuiltModuleListsThePortsAndOpensThem)
{
    ModuleKeyLines lines(QStringLiteral(TARVEK_BUILT_PROGRAM_DIR));
    EXPECT_EQ(Names(lines.ports()), Names(QtKeyLines().ports()));
    // An open goes to the real port: the system's reason, not the module's.
    QTemporaryDir dir;
    QString reason;
    EXPECT_FALSE(lines.open(dir.filePath(QStringLiteral("ttyMISSING")), &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_FALSE(reason.contains(QStringLiteral("libtarvek_serial.so"))) << reason.toStdString();
    EXPECT_FALSE(lines.isOpen());
}

TEST(ModuleKeyLines, AMissingModuleListsNoPortAndSaysWhyAPortCannotOpen)
{
    QTemporaryDir empty;
    ModuleKeyLines lines(empty.path());
    EXPECT_TRUE(lines.ports().isEmpty());
    QString reason;
    EXPECT_FALSE(lines.open(QStringLiteral("/dev/ttyS0"), &reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("libtarvek_serial.so"))) << reason.toStdString();
    EXPECT_FALSE(lines.isOpen());
    EXPECT_THROW(lines.setRts(true), KeyingError);
    EXPECT_THROW(lines.setDtr(true), KeyingError);
    lines.close(); // nothing to close
    EXPECT_FALSE(lines.isOpen());
}

} // namespace
