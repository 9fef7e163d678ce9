/*
 * Tests ReadOverlayFile. The fixture's points come back in amperes whatever window unit is passed.
 * Files with no readable curve, and a missing file, are refused with a message. A curve is drawn
 * only over a plot whose x quantity matches its own.
 */
#include "files/OverlayFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace redox
{
namespace
{

const QString Fixtures = QStringLiteral(REDOX_FIXTURES);

TEST(OverlayFile, PointsInTheFilesOwnUnitWithoutTheUnfinishedSlot)
{
    QString error;
    // The fixture is in nA; the window's unit must not matter.
    const auto points = ReadOverlayFile(Fixtures + "/example.rxd", 1e-6, &error);
    ASSERT_TRUE(points) << error.toStdString();
    ASSERT_EQ(points->size(), 2u);
    EXPECT_DOUBLE_EQ((*points)[0].Potential, 0.0);
    // A tolerance of 1e-15 A is far below the 0.01 nA that the file's last written digit stands
    // for.
    EXPECT_NEAR((*points)[0].Current, 12.35e-9, 1e-15);
    EXPECT_NEAR((*points)[1].Potential, -0.001, 1e-15);
    EXPECT_NEAR((*points)[1].Current, 11.98e-9, 1e-15);
}

// Three separate reasons for refusal: no bytes at all, bytes that are not text lines, and a
// [Setup] and [Data] section with no point line.
TEST(OverlayFile, RefusedWithAReasonWhenNoCurveCanBeRead)
{
    QTemporaryDir dir;
    struct Case {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty.rxd", ""},
        {"picture.png", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"nopoints.rxd", "[Setup]\r\nC units=uA\r\n[Data]\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(dir.filePath(c.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        QString error;
        EXPECT_FALSE(ReadOverlayFile(file.fileName(), 1e-6, &error));
        // Each message must name its file, so a user opening several files can tell which one was
        // refused.
        EXPECT_TRUE(error.contains(c.name)) << error.toStdString();
    }
    // For a file that does not exist, only some message is required, not one containing the name.
    QString error;
    EXPECT_FALSE(ReadOverlayFile(dir.filePath("missing.rxd"), 1e-6, &error));
    EXPECT_FALSE(error.isEmpty());
}

// A curve against time over a plot against potential (or the reverse) was
// drawn as if its seconds were volts.
TEST(OverlayFile, OnlyACurveAgainstThePlotsOwnXIsDrawnOverIt)
{
    struct Case {
        const char *file;
        XQuantity plotted;
        bool drawn;
    } cases[] = {
        {"example.rxd", XQuantity::Potential, true},
        {"lsv.rxd", XQuantity::Potential, true},
        {"ca.rxd", XQuantity::Time, true},
        {"ca.rxd", XQuantity::Potential, false},
        {"example.rxd", XQuantity::Time, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        QString error;
        // The fourth argument is the plot's x quantity; the other tests leave it out.
        const auto points = ReadOverlayFile(Fixtures + u'/' + c.file, 1e-6, &error, c.plotted);
        EXPECT_EQ(bool(points), c.drawn) << error.toStdString();
        if (c.drawn)
            continue;
        EXPECT_TRUE(error.startsWith(QLatin1String(c.file))) << error.toStdString();
        // This names the file's own technique. It holds because the refused cases pair
        // example.rxd, a voltammogram, with a time plot, and ca.rxd with a potential plot.
        EXPECT_TRUE(error.contains(c.plotted == XQuantity::Time ? "cyclic voltammetry"
                                                                 : "chronoamperometry"))
            << error.toStdString();
        EXPECT_TRUE(error.contains("cannot be drawn over it")) << error.toStdString();
    }
}

} // namespace
} // namespace redox
