#include "analysis/CyclePeaks.h"
#include "app/cli/SimulatedRun.h"
#include "app/ui/HelpWindow.h"
#include "app_fixture.h"
#include "electrochem/CellKinds.h"
#include "measurement/RunPlan.h"
#include "series/SeriesFiles.h"
#include "files/DataFileLoad.h"
#include "support/ExportWriters.h"
#include "technique/Techniques.h"

#include <QAction>
#include <algorithm>
#include <QLocale>
#include <QRegularExpression>
#include <QTextBrowser>

namespace redox::test
{
namespace
{

// The help page as the operator opens it from the Help menu.
class HelpPage : public AppFixture
{
  protected:
    QString PageText()
    {
        FormChild<QAction>(Start(), "Helpindex1")->trigger();
        auto *help = Form().findChild<HelpWindow *>();
        EXPECT_NE(help, nullptr);
        return help ? help->Browser->toPlainText() : QString();
    }
};

// The operator meets these texts in the device dialog and looks them up on
// the help page; a reworded message must not leave the page behind.
TEST_F(HelpPage, HardwareSectionExplainsSetUpAndEveryDeviceTestText)
{
    const QString page = PageText();
    ASSERT_FALSE(page.isEmpty());
    for (const char *text : {"Connecting the hardware",
                             "modprobe ppdev",
                             "lp group",
                             "bidirectional",
                             "PS/2",
                             "EPP",
                             "BIOS",
                             "/proc/ioports",
                             "testing",
                             "OK",
                             "not ready",
                             "port in use by another program",
                             "the port cannot read (one-way SPP mode)",
                             "is missing: load the ppdev module",
                             "exists but access is denied",
                             "no parallel port at address",
                             "needs root rights",
                             "is locked out by the kernel",
                             "this kernel has no I/O port support",
                             "refused"}) {
        EXPECT_TRUE(page.contains(QLatin1String(text))) << text;
    }
}

// The page tells how a speed with decimals is written in a file name; a
// changed rule must not leave the page behind.
// The simulated cell dialog offers every kind of cell with its fields and
// presets; the page names each kind, and each field beyond the couple's, as
// the dialog shows them.
TEST_F(HelpPage, SimulatorSectionNamesEveryCellKindAndItsOwnFields)
{
    const QString page = PageText();
    ASSERT_FALSE(page.isEmpty());
    const std::vector<electrochem::CellField> couple = electrochem::CoupleFields();
    for (const electrochem::CellKind &kind : electrochem::CellKinds()) {
        EXPECT_TRUE(page.contains(kind.name)) << kind.name.toStdString();
        for (const electrochem::CellField &field : kind.fields) {
            const bool coupleField = std::any_of(couple.begin(), couple.end(), [&](const auto &c) {
                return QLatin1String(c.key) == QLatin1String(field.key);
            });
            if (kind.hasCouple() && !coupleField)
                EXPECT_TRUE(page.contains(QStringLiteral("\"%1\"").arg(QLatin1String(field.key))))
                    << field.key;
        }
    }
}

TEST_F(HelpPage, SeriesSectionShowsTheFileNamesTheProgramWrites)
{
    const QString page = PageText();
    ASSERT_FALSE(page.isEmpty());
    EXPECT_TRUE(page.contains("Series of runs"));
    for (const char *speed : {"50", "2.5", "0.5"}) {
        const SeriesValueList list = ParseSeriesSpeeds(QLatin1String(speed));
        ASSERT_EQ(list.Values.size(), 1u) << speed;
        const QString name = SeriesFileName("fc", list.Values[0]);
        EXPECT_TRUE(page.contains(name)) << name.toStdString();
    }
}

// A series of another field than the speed names its files by that field's
// unit, or by the field for a count; the page shows such names as the
// program writes them, from the fields of cyclic voltammetry.
TEST_F(HelpPage, SeriesSectionShowsTheFileNamesOfAnotherField)
{
    const QString page = PageText();
    const struct {
        const char *key, *value;
    } cases[] = {{"P start", "-100"}, {"Cycles", "3"}};
    for (const auto &c : cases) {
        const TechniqueField *field = nullptr;
        for (const TechniqueField &f : CyclicVoltammetry().Fields())
            if (QLatin1String(f.settingsKey) == QLatin1String(c.key))
                field = &f;
        ASSERT_NE(field, nullptr) << c.key;
        const SeriesParameter parameter{QString::fromUtf8(field->settingsKey),
                                        QString::fromUtf8(field->caption),
                                        QString::fromUtf8(field->unit)};
        const SeriesValueList list = ParseSeriesValues(QLatin1String(c.value), parameter);
        ASSERT_EQ(list.Values.size(), 1u) << c.key;
        const QString name = SeriesFileName("fc", list.Values[0], parameter);
        EXPECT_TRUE(page.contains(name)) << name.toStdString();
    }
}

// The fit and the study say in words why a value is no result or a file
// is left out; each of those words is explained on the page.
TEST_F(HelpPage, FitAndStudyExplainWhatTheyLeaveOut)
{
    const QString page = PageText();
    ASSERT_FALSE(page.isEmpty());
    for (const char *text : {"Converged after N iterations.",
                             "Stopped after N iterations without converging.",
                             "Fit cancelled.",
                             "Not fitted:",
                             "not determined",
                             "at the upper bound",
                             "0.99",
                             "Area=0",
                             "Use peaks read from flagged points",
                             "no cathodic peak",
                             "pure noise",
                             "same sweep speed",
                             "--area: '0' is not a positive number"}) {
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text;
    }
}

// The limits the page names are the program's own: a changed limit must not
// leave the page behind.
TEST_F(HelpPage, FilesAndCommandLineSectionsNameTheLimitsInForce)
{
    const QString page = PageText();
    ASSERT_FALSE(page.isEmpty());
    const QString runHours =
        QStringLiteral("more than %1 hours").arg(cli::kMostSimulatedSeconds / 3600);
    EXPECT_TRUE(page.contains(runHours)) << runHours.toStdString();
    const QString points =
        QLocale(QLocale::English).toString(MaxRunPoints) + QStringLiteral(" points");
    EXPECT_TRUE(page.contains(points)) << points.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral(".redoxlab-save")));
}

// Every export layout the program reads is named on the page as the
// description of a file read from it names it, with what a save drops.
TEST_F(HelpPage, FilesSectionNamesEveryExportLayoutItReads)
{
    const QString page = PageText();
    ASSERT_FALSE(page.isEmpty());
    std::vector<Sample> run;
    for (int k : {0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0})
        run.push_back({0.01 * k, 1e-6 * k, 0.1 * double(run.size()), 1});
    for (QByteArray (*write)(const std::vector<Sample> &) :
         {GenericCsv, GenericSemicolons, QuotedTab, HeaderCount, MethodHeader, SectionTable}) {
        LoadedDataFile file;
        QString error;
        ASSERT_TRUE(ReadDataBytes(write(run), QStringLiteral("export.txt"), file, &error))
            << error.toStdString();
        ASSERT_FALSE(file.Description.isEmpty());
        static const QRegularExpression format(QStringLiteral("^Imported from an? (.+)\\.$"));
        const QString name = format.match(file.Description.first()).captured(1);
        EXPECT_FALSE(name.isEmpty()) << file.Description.first().toStdString();
        EXPECT_TRUE(page.contains(name)) << name.toStdString();
    }
    for (const char *text : {"redoxlab --import FILE -o OUT.rxd", "Instrument exports",
                             "Dropped are: each point's time", "where a number belongs"})
        EXPECT_TRUE(page.contains(QLatin1String(text))) << text;
}

// Every technique's keys are on the page as the settings and files spell
// them, with the command line's choice of it.
TEST_F(HelpPage, TechniquesSectionNamesEveryKeyOfEveryTechnique)
{
    const QString page = PageText();
    ASSERT_FALSE(page.isEmpty());
    for (const Technique *technique : Techniques()) {
        if (technique == &CyclicVoltammetry())
            continue;
        const QString option = QStringLiteral("--technique ") + technique->Key();
        EXPECT_TRUE(page.contains(option)) << option.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("Technique=") + technique->Key()));
        for (const TechniqueField &field : technique->Fields()) {
            EXPECT_TRUE(page.contains(QLatin1String(field.settingsKey))) << field.settingsKey;
            EXPECT_TRUE(page.contains(QLatin1String(field.caption))) << field.caption;
        }
    }
}

// The peaks window says why a value is missing; each of its words is
// explained on the page, in quotes as the window writes it.
TEST_F(HelpPage, PeaksSectionExplainsEveryReasonForAMissingValue)
{
    const QString page = PageText();
    ASSERT_FALSE(page.isEmpty());
    std::vector<CyclePeaks> rows(3);
    rows[0].anodicMissing = MissingPeak::Clipped;
    rows[0].cathodic = PeakFit{1, 0.37, -1e-6, 0};
    rows[1].anodic = PeakFit{1, 0.43, 1e-6, 0};
    for (CyclePeaks &row : rows)
        row.halfWave = row.separation = row.ratio = std::numeric_limits<double>::quiet_NaN();
    QStringList reasons;
    const QStringList lines = PeakTableText(rows, 1e-6, "uA").split("\r\n", Qt::SkipEmptyParts);
    for (int i = 1; i < lines.size(); ++i)
        for (const QString &cell : lines[i].split('\t'))
            if (cell.contains(QRegularExpression("[a-z]")) && !reasons.contains(cell))
                reasons << cell;
    EXPECT_EQ(reasons.size(), 5) << reasons.join(", ").toStdString();
    for (const QString &reason : reasons)
        EXPECT_TRUE(page.contains(u'"' + reason + u'"')) << reason.toStdString();
}

} // namespace
} // namespace redox::test
