/*
 * Checks that ReaderFor, LoadDataFile and ReadOverlayFile give the same verdict on a file. A file
 * with none of the three sections is refused by all three with one identical message. The example
 * fixture is taken by all three, and the overlay gives the same points as the load.
 */
#include "FilesTestSupport.h"
#include "files/DataFileLoad.h"
#include "files/MeasurementReader.h"
#include "files/OverlayFile.h"

#include <QFile>
#include <QTemporaryDir>

namespace redox
{
namespace
{

// Every opener goes through the reader list: a file no reader takes is
// refused with the same words whoever opens it, and one it takes gives the
// same points.
TEST(MeasurementReader, EveryOpenerSeesTheReadersVerdict)
{
    QTemporaryDir dir;
    const QString notes = dir.filePath(QStringLiteral("notes.rxd"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("shopping list\r\n");
    file.close();
    const QString refusal =
        QStringLiteral("notes.rxd is not a data file: it has no [Setup], [Info] or [Data] section.");

    QString why;
    // When ReaderFor returns nullptr it fills why with the refusal, which must match the message
    // the two openers give.
    EXPECT_EQ(ReaderFor(test::readBytes(notes), QStringLiteral("notes.rxd"), &why), nullptr);
    EXPECT_EQ(why, refusal);
    LoadedDataFile loaded;
    QString error;
    EXPECT_FALSE(LoadDataFile(notes, loaded, &error));
    EXPECT_EQ(error, refusal);
    // Cleared so that the overlay's message is checked on its own and not left over from the
    // refused load.
    error.clear();
    EXPECT_FALSE(ReadOverlayFile(notes, 1e-9, &error));
    EXPECT_EQ(error, refusal);

    const QString example = test::fixturePath("example.rxd");
    EXPECT_NE(ReaderFor(test::readBytes(example), QStringLiteral("example.rxd"), &why), nullptr);
    ASSERT_TRUE(LoadDataFile(example, loaded, &error)) << error.toStdString();
    // The factor passed is 1, yet each overlay current equals the loaded one times 1e-9. So the
    // overlay scales by the file's own nA unit and not by the factor given.
    const auto overlay = ReadOverlayFile(example, 1, &error);
    ASSERT_TRUE(overlay);
    // PointCount entries, not the store's full size: the unfinished trailing slot is not part of
    // the overlay.
    ASSERT_EQ(overlay->size(), std::size_t(loaded.Points.PointCount));
    for (std::size_t i = 0; i < overlay->size(); ++i) {
        EXPECT_EQ((*overlay)[i].Potential, loaded.Points.Points[i].Potential);
        EXPECT_DOUBLE_EQ((*overlay)[i].Current, loaded.Points.Points[i].Current * 1e-9)
            << "in the file's unit, nA";
    }
}

} // namespace
} // namespace redox
