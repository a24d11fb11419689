// The keyer's lines on a real serial port: what the operator sees when the port cannot be used.
#include "platform/qt/serial/QtKeyLines.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(QtKeyLines, OpenFailureGivesTheSystemsReasonAndLeavesThePortClosed)
{
    QTemporaryDir dir;
    QtKeyLines lines;
    QString reason;
    EXPECT_FALSE(lines.open(dir.filePath(QStringLiteral("ttyMISSING")), &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_FALSE(lines.isOpen());
}

TEST(QtKeyLines, KeyingAClosedPortIsAnError)
{
    QtKeyLines lines;
    EXPECT_THROW(lines.setRts(true), KeyingError);
    EXPECT_THROW(lines.setDtr(true), KeyingError);
    lines.close(); // closing a closed port does nothing
    EXPECT_FALSE(lines.isOpen());
}

// The list read ahead at start-up is the list of the ports present, and it serves once: every
// later call lists the ports again, and gives the same list while nothing is plugged in.
TEST(QtKeyLines, PortsReadAheadAreThePortsPresent)
{
    auto names = [](const QList<SerialPortEntry>& ports) {
        QStringList out;
        for (const SerialPortEntry& p : ports)
            out << p.name + u'=' + p.devicePath;
        return out;
    };
    const QStringList present = names(QtKeyLines().ports());
    QtKeyLines lines;
    lines.preloadPorts();
    EXPECT_EQ(names(lines.ports()), present);
    EXPECT_EQ(names(lines.ports()), present);
    // Read ahead but never asked for: the lines are destroyed cleanly.
    QtKeyLines().preloadPorts();
}

} // namespace
