/*
 * Builds the print page setup dialog, which owns the QPrinter and keeps a scaled mock-up of the
 * sheet in step with the controls. The controls are built once with fixed geometry, then the
 * settings are read from the profile file and applied. Changes to orientation, margins, grid, font
 * or printer all end in Panel1Click. Panel1Click pushes the orientation to the printer, reads its
 * paper size and places the preview shapes and labels from ComputePreview. The dialog's state is
 * read back as PageSettings for saving and as ReportStyle and ReportSectionChoice for printing.
 */
#include "printing/ui/TPage.h"

#include "common/NumberText.h"
#include "common/ProfileFile.h"
#include "common/ui/Named.h"
#include "common/ui/Prompter.h"
#include "printing/PagePreview.h"
#include "printing/ui/PreviewShape.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>

namespace redox
{

namespace
{

constexpr int CurveSampleHeight = 3;

// The parent widget owns the new label, and its height defaults to 17 px.
QLabel *Caption(const QString &text, QWidget *parent, int x, int y, int w, int h = 17)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(x, y, w, h);
    return label;
}

// Shapes let mouse events through unless clickable, so a press on them reaches Panel1 and its
// event filter.
PreviewShape *Shape(const char *name, QWidget *parent, const QPen &pen, bool clickable = false)
{
    auto *shape = Named(new PreviewShape(parent), name);
    shape->setPen(pen);
    // Clicks on the preview belong to the sheet, except on the curve sample.
    shape->setAttribute(Qt::WA_TransparentForMouseEvents, !clickable);
    return shape;
}

void PlaceLabel(QLabel *label, QPoint pos, int width)
{
    // The width is clamped to 0 so a negative layout width never reaches setGeometry, and the
    // height follows the label's font.
    label->setGeometry(pos.x(), pos.y(), std::max(0, width), label->sizeHint().height());
}

} // namespace

QString PrinterDisplayName(const QPrinter &printer)
{
    // PDF output shows only the file name without folders, or just "PDF file" until a name is set.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const QString file = printer.outputFileName();
        return file.isEmpty() ? QStringLiteral("PDF file")
                              : QStringLiteral("PDF file ") + QFileInfo(file).fileName();
    }
    return printer.printerName();
}

TPage::TPage(const QString &settingsPath, Prompter &prompter, QWidget *parent)
    : QDialog(parent), prompter_(prompter),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // Without any printer the report goes to a PDF file.
    if (printer_->outputFormat() == QPrinter::NativeFormat && printer_->printerName().isEmpty())
        printer_->setOutputFormat(QPrinter::PdfFormat);
    // The controls must exist before FormCreate writes the saved settings into them.
    BuildControls();
    FormCreate(settingsPath);
}

TPage::~TPage() = default;

void TPage::BuildControls()
{
    setObjectName(QStringLiteral("Page"));
    setWindowTitle(QStringLiteral("Print report"));
    setFixedSize(443, 412);

    Label1 = Named(Caption(QStringLiteral("Printer:"), this, 8, 8, 56), "Label1");
    Label2 = Named(Caption(QString(), this, 68, 8, 367), "Label2");
    Label6 = Named(Caption(QStringLiteral("Paper size:"), this, 8, 28, 70), "Label6");
    Label7 = Named(Caption(QString(), this, 80, 28, 200), "Label7");

    PageBox = Named(new QGroupBox(QStringLiteral(" Page "), this), "PageBox");
    PageBox->setGeometry(8, 52, 212, 236);
    Panel1 = Named(new QFrame(PageBox), "Panel1");
    Panel1->setAutoFillBackground(true);
    QPalette sheet = Panel1->palette();
    sheet.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(sheet);
    // The filter turns a press on the sheet into a preview refresh.
    Panel1->installEventFilter(this);

    // Sibling widgets stack in creation order, so this dotted margin box lies under the frame,
    // grid, rule, curve and labels made after it.
    Shape5 = Shape("Shape5", Panel1, QPen(QColor(128, 128, 128), 1, Qt::DotLine));
    Shape6 = Shape("Shape6", Panel1, QPen(Qt::black));
    const QPen silver(QColor(192, 192, 192));
    Shape1 = Shape("Shape1", Panel1, silver);
    Shape2 = Shape("Shape2", Panel1, silver);
    Shape3 = Shape("Shape3", Panel1, silver);
    Shape4 = Shape("Shape4", Panel1, silver);
    Shape7 = Shape("Shape7", Panel1, QPen(Qt::black));
    // Only CLine accepts clicks, and its mouseDown opens the colour chooser.
    CLine = Shape("CLine", Panel1, QPen(Qt::blue), true);
    CLine->setCursor(Qt::PointingHandCursor);
    CLine->setToolTip(QStringLiteral("Color of capacitance line"));
    connect(CLine, &PreviewShape::mouseDown, this, &TPage::CLineMouseDown);
    Label8 = Named(new QLabel(QStringLiteral("Cyclic voltammetry"), Panel1), "Label8");
    Label5 = Named(new QLabel(QStringLiteral("Description"), Panel1), "Label5");

    Orientation1 = Named(new QGroupBox(QStringLiteral(" Orientation "), this), "Orientation1");
    Orientation1->setGeometry(228, 52, 207, 64);
    PortraitButton = Named(new QRadioButton(QStringLiteral("Portrait"), Orientation1), "Portrait");
    PortraitButton->setGeometry(10, 20, 180, 18);
    LandscapeButton =
        Named(new QRadioButton(QStringLiteral("Landscape"), Orientation1), "Landscape");
    LandscapeButton->setGeometry(10, 40, 180, 18);
    // Ids 0 and 1 are the stored orientation index, and checkedId gives -1 when neither button is
    // checked.
    orientationGroup_ = new QButtonGroup(this);
    orientationGroup_->addButton(PortraitButton, 0);
    orientationGroup_->addButton(LandscapeButton, 1);
    // idClicked fires only on user clicks, not on setChecked, so callers of SetOrientationIndex
    // refresh the preview themselves.
    connect(orientationGroup_, &QButtonGroup::idClicked, this, [this] { Panel1Click(); });

    MarginsBox = Named(new QGroupBox(QStringLiteral(" Margins [cm] "), this), "MarginsBox");
    MarginsBox->setGeometry(228, 122, 207, 76);
    auto marginEdit = [this](const char *name, const QString &caption, int x, int y) {
        Caption(caption, MarginsBox, x, y + 2, 44);
        auto *edit = Named(new QLineEdit(MarginsBox), name);
        edit->setGeometry(x + 44, y, 50, 22);
        // Every keystroke in a margin edit refreshes the preview.
        connect(edit, &QLineEdit::textChanged, this, [this] { Panel1Click(); });
        return edit;
    };
    Top = marginEdit("Top", QStringLiteral("Top"), 8, 20);
    Bottom = marginEdit("Bottom", QStringLiteral("Bottom"), 106, 20);
    Left = marginEdit("Left", QStringLiteral("Left"), 8, 46);
    Right = marginEdit("Right", QStringLiteral("Right"), 106, 46);

    Grid = Named(new QCheckBox(QStringLiteral("Visible grid"), this), "Grid");
    Grid->setGeometry(228, 206, 160, 20);
    connect(Grid, &QCheckBox::toggled, this, [this] { Panel1Click(); });

    Caption(QStringLiteral("Line width"), this, 228, 236, 70);
    CWidth = Named(new QSpinBox(this), "CWidth");
    // Saved widths outside 1 to 20 are clamped by the spin box.
    CWidth->setRange(1, 20);
    CWidth->setGeometry(300, 232, 56, 24);

    Button1 = Named(new QPushButton(QStringLiteral("&Font"), this), "Button1");
    Button1->setGeometry(228, 262, 100, 28);
    connect(Button1, &QPushButton::clicked, this, &TPage::Button1Click);

    SectionsBox = Named(new QGroupBox(QStringLiteral(" Sections "), this), "SectionsBox");
    SectionsBox->setGeometry(8, 294, 427, 70);
    auto sectionBox = [this](const char *name, const QString &caption, int x, int y) {
        auto *box = Named(new QCheckBox(caption, SectionsBox), name);
        box->setGeometry(x, y, 140, 20);
        return box;
    };
    PeaksSection = sectionBox("PeaksSection", QStringLiteral("Pea&ks table"), 10, 20);
    StudySection = sectionBox("StudySection", QStringLiteral("St&udy results"), 150, 20);
    FitSection = sectionBox("FitSection", QStringLiteral("Fi&t results"), 290, 20);
    FlagsSection = sectionBox("FlagsSection", QStringLiteral("Fla&gged points"), 10, 44);
    CellSection = sectionBox("CellSection", QStringLiteral("Ce&ll and electrode"), 150, 44);

    Button4 = Named(new QPushButton(QStringLiteral("Printer &setup"), this), "Button4");
    Button4->setGeometry(8, 374, 120, 28);
    connect(Button4, &QPushButton::clicked, this, &TPage::Button4Click);
    PreviewButton = Named(new QPushButton(QStringLiteral("Pre&view"), this), "PreviewButton");
    PreviewButton->setGeometry(136, 374, 100, 28);
    Button2 = Named(new QPushButton(QStringLiteral("&Print"), this), "Button2");
    Button2->setGeometry(266, 374, 80, 28);
    Button2->setDefault(true);
    // Print only accepts the dialog; the printing is done by whoever ran it, once exec returns.
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
    Button3 = Named(new QPushButton(QStringLiteral("&Cancel"), this), "Button3");
    Button3->setGeometry(355, 374, 80, 28);
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
}

void TPage::FormCreate(const QString &settingsPath)
{
    const ProfileFile file(settingsPath);
    ApplySettings(PageSettings::Read(file));
    // One refresh runs after all the settings are in, because their signals were blocked while
    // they were applied.
    Panel1Click();
}

void TPage::ApplySettings(const PageSettings &s)
{
    // The controls' own handlers would refresh the preview for every key;
    // one refresh follows at the end instead.
    const QSignalBlocker blockTop(Top), blockBottom(Bottom), blockLeft(Left), blockRight(Right),
        blockGrid(Grid);
    // The orientation buttons need no blocker, because setChecked does not emit idClicked.
    SetOrientationIndex(s.Orientation);
    Top->setText(s.MarginTop);
    Bottom->setText(s.MarginBottom);
    Left->setText(s.MarginLeft);
    Right->setText(s.MarginRight);
    SetCurveColor(s.CurveColor);
    CWidth->setValue(s.CurveWidth);
    Grid->setChecked(s.Grid);
    font_ = s.Font;
    fontColor_ = s.FontColor;
    PeaksSection->setChecked(s.Sections.Peaks);
    StudySection->setChecked(s.Sections.Study);
    FitSection->setChecked(s.Sections.Fit);
    FlagsSection->setChecked(s.Sections.Flags);
    CellSection->setChecked(s.Sections.Cell);
}

ReportSectionChoice TPage::Sections() const
{
    ReportSectionChoice c;
    c.Peaks = PeaksSection->isChecked();
    c.Study = StudySection->isChecked();
    c.Fit = FitSection->isChecked();
    c.Flags = FlagsSection->isChecked();
    c.Cell = CellSection->isChecked();
    return c;
}

int TPage::OrientationIndex() const
{
    // Returns -1 when neither button is checked, for example after a saved index other than 0 or
    // 1.
    return orientationGroup_->checkedId();
}

void TPage::SetOrientationIndex(int index)
{
    // Only 0 and 1 check a button; any other index clears both.
    if (index == 0 || index == 1) {
        orientationGroup_->button(index)->setChecked(true);
        return;
    }
    // An exclusive group will not let its checked button be unchecked, so exclusivity is lifted
    // while both are cleared.
    orientationGroup_->setExclusive(false);
    PortraitButton->setChecked(false);
    LandscapeButton->setChecked(false);
    orientationGroup_->setExclusive(true);
}

QColor TPage::CurveColor() const
{
    return CLine->pen().color();
}

void TPage::SetCurveColor(const QColor &color)
{
    // The sample is filled in the same colour as its outline, so it shows as a solid bar.
    CLine->setPen(QPen(color));
    CLine->setBrush(QBrush(color));
}

PageMargins TPage::Margins() const
{
    PageMargins m;
    // The margins are parsed from the edits' text on every call, not stored.
    m.Top = StrToFloat(Top->text());
    m.Bottom = StrToFloat(Bottom->text());
    m.Left = StrToFloat(Left->text());
    m.Right = StrToFloat(Right->text());
    return m;
}

void TPage::Panel1Click()
{
    // With no orientation checked, the printer keeps its own orientation.
    const int orientation = OrientationIndex();
    if (orientation == 0)
        printer_->setPageOrientation(QPageLayout::Portrait);
    else if (orientation == 1)
        printer_->setPageOrientation(QPageLayout::Landscape);

    Label2->setText(PrinterDisplayName(*printer_));

    // The paper size is read after the orientation change, so it comes from the printer in its new
    // orientation.
    const PrinterMetrics metrics = MetricsOfDevice(*printer_);
    paperWidth_ = PaperWidthCm(metrics);
    paperHeight_ = PaperHeightCm(metrics);
    Label7->setText(PaperSizeText(paperWidth_, paperHeight_));

    PreviewInput in;
    // Landscape is read from the printer's layout rather than the buttons, so it is set even when
    // neither button is checked.
    in.Landscape = printer_->pageLayout().orientation() == QPageLayout::Landscape;
    in.PaperWidth = paperWidth_;
    in.PaperHeight = paperHeight_;
    in.Margins = Margins();
    in.FontPointSize = FontPointSize(font_);
    in.CurveSampleHeight = CurveSampleHeight;
    const PreviewLayout p = ComputePreview(in);

    Panel1->setGeometry(p.Sheet);
    Shape5->setGeometry(p.MarginBox);
    Shape6->setGeometry(p.Frame);
    PreviewShape *grid[] = {Shape1, Shape2, Shape3, Shape4};
    for (int i = 0; i < 4; ++i) {
        grid[i]->setGeometry(p.Grid[i]);
        // The grid lines are placed either way but show only while "Visible grid" is checked.
        grid[i]->setVisible(Grid->isChecked());
    }
    Shape7->setGeometry(p.TitleRule);
    CLine->setGeometry(p.Curve);

    QFont title = font_;
    // The size is clamped to at least 1, so a very small preview still gives a valid point size.
    title.setPointSize(std::max(1, p.TitlePointSize));
    // The title is plain and black whatever the chosen font's style and colour; only the
    // description uses fontColor_.
    title.setBold(false);
    title.setItalic(false);
    title.setUnderline(false);
    title.setStrikeOut(false);
    Label8->setFont(title);
    QPalette titlePalette = Label8->palette();
    titlePalette.setColor(QPalette::WindowText, Qt::black);
    Label8->setPalette(titlePalette);
    PlaceLabel(Label8, p.TitlePos, p.TitleWidth);

    QFont description = font_;
    description.setPointSize(std::max(1, p.DescriptionPointSize));
    Label5->setFont(description);
    QPalette descriptionPalette = Label5->palette();
    descriptionPalette.setColor(QPalette::WindowText, fontColor_);
    Label5->setPalette(descriptionPalette);
    PlaceLabel(Label5, p.DescriptionPos, p.DescriptionWidth);
}

void TPage::Button1Click()
{
    // A cancelled font dialog keeps the old font, and the preview refreshes either way.
    if (const auto font = prompter_.font(font_))
        font_ = *font;
    Panel1Click();
}

void TPage::CLineMouseDown()
{
    // A cancelled colour dialog leaves the colour unchanged, and no full refresh is needed because
    // only CLine shows the colour.
    if (const auto color = prompter_.color(CurveColor()))
        SetCurveColor(*color);
}

void TPage::Button4Click()
{
    // The setup dialog may change the printer, paper or orientation, so the buttons are set from
    // the printer afterwards and the preview is rebuilt.
    prompter_.printerSetup(*printer_);
    SetOrientationIndex(printer_->pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0);
    Panel1Click();
}

bool TPage::eventFilter(QObject *watched, QEvent *event)
{
    // The event is still passed on after the refresh, so the press is not swallowed.
    if (watched == Panel1 && event->type() == QEvent::MouseButtonPress)
        Panel1Click();
    return QDialog::eventFilter(watched, event);
}

PageSettings TPage::Settings() const
{
    PageSettings s;
    s.Orientation = OrientationIndex();
    // Margins are saved as the typed text rather than as parsed numbers, so the edits come back
    // exactly as they were.
    s.MarginTop = Top->text();
    s.MarginBottom = Bottom->text();
    s.MarginLeft = Left->text();
    s.MarginRight = Right->text();
    s.CurveColor = CurveColor();
    s.CurveWidth = CWidth->value();
    s.Grid = Grid->isChecked();
    s.Font = font_;
    s.FontColor = fontColor_;
    s.Sections = Sections();
    return s;
}

void TPage::WriteSettings(ProfileFile &file) const
{
    Settings().Write(file);
}

ReportStyle TPage::Style() const
{
    ReportStyle style;
    // Unlike Settings, these margins are parsed numbers, and orientation and section choice are
    // left out; the printer itself carries the orientation.
    style.Margins = Margins();
    style.Font = font_;
    style.FontColor = fontColor_;
    style.CurveColor = CurveColor();
    style.CurveWidth = CWidth->value();
    style.Grid = Grid->isChecked();
    return style;
}

} // namespace redox
