/*
 * Tests the data view. ViewHeader and ViewTable turn a ViewSource and a ViewColumns choice into
 * tab-separated text. DataViewModel holds that text as table rows, which can be edited until the
 * next Rebuild and are written out as CRLF file bytes. TViewdata is the window: it reads its
 * column choices and folder from a settings file and rebuilds the model from a source callback.
 * The table tests use a small four-slot source; the window tests share a temporary folder, a fake
 * prompter holding queued file names, and a source they change between calls.
 */
#include "FilesTestSupport.h"

#include "common/ui/Prompter.h"
#include "files/DataView.h"
#include "measurement/SweepEdits.h"
#include "files/ui/TViewdata.h"
#include "flags/PointFlags.h"
#include "support/FakePrompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QTableView>
#include <QPushButton>

namespace redox {
namespace {

// Three complete points and the trailing slot, 10 ms apart, two points a cycle.
ViewSource smallSource()
{
    static const std::vector<DataPoint> points = {
        {0.012, 2e-9}, {0.013, 4e-9}, {0.014, 6e-9}, {0.015, 0.0}};
    ViewSource s;
    s.Points = points;
    // PointCount is 3 but four points are given: the tables show slots 0 through PointCount, so
    // every table here has four rows, the last at 0.030 s.
    s.PointCount = 3;
    s.MeasPeriod = 0.01;
    s.PointsPerCycle = 2;
    // Currents are divided by this factor, so 2e-9 A shows as 2.00 in nA.
    s.CurrentUnitFactor = 1e-9;
    s.CurrentDigits = 1;
    s.DampingFactor = 0;
    s.CurrUnitBox = QStringLiteral("nA");
    return s;
}

TEST(DataViewTable, HeaderAndRowsOfTheChosenColumns)
{
    struct Case {
        ViewColumns columns;
        const char *header;
        const char *table;
    };
    // The expected cycles 1, 2, 2, 3 start a new cycle every PointsPerCycle (2) rows after row 0.
    // In the header every name but the current's is followed by a tab, so headers without the
    // current keep a trailing tab while table rows never do. With no column chosen each row is
    // empty, which leaves only the three newlines between four rows.
    const std::vector<Case> cases = {
        {{true, true, true, true, true},
         "Point\tCycle\tTime [s]\tE [V]\ti [nA]",
         // All slots 0..PointCount; potentials in volts.
         "0\t1\t0.000\t0.012\t2.00\n1\t2\t0.010\t0.013\t4.00\n"
         "2\t2\t0.020\t0.014\t6.00\n3\t3\t0.030\t0.015\t0.00"},
        {{false, false, false, false, true}, "i [nA]", "2.00\n4.00\n6.00\n0.00"},
        {{true, false, false, false, false}, "Point\t", "0\n1\n2\n3"},
        {{false, false, true, true, false}, "Time [s]\tE [V]\t",
         "0.000\t0.012\n0.010\t0.013\n0.020\t0.014\n0.030\t0.015"},
        {{false, false, false, false, false}, "", "\n\n\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ViewHeader(c.columns, QStringLiteral("nA")), QLatin1String(c.header));
        EXPECT_EQ(ViewTable(c.columns, smallSource()), QLatin1String(c.table)) << c.header;
    }
}

TEST(DataViewTable, CurrentColumnFollowsTheDisplaySmoothing)
{
    struct Case {
        double damping;
        const char *table;
    };
    // Each expected value is the damping times the previous shown value plus the rest times the
    // raw one: at 0.5, row 1 is 0.5·2 + 0.5·4 = 3, row 2 is 0.5·3 + 0.5·6 = 4.5 and row 3 is
    // 0.5·4.5 + 0.5·0 = 2.25.
    const std::vector<Case> cases = {
        {0.0, "2.00\n4.00\n6.00\n0.00"},
        {1.0, "2.00\n2.00\n2.00\n2.00"}, // every row stays at slot 0
        {0.5, "2.00\n3.00\n4.50\n2.25"},
    };
    ViewSource s = smallSource();
    for (const Case &c : cases) {
        s.DampingFactor = c.damping;
        EXPECT_EQ(ViewTable({false, false, false, false, true}, s), QLatin1String(c.table))
            << c.damping;
        // Hiding other columns never changes the smoothed values.
        EXPECT_TRUE(ViewTable({}, s).endsWith(QString::fromLatin1(c.table).split('\n').last()));
    }
}

// A chronoamperogram's first column is its time: shown as the time, never
// as a potential, and never counted into cycles by a sweep's length.
TEST(DataViewTable, PointsAgainstTimeShowTheirOwnTimeAndNoPotential)
{
    // With XIsTime, each point's first value (0 to 0.75 s here) is shown in the Time column
    // instead of MeasPeriod times the row. The E column is dropped from table and header, and
    // every row stays in cycle 1 though PointsPerCycle is 2.
    static const std::vector<DataPoint> points = {
        {0.0, 2e-9}, {0.25, 4e-9}, {0.5, 6e-9}, {0.75, 0.0}};
    ViewSource s = smallSource();
    s.Points = points;
    s.XIsTime = true;
    EXPECT_EQ(ViewTable({true, true, true, true, true}, s),
              QStringLiteral("0\t1\t0.000\t2.00\n1\t1\t0.250\t4.00\n"
                             "2\t1\t0.500\t6.00\n3\t1\t0.750\t0.00"));
    // The model's HeaderLine drops the potential too, so the header agrees with the rows.
    DataViewModel model;
    model.Rebuild({true, true, true, true, true}, s);
    EXPECT_EQ(model.HeaderLine(), "Point\tCycle\tTime [s]\ti [nA]");
}

TEST(DataViewTable, NoDataAndNoCycleLength)
{
    ViewSource s = smallSource();
    s.PointsPerCycle = 0; // vertex potentials less than half a step apart
    // With no cycle length every row is shown in cycle 1.
    EXPECT_EQ(ViewTable({false, true, false, false, false}, s), QStringLiteral("1\n1\n1\n1"));
    s.PointCount = 0;
    // An empty store shows the single text No data in place of any row.
    EXPECT_EQ(ViewTable({}, s), QStringLiteral("No data"));
}

// Any pair of sweep entries, typed in either order, leaves a period that the
// view's time column shows as a number on every row.
TEST(DataViewTable, ExtremeSweepEntriesNeverShowInfOrNan)
{
    struct Case {
        const char16_t *speed, *step;
    };
    const Case cases[] = {
        {u"1e-9", u"1e300"},  // period beyond the double range
        {u"1e-3", u"1e305"},  // finite period, but row 2 times it is not
        {u"1e400", u"1e-400"}, {u"1e-320", u"1e308"}, {u"100", u"1"},
    };
    for (const Case &c : cases) {
        // Each pair is typed in both orders, since either edit may be the one that leaves the
        // period, and the period must be finite after both.
        for (const bool speedFirst : {true, false}) {
            SCOPED_TRACE(QString::fromUtf16(c.speed).toStdString() + " / " +
                         QString::fromUtf16(c.step).toStdString());
            SweepParameters sweep;
            QString periodText;
            if (speedFirst)
                SweepEditChange(QString::fromUtf16(c.speed), sweep, periodText);
            PotStepEditChange(QString::fromUtf16(c.step), sweep, periodText);
            if (!speedFirst)
                SweepEditChange(QString::fromUtf16(c.speed), sweep, periodText);
            ASSERT_TRUE(std::isfinite(sweep.MeasPeriod));

            ViewSource s = smallSource();
            s.MeasPeriod = sweep.MeasPeriod;
            const QString table = ViewTable({false, false, true, false, false}, s);
            // Four rows give exactly three newlines, so no row may be lost or split, and no time
            // may print as inf or nan even where the period times the row overflows.
            EXPECT_EQ(table.count(u'\n'), 3);
            EXPECT_FALSE(table.contains(QStringLiteral("inf"))) << table.left(80).toStdString();
            EXPECT_FALSE(table.contains(QStringLiteral("nan"))) << table.left(80).toStdString();
        }
    }
}

// The table the window shows: rows formatted on demand, edited cells kept
// until the next rebuild and written as they stand.
TEST(DataViewTable, ModelShowsEditsAndWritesEveryRowAsItStands)
{
    DataViewModel model;
    // Only Point and current are chosen, so the model has two columns and four rows, one per slot
    // 0..3; row 2's current of 6e-9 A shows as 6.00.
    model.Rebuild({true, false, false, false, true}, smallSource());
    ASSERT_EQ(model.rowCount(), 4);
    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("i [nA]"));
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), QStringLiteral("6.00"));

    // setData replaces a cell's text with any string. FileBytes writes the header line and every
    // row as shown, each ending in CRLF, so the edited row carries its text to the file unchanged.
    EXPECT_TRUE(model.setData(model.index(1, 1), QStringLiteral("edited by hand")));
    EXPECT_EQ(model.FileBytes(),
              QByteArray("Point\ti [nA]\r\n0\t2.00\r\n1\tedited by hand\r\n2\t6.00\r\n"
                         "3\t0.00\r\n"));

    // A rebuild formats the rows again from the source, so the hand edit is gone and row 1 shows
    // its computed current.
    model.Rebuild({true, false, false, false, true}, smallSource());
    EXPECT_EQ(model.RowText(1), QStringLiteral("1\t4.00"));

    ViewSource empty = smallSource();
    empty.PointCount = 0;
    // Default ViewColumns choose all five columns, as the header below shows. With no data there
    // is no cell to edit, so setData refuses, and the file holds only the header and No data.
    model.Rebuild({}, empty);
    EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("x")));
    EXPECT_EQ(model.FileBytes(), QByteArray("Point\tCycle\tTime [s]\tE [V]\ti [nA]\r\nNo data\r\n"));
}

// The flag column names each point's flags as the data file's [Flags]
// section does; an unflagged point, and a store without flags, leave it empty.
TEST(DataViewTable, FlagColumnNamesThePointsFlagsAsTheFlagsSectionDoes)
{
    // One flag byte per slot. The expected texts list the set flags in the order Clipped, Late,
    // Few readings, Gap, whatever order they are combined in.
    const std::vector<std::uint8_t> flags = {0, pfClipped | pfLate, pfGap | pfFewReadings,
                                             pfClipped | pfLate | pfFewReadings | pfGap};
    ViewSource source = smallSource();
    source.Flags = flags;
    ViewColumns columns{true, false, false, false, true};
    columns.Flags = true;
    EXPECT_EQ(ViewHeader(columns, QStringLiteral("nA")), QStringLiteral("Point\ti [nA]\tFlags"));
    // Slot 0 has no flag, so its row ends in a tab followed by nothing.
    EXPECT_EQ(ViewTable(columns, source),
              QStringLiteral("0\t2.00\t\n1\t4.00\tClipped, Late\n2\t6.00\tFew readings, Gap\n"
                             "3\t0.00\tClipped, Late, Few readings, Gap"));
    ViewColumns alone{false, false, false, false, false};
    alone.Flags = true;
    EXPECT_EQ(ViewHeader(alone, QStringLiteral("nA")), QStringLiteral("Flags"));
    // An empty flag store gives an empty flag cell on every row, so the flags column alone leaves
    // four empty rows.
    source.Flags = {};
    EXPECT_EQ(ViewTable(alone, source), QStringLiteral("\n\n\n"));

    DataViewModel model;
    source.Flags = flags;
    model.Rebuild(columns, source);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Flags"));
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), QStringLiteral("Clipped, Late"));
    // Only the file's first line, up to its first CR, is compared: it must name the flags as the
    // header does.
    EXPECT_EQ(model.FileBytes().left(model.FileBytes().indexOf('\r')),
              QByteArray("Point\ti [nA]\tFlags"));
}

// The view's header writes microamperes as the program's texts do; the text
// file keeps the unit box's "uA", as it always has.
TEST(DataViewTable, TheViewShowsMicroamperesAsMicroTheFileKeepsItsUnitText)
{
    ViewSource source = smallSource();
    source.CurrUnitBox = QStringLiteral("uA");
    source.CurrentUnitFactor = 1e-6;
    DataViewModel model;
    model.Rebuild({true, true, true, true, true}, source);
    // Column 4 is the current: the model's header text uses the micro sign, while HeaderLine and
    // the file bytes keep the unit box's uA.
    EXPECT_EQ(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("i [µA]"));
    EXPECT_EQ(model.HeaderLine(), QStringLiteral("Point\tCycle\tTime [s]\tE [V]\ti [uA]"));
    EXPECT_TRUE(model.FileBytes().startsWith("Point\tCycle\tTime [s]\tE [V]\ti [uA]\r\n"));
}

class ViewWindow : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Writes the given ini text to a file in the fixture's temporary folder and returns its path
    // for makeView.
    QString settingsWith(const QByteArray &text)
    {
        const QString path = dir.filePath(QStringLiteral("redoxlab.ini"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    std::unique_ptr<TViewdata> makeView(const QString &settings)
    {
        // The callback returns the fixture's source at each call, so a test that changes source
        // after making the view sees the change on the view's next rebuild.
        return std::make_unique<TViewdata>(settings, [this] { return source; }, prompter);
    }

    QTemporaryDir dir;
    test::FakePrompter prompter;
    ViewSource source = smallSource();
};

TEST_F(ViewWindow, ColumnsAndFolderComeFromTheSettings)
{
    // Cycle number=0 and Time=0 uncheck the cycle and time boxes and leave Point, E and current
    // checked; the [Setup] folder becomes InitialDirectory.
    auto view = makeView(settingsWith("[Setup]\r\nInitial directory=/data/cv\r\n"
                                      "[View data]\r\nCycle number=0\r\nTime=0\r\n"));
    EXPECT_EQ(view->windowTitle(), QStringLiteral("View data text"));
    EXPECT_EQ(view->InitialDirectory(), QStringLiteral("/data/cv"));
    auto *cycle = view->findChild<QCheckBox *>(QStringLiteral("CheckBox2"));
    ASSERT_NE(cycle, nullptr);
    ASSERT_NE(view->findChild<QTableView *>(QStringLiteral("Memo1")), nullptr);
    EXPECT_FALSE(cycle->isChecked());
    EXPECT_FALSE(view->CheckBox3->isChecked());
    EXPECT_TRUE(view->CheckBox1->isChecked() && view->CheckBox4->isChecked() &&
                view->CheckBox5->isChecked());
    // Built once at creation.
    EXPECT_EQ(view->Table->HeaderLine(), QStringLiteral("Point\tE [V]\ti [nA]"));
    EXPECT_EQ(view->Table->TableText().section('\n', 0, 0), QStringLiteral("0\t0.012\t2.00"));

    // A settings path with no file behind it gives every column and an empty folder.
    auto defaults = makeView(dir.filePath(QStringLiteral("missing.ini")));
    EXPECT_EQ(defaults->Table->HeaderLine(), QStringLiteral("Point\tCycle\tTime [s]\tE [V]\ti [nA]"));
    EXPECT_TRUE(defaults->InitialDirectory().isEmpty());
}

TEST_F(ViewWindow, CheckBoxClickAndShowRebuildTheTable)
{
    auto view = makeView(dir.filePath(QStringLiteral("none.ini")));
    // Clicking the current's box rebuilds at once: the header loses the current and keeps the tab
    // after E [V].
    view->CheckBox5->click();
    EXPECT_EQ(view->Table->HeaderLine(), QStringLiteral("Point\tCycle\tTime [s]\tE [V]\t"));
    EXPECT_EQ(view->Table->TableText().section('\n', 0, 0),
              QStringLiteral("0\t1\t0.000\t0.012"));

    // Both the cell edit and the source change are overtaken by show, which rebuilds from the
    // callback's now empty source.
    view->Table->setData(view->Table->index(0, 0), QStringLiteral("user edits"));
    source.PointCount = 0;
    view->show();
    EXPECT_EQ(view->Table->TableText(), QStringLiteral("No data"));

    // Button1 leaves the window hidden.
    view->Button1->click();
    EXPECT_FALSE(view->isVisible());
}

// Every header stands whole inside the table, the current's last: none is
// cut at the table's edge ("i [uA" was), with the flags shown or not.
TEST_F(ViewWindow, EveryColumnHeaderIsShownWhole)
{
    source.CurrUnitBox = QStringLiteral("uA");
    source.CurrentUnitFactor = 1e-6;
    const std::vector<std::uint8_t> flags = {0, pfClipped | pfLate, 0, 0};
    source.Flags = flags;
    auto view = makeView(dir.filePath(QStringLiteral("none.ini")));
    EXPECT_FALSE(view->CheckBox6->isChecked()) << "the flags only when asked for";
    view->show();
    for (bool withFlags : {false, true}) {
        if (withFlags)
            view->CheckBox6->click();
        // Lets the window lay out the changed columns before the header sections are measured.
        QCoreApplication::processEvents();
        const int columns = view->Table->columnCount();
        ASSERT_EQ(columns, withFlags ? 6 : 5);
        // Each header section must be at least as wide as its size hint and must end within the
        // viewport's width, so no header text is cut.
        const int room = view->Memo2->viewport()->width();
        for (int c = 0; c < columns; ++c) {
            const QString header = view->Table->headerData(c, Qt::Horizontal).toString();
            EXPECT_GE(view->Memo2->sectionSize(c), view->Memo2->sectionSizeHint(c))
                << header.toStdString();
            EXPECT_LE(view->Memo2->sectionViewportPosition(c) + view->Memo2->sectionSize(c), room)
                << header.toStdString() << (withFlags ? " with the flags" : "");
        }
    }
}

TEST_F(ViewWindow, WritingAfterEditingWritesTheEditedText)
{
    auto view = makeView(dir.filePath(QStringLiteral("none.ini")));
    // These four clicks uncheck Point, Time, E and current, leaving only the cycle column, whose
    // header ends in a tab.
    view->CheckBox1->click();
    view->CheckBox3->click();
    view->CheckBox4->click();
    view->CheckBox5->click();
    view->Table->setData(view->Table->index(1, 0), QStringLiteral("edited by hand"));
    // The fake prompter hands out queued names; the name given without an extension is written as
    // table.txt.
    prompter.fileNames.push_back(dir.filePath(QStringLiteral("table")));
    view->BitBtn2Click();
    EXPECT_TRUE(prompter.messages.empty());
    // Row 1's cycle 2 is replaced by the edited text; the other rows keep cycles 1, 2 and 3.
    EXPECT_EQ(test::readBytes(dir.filePath(QStringLiteral("table.txt"))),
              QByteArray("Cycle\t\r\n1\r\nedited by hand\r\n2\r\n3\r\n"));

    // A cancelled dialog writes nothing.
    view->BitBtn2Click();
    // none.ini was never created, so table.txt must stay the folder's only file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("table.txt")});
}

TEST_F(ViewWindow, WriteFailureShowsTheSystemsMessage)
{
    auto view = makeView(dir.filePath(QStringLiteral("none.ini")));
    // afile becomes an ordinary empty file, so a path through it as a folder cannot be created and
    // the write must fail.
    QFile blocker(dir.filePath(QStringLiteral("afile")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    prompter.fileNames.push_back(dir.filePath(QStringLiteral("afile/table.txt")));
    view->BitBtn2Click();
    // The failure is reported once, as an error carrying a non-empty text.
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].icon, Prompter::Icon::Error);
    EXPECT_FALSE(prompter.messages[0].text.isEmpty());
}

// The old text control stopped at 5,000,000 characters and silently dropped
// the rest of a long measurement.
TEST_F(ViewWindow, LongTableKeepsEveryRowInViewClipboardAndFile)
{
    // 180001 points for PointCount 180000 fill slots 0..180000. The potential rises 10 µV a slot
    // from -1 V, so the last slot is at 0.800 V.
    std::vector<DataPoint> points(180001);
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = {-1.0 + 1e-5 * double(i), 1e-6 * std::sin(double(i) / 100)};
    source.Points = points;
    source.PointCount = 180000;
    source.CurrentUnitFactor = 1e-6;
    source.CurrentDigits = 3;
    // With 100000 points a cycle, the last row falls in cycle 2; its time is 180000 · 0.01 =
    // 1800.000 s.
    source.PointsPerCycle = 100000;
    auto view = makeView(dir.filePath(QStringLiteral("none.ini")));

    EXPECT_EQ(view->Memo1->model()->rowCount(), 180001);
    view->BitBtn1Click();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_GT(copied.size(), 5'000'000);
    // BitBtn1Click copies the whole table as ViewTable gives it for the window's chosen columns.
    EXPECT_EQ(copied, ViewTable(view->Columns(), source));
    EXPECT_TRUE(copied.endsWith(QStringLiteral("180000\t2\t1800.000\t0.800\t0.1322")));

    prompter.fileNames.push_back(dir.filePath(QStringLiteral("long.txt")));
    view->BitBtn2Click();
    const QByteArray written = test::readBytes(dir.filePath(QStringLiteral("long.txt")));
    // The header plus 180001 rows make 180002 CRLF line ends.
    EXPECT_EQ(written.count("\r\n"), 180002);
    EXPECT_TRUE(written.endsWith("180000\t2\t1800.000\t0.800\t0.1322\r\n"));
}

} // namespace
} // namespace redox
