/*
 * Checks how rows under headings that are not recognised get read. ColumnsToChoose first decides
 * whether there is anything to ask, and returns the headings and the heading line it found.
 * ReadChosenColumns then reads the rows by a ChosenColumns choice of column indices and units, and
 * reports an error for a column the file lacks. RememberChoice and RememberedChoice store a choice
 * in QSettings and give it back only for a question whose heading line matches and whose headings
 * reach every chosen column.
 */
#include "files/exports/ChosenColumns.h"
#include "FilesTestSupport.h"

#include <QSettings>
#include <QTemporaryDir>

namespace redox
{
namespace
{

// Tab-separated with three headings and seven rows: the first column rises from 0 to 300 in steps
// of 100 and falls back, and the third column counts 0 to 6.
const QByteArray kUnnamed = "Spannung\tStrom\tZeit\n"
                            "0\t1.5\t0\n100\t2.5\t1\n200\t3.5\t2\n300\t4.5\t3\n"
                            "200\t1.0\t4\n100\t0.5\t5\n0\t0.0\t6\n";

TEST(ChosenColumns, RowsUnderUnknownHeadingsAreReadAsChosen)
{
    const std::optional<ColumnQuestion> question = ColumnsToChoose(kUnnamed);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->Headings, (QStringList{"Spannung", "Strom", "Zeit"}));
    EXPECT_EQ(question->HeadingLine, QStringLiteral("Spannung\tStrom\tZeit"));

    ChosenColumns choice;
    // Only the time column is set (zero-based index 2); the values expected below show potential
    // taken from column 0 and current from column 1.
    choice.Time = 2;
    choice.PotentialUnit = QStringLiteral("mV");
    choice.CurrentUnit = QStringLiteral("nA");
    LoadedDataFile file;
    QString error;
    ASSERT_TRUE(ReadChosenColumns(kUnnamed, QStringLiteral("z.txt"), choice, file, &error))
        << error.toStdString();
    ASSERT_EQ(file.Points.PointCount, 7);
    // Row 3 holds 300 in mV, which is read as 0.3 V.
    EXPECT_DOUBLE_EQ(file.Points.Points[3].Potential, 0.3);
    EXPECT_EQ(file.Setup.CurrUnitBox, QStringLiteral("nA"));
    EXPECT_DOUBLE_EQ(file.Points.Points[3].Current, 4.5);
    // The sweep speed 100 follows from the rows: the potential rises 100 mV for each step of 1 in
    // the time column.
    EXPECT_EQ(file.Setup.SweepEdit, QStringLiteral("100"));

    // Index 7 is past the three columns; the message counts columns from one, so it names column
    // 8.
    choice.Current = 7;
    EXPECT_FALSE(ReadChosenColumns(kUnnamed, QStringLiteral("z.txt"), choice, file, &error));
    EXPECT_EQ(error, QStringLiteral("z.txt is not opened: it has no column 8."));
}

TEST(ChosenColumns, WhatIsAskedAbout)
{
    const struct {
        const char *what;
        QByteArray bytes;
        QStringList headings; // empty: nothing to ask
    } cases[] = {
        {"rows without headings", "0;1,5\n1;2,5\n", {"Column 1", "Column 2"}},
        {"a note above the headings", "run 3\n\nU,J\n0,1\n", {"U", "J"}},
        {"no rows of numbers", "shopping list\neggs, milk\n", {}},
        {"one column", "E\n0\n1\n", {}},
    };
    for (const auto &c : cases) {
        const std::optional<ColumnQuestion> q = ColumnsToChoose(c.bytes);
        // Headingless rows are named "Column n". A note and a blank line above the headings are
        // passed over. A file with no rows of numbers, or with only one column, gives no question.
        EXPECT_EQ(q ? q->Headings : QStringList(), c.headings) << c.what;
    }
}

TEST(ChosenColumns, AChoiceIsRememberedForItsHeadingsOnly)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("c.ini")), QSettings::IniFormat);
    const ColumnQuestion question{{"U", "J", "t"}, QStringLiteral("U,J,t")};
    const ColumnQuestion other{{"U", "J", "t"}, QStringLiteral("U;J;t")};
    const ChosenColumns choice{1, 0, 2, QStringLiteral("mV"), QStringLiteral("uA")};
    EXPECT_FALSE(RememberedChoice(settings, question));
    RememberChoice(settings, question, choice);
    EXPECT_EQ(RememberedChoice(settings, question), choice);
    // Same headings but a different heading line (other separator): the stored choice is keyed by
    // the line, so nothing is found.
    EXPECT_FALSE(RememberedChoice(settings, other));
    const ColumnQuestion fewer{{"U", "J"}, QStringLiteral("U,J,t")};
    // The chosen time column 2 lies beyond a two-heading question, so the stored choice is refused
    // even though the heading line matches.
    EXPECT_FALSE(RememberedChoice(settings, fewer)) << "a column beyond the file's";
}

} // namespace
} // namespace redox
