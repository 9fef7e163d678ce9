/*
 * Shows the current measurement as a table in the "View data text" dialog, with check boxes
 * choosing which columns appear, and lets the operator copy it or write it to a text file. The
 * data comes from the source callback on each Refresh: once at construction through FormCreate, on
 * every check-box click, and whenever the program shows the dialog. Copy and save take their text
 * from the same model as the screen, so they follow the same columns.
 */
#include "files/ui/TViewdata.h"

#include "common/ProfileFile.h"
#include "common/TextFile.h"
#include "common/ui/Prompter.h"
#include "files/DataFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace redox {

namespace {

QCheckBox *makeCheckBox(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    // Every box starts checked; FormCreate then sets the stored states.
    box->setChecked(true);
    return box;
}

} // namespace

TViewdata::TViewdata(const QString &settingsPath, std::function<ViewSource()> source,
                     Prompter &prompter, QWidget *parent)
    : QDialog(parent), source_(std::move(source)), prompter_(prompter)
{
    setObjectName(QStringLiteral("Viewdata"));
    setWindowTitle(QStringLiteral("View data text"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // A table over a model rather than a text control: every row of a long
    // measurement is kept, and only the rows on screen are ever formatted.
    Table = new DataViewModel(this);
    Memo1 = new QTableView(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setModel(Table);
    Memo1->setWordWrap(false);
    Memo1->setShowGrid(false);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->verticalHeader()->hide();
    Memo1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed rows one line plus 4 pixels high mean the rows are never measured one by one.
    Memo1->verticalHeader()->setDefaultSectionSize(Memo1->fontMetrics().lineSpacing() + 4);

    // Memo2 is the table's own horizontal header, not a separate widget, and its texts come from
    // the model.
    Memo2 = Memo1->horizontalHeader();
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setSectionsClickable(false);
    Memo2->setSectionsMovable(false);
    // The last column stretches to fill whatever width the others leave.
    Memo2->setStretchLastSection(true);

    GroupBox1 = new QGroupBox(QStringLiteral(" Show data "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    CheckBox1 = makeCheckBox(GroupBox1, "CheckBox1", QStringLiteral("Point number"));
    CheckBox2 = makeCheckBox(GroupBox1, "CheckBox2", QStringLiteral("Cycle number"));
    CheckBox3 = makeCheckBox(GroupBox1, "CheckBox3", QStringLiteral("Time"));
    CheckBox4 = makeCheckBox(GroupBox1, "CheckBox4", QStringLiteral("Potential"));
    CheckBox5 = makeCheckBox(GroupBox1, "CheckBox5", QStringLiteral("Current"));
    CheckBox6 = makeCheckBox(GroupBox1, "CheckBox6", QStringLiteral("Flags"));
    CheckBox6->setToolTip(QStringLiteral("Clipped, late, few readings or gap, as the data file's "
                                         "[Flags] section names them"));
    auto *boxes = new QVBoxLayout(GroupBox1);
    for (QCheckBox *box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6}) {
        boxes->addWidget(box);
        // Only clicks refresh, not setChecked, so FormCreate's six state changes cost a single
        // Refresh at their end.
        connect(box, &QCheckBox::clicked, this, &TViewdata::Refresh);
    }

    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Copy data to clipboard"));
    BitBtn1->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
    // When the icon theme has no copy icon, the button shows text instead of being blank.
    if (BitBtn1->icon().isNull())
        BitBtn1->setText(QStringLiteral("Copy"));
    connect(BitBtn1, &QPushButton::clicked, this, &TViewdata::BitBtn1Click);

    BitBtn2 = new QPushButton(this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setToolTip(QStringLiteral("Write data to text file"));
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    connect(BitBtn2, &QPushButton::clicked, this, &TViewdata::BitBtn2Click);

    Button1 = new QPushButton(QStringLiteral("&Close"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TViewdata::Button1Click);


    auto *fileButtons = new QHBoxLayout;
    fileButtons->addWidget(BitBtn1);
    fileButtons->addWidget(BitBtn2);
    fileButtons->addStretch(1);

    auto *side = new QVBoxLayout;
    side->addWidget(GroupBox1);
    side->addLayout(fileButtons);
    side->addStretch(1);
    side->addWidget(Button1);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Memo1, 1);
    layout->addLayout(side);
    // The size is fixed, and the table takes the width the side panel leaves.
    setFixedSize(640, 440);

    // FormCreate runs after every widget exists, because it sets the check boxes and refreshes the
    // table.
    FormCreate(settingsPath);
}

void TViewdata::FormCreate(const QString &settingsPath)
{
    const ProfileFile settings(settingsPath);
    // The initial directory is the folder the save dialog starts in.
    initialDirectory_ = settings.ReadString(QStringLiteral("Setup"),
                                            QStringLiteral("Initial directory"), QString());
    const QString section = QStringLiteral("View data");
    // A missing key leaves its column shown.
    CheckBox1->setChecked(settings.ReadBool(section, QStringLiteral("Point number"), true));
    CheckBox2->setChecked(settings.ReadBool(section, QStringLiteral("Cycle number"), true));
    CheckBox3->setChecked(settings.ReadBool(section, QStringLiteral("Time"), true));
    CheckBox4->setChecked(settings.ReadBool(section, QStringLiteral("Potential"), true));
    CheckBox5->setChecked(settings.ReadBool(section, QStringLiteral("Current"), true));
    // Off unless asked for: the text files written from the view stay as they were.
    CheckBox6->setChecked(settings.ReadBool(section, QStringLiteral("Flags"), false));
    Refresh();
}

ViewColumns TViewdata::Columns() const
{
    return {CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked(),
            CheckBox4->isChecked(), CheckBox5->isChecked(), CheckBox6->isChecked()};
}

void TViewdata::Refresh()
{
    // Without a source, the table is rebuilt from an empty ViewSource.
    const ViewSource data = source_ ? source_() : ViewSource{};
    Table->Rebuild(Columns(), data);
    // Each column as wide as its header and the rows in view need, so that
    // the columns fit beside one another and the last header ("i [µA]") is
    // not cut off at the edge. Only the rows near the top are measured.
    Memo1->resizeColumnsToContents();
}

void TViewdata::BitBtn1Click()
{
    // Selecting all only marks the table on screen. The clipboard gets the model's whole table
    // text, not the selected cells.
    Memo1->selectAll();
    QApplication::clipboard()->setText(Table->TableText());
}

void TViewdata::BitBtn2Click()
{
    int filter = 0;
    const std::optional<QString> chosen =
        prompter_.saveFileName(QStringLiteral("Write data to text file"), initialDirectory_,
                               {QStringLiteral("Data text file (*.txt)")}, &filter);
    // A cancelled save dialog writes nothing.
    if (!chosen)
        return;
    const QString path = WithDefaultSuffix(*chosen, QStringLiteral("txt"));
    QString error;
    // Only a failed write is reported; a successful one says nothing.
    if (!WriteFileAtomic(path, Table->FileBytes(), &error))
        prompter_.message(Prompter::Icon::Error, QStringLiteral("Error"), error, Prompter::Ok);
}

void TViewdata::Button1Click()
{
    accept();
}

void TViewdata::showEvent(QShowEvent *event)
{
    // Spontaneous shows come from the window system, for instance on restoring a minimised window.
    // Only shows made by the program refresh, so the table picks up a measurement that changed
    // while the dialog was hidden.
    if (!event->spontaneous())
        Refresh();
    QDialog::showEvent(event);
}

} // namespace redox
