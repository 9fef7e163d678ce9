#include "app_fixture.h"
#include "files/ui/ColumnChoiceDialog.h"

#include <QComboBox>
#include <QFile>

namespace redox::test
{
namespace
{

// A triangle from 0 up to 300 mV and back, in uA, with `heading` above.
QByteArray Triangle(const char *heading)
{
    QByteArray text = QByteArray(heading) + "\r\n";
    for (const char *row :
         {"0;1,5", "100;2,5", "200;3,5", "300;4,5", "200;1,0", "100;0,5", "0;0,0"})
        text += QByteArray(row) + "\r\n";
    return text;
}

class OpeningExports : public AppFixture
{
  protected:
    QString Write(const char *name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

// An export opens like a data file, but a save asks for a name and offers
// a data file beside it: the export is never overwritten.
TEST_F(OpeningExports, AnExportOpensAndIsSavedAsADataFileOfItsOwn)
{
    TSDIAppForm &form = Start();
    const QString csv = Write("run.csv", Triangle("E/mV;I/uA"));
    ASSERT_TRUE(windows->Commands->OpenFile(csv));
    EXPECT_EQ(form.Document().Data().PointCount, 7);
    EXPECT_DOUBLE_EQ(form.Document().Data().Points[3].Potential, 0.3);
    EXPECT_NEAR(form.Document().Data().Points[3].Current, 4.5e-6, 1e-15);
    EXPECT_EQ(form.CurrUnitBox->currentText(), QStringLiteral("uA"));
    EXPECT_TRUE(form.windowTitle().contains(QStringLiteral("run.csv")));
    EXPECT_TRUE(form.Document().Data().AskFileName);
    EXPECT_EQ(form.Document().Data().DataFileName, dir.filePath(QStringLiteral("run.rxd")));

    prompter.fileNames.push_back(std::nullopt);
    FormChild<QAction>(form, "FileSave1")->trigger();
    ASSERT_FALSE(prompter.fileDirs.empty());
    EXPECT_EQ(prompter.fileDirs.back(), dir.filePath(QStringLiteral("run.rxd")));
    QFile kept(csv);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), Triangle("E/mV;I/uA"));
}

// Headings the program does not know: the operator picks the columns once,
// and the next file with those headings opens without the question. A
// cancelled choice leaves the points on screen.
TEST_F(OpeningExports, UnknownColumnsAreChosenOnceForTheirHeadings)
{
    TSDIAppForm &form = Start();
    const QString first = Write("first.txt", Triangle("Spannung;Strom"));
    int asked = 0;
    prompter.onExec = [&](QDialog &dialog) {
        ++asked;
        auto &columns = dynamic_cast<ColumnChoiceDialog &>(dialog);
        columns.PotentialUnitBox->setCurrentText(QStringLiteral("mV"));
        columns.CurrentColumnUnitBox->setCurrentText(QStringLiteral("uA"));
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(windows->Commands->OpenFile(first));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(prompter.execTitles.back(), QStringLiteral("Columns"));
    EXPECT_DOUBLE_EQ(form.Document().Data().Points[3].Potential, 0.3);
    EXPECT_NEAR(form.Document().Data().Points[3].Current, 4.5e-6, 1e-15);

    const QString second = Write("second.txt", Triangle("Spannung;Strom").replace("4,5", "9,5"));
    ASSERT_TRUE(windows->Commands->OpenFile(second));
    EXPECT_EQ(asked, 1) << "the headings' columns are remembered";
    EXPECT_NEAR(form.Document().Data().Points[3].Current, 9.5e-6, 1e-15);

    prompter.onExec = [&](QDialog &) { return int(QDialog::Rejected); };
    const QString other = Write("other.txt", Triangle("a;b"));
    EXPECT_FALSE(windows->Commands->OpenFile(other));
    EXPECT_NEAR(form.Document().Data().Points[3].Current, 9.5e-6, 1e-15) << "the points stay";
    EXPECT_TRUE(prompter.messages.empty()) << "a cancel is no error";
}

} // namespace
} // namespace redox::test
