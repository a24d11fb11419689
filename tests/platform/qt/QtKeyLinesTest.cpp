// The keyer's lines on a real serial port: what the operator sees when the port cannot be used.
#include "platform/qt/QtKeyLines.h"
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

} // namespace
