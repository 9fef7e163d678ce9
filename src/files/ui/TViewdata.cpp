#include "files/ui/TViewdata.h"

#include "common/ProfileFile.h"
#include "common/TextFile.h"
#include "common/ui/Prompter.h"
#include "files/DataFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace redox {

namespace {

QCheckBox *makeCheckBox(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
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

    // Header and table share one fixed-pitch font and tab width, so the
    // header cells stand over their columns.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const qreal tabWidth = QFontMetricsF(fixed).horizontalAdvance(QLatin1Char('0')) * 12;

    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setEnabled(false);
    Memo2->setFont(fixed);
    Memo2->setTabStopDistance(tabWidth);
    Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo2->setFixedHeight(QFontMetrics(fixed).lineSpacing() + 12);

    // No character limit: a long measurement keeps every row.
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFont(fixed);
    Memo1->setTabStopDistance(tabWidth);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    GroupBox1 = new QGroupBox(QStringLiteral(" Show data "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    CheckBox1 = makeCheckBox(GroupBox1, "CheckBox1", QStringLiteral("Point number"));
    CheckBox2 = makeCheckBox(GroupBox1, "CheckBox2", QStringLiteral("Cycle number"));
    CheckBox3 = makeCheckBox(GroupBox1, "CheckBox3", QStringLiteral("Time"));
    CheckBox4 = makeCheckBox(GroupBox1, "CheckBox4", QStringLiteral("Potential"));
    CheckBox5 = makeCheckBox(GroupBox1, "CheckBox5", QStringLiteral("Current"));
    auto *boxes = new QVBoxLayout(GroupBox1);
    for (QCheckBox *box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5}) {
        boxes->addWidget(box);
        connect(box, &QCheckBox::clicked, this, &TViewdata::Refresh);
    }

    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Copy data to clipboard"));
    BitBtn1->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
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

    auto *tableColumn = new QVBoxLayout;
    tableColumn->addWidget(Memo2);
    tableColumn->addWidget(Memo1, 1);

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
    layout->addLayout(tableColumn, 1);
    layout->addLayout(side);
    setFixedSize(640, 440);

    FormCreate(settingsPath);
}

void TViewdata::FormCreate(const QString &settingsPath)
{
    const ProfileFile settings(settingsPath);
    initialDirectory_ = settings.ReadString(QStringLiteral("Setup"),
                                            QStringLiteral("Initial directory"), QString());
    const QString section = QStringLiteral("View data");
    CheckBox1->setChecked(settings.ReadBool(section, QStringLiteral("Point number"), true));
    CheckBox2->setChecked(settings.ReadBool(section, QStringLiteral("Cycle number"), true));
    CheckBox3->setChecked(settings.ReadBool(section, QStringLiteral("Time"), true));
    CheckBox4->setChecked(settings.ReadBool(section, QStringLiteral("Potential"), true));
    CheckBox5->setChecked(settings.ReadBool(section, QStringLiteral("Current"), true));
    Refresh();
}

ViewColumns TViewdata::Columns() const
{
    return {CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked(),
            CheckBox4->isChecked(), CheckBox5->isChecked()};
}

void TViewdata::Refresh()
{
    const ViewSource data = source_ ? source_() : ViewSource{};
    const ViewColumns columns = Columns();
    Memo2->setPlainText(ViewHeader(columns, data.CurrUnitBox));
    Memo1->setPlainText(ViewTable(columns, data));
}

void TViewdata::BitBtn1Click()
{
    Memo1->selectAll();
    QApplication::clipboard()->setText(Memo1->toPlainText());
}

void TViewdata::BitBtn2Click()
{
    int filter = 0;
    const std::optional<QString> chosen =
        prompter_.saveFileName(QStringLiteral("Write data to text file"), initialDirectory_,
                               {QStringLiteral("Data text file (*.txt)")}, &filter);
    if (!chosen)
        return;
    const QString path = WithDefaultSuffix(*chosen, QStringLiteral("txt"));
    const QString header = Memo2->toPlainText().section(u'\n', 0, 0);
    QString error;
    if (!WriteFileAtomic(path, ViewFileBytes(header, Memo1->toPlainText()), &error))
        prompter_.message(Prompter::Icon::Error, QStringLiteral("Error"), error, Prompter::Ok);
}

void TViewdata::Button1Click()
{
    accept();
}

void TViewdata::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        Refresh();
    QDialog::showEvent(event);
}

} // namespace redox
