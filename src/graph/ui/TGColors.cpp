/*
 * Builds the colour dialog: a small preview of two line shapes on a background shape inside a
 * frame, plus one button per colour. The constructor reads the colours from the settings file.
 * Each colour button opens the prompter's colour chooser and stores the result in the preview
 * shapes themselves. Colors reads the colours back from those shapes and WriteSettings saves them,
 * so the shapes are the only place the chosen colours are held.
 */
#include "graph/ui/TGColors.h"

#include "common/ProfileFile.h"
#include "common/ui/Prompter.h"
#include "graph/ui/ColorShape.h"

#include <QFrame>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace redox
{

TGColors::TGColors(const QString &settingsPath, Prompter &prompter, QWidget *parent)
    : QDialog(parent), prompter_(prompter)
{
    setObjectName(QStringLiteral("TGColors"));
    setWindowTitle(QStringLiteral("Graph colors"));

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    // The preview uses fixed pixel geometry: the 121 x 97 background sits 8 pixels inside the
    // frame, and the 2 pixel lines lie 32 and 64 pixels down inside it.
    Bevel1->setFixedSize(137, 113);
    Bkg = new ColorShape(Bevel1);
    Bkg->setObjectName(QStringLiteral("Bkg"));
    Bkg->setGeometry(8, 8, 121, 97);
    // The lines are children of the background shape, so their geometry is relative to it and they
    // paint over it.
    CLine = new ColorShape(Bkg);
    CLine->setObjectName(QStringLiteral("CLine"));
    CLine->setGeometry(8, 32, 105, 2);
    PLine = new ColorShape(Bkg);
    PLine->setObjectName(QStringLiteral("PLine"));
    PLine->setGeometry(8, 64, 105, 2);

    auto makeButton = [this](const char *name, const QString &caption) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    Button1 = makeButton("Button1", QStringLiteral("OK"));
    Button1->setDefault(true);
    Button2 = makeButton("Button2", QStringLiteral("Current line"));
    Button3 = makeButton("Button3", QStringLiteral("Additional line"));
    Button4 = makeButton("Button4", QStringLiteral("Background"));

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    buttons->addWidget(Button4);
    buttons->addStretch();
    buttons->addWidget(Button1);
    auto *layout = new QGridLayout(this);
    layout->addWidget(Bevel1, 0, 0, Qt::AlignTop);
    layout->addLayout(buttons, 0, 1);
    // The dialog keeps the size of its fixed preview and buttons, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &TGColors::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TGColors::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TGColors::Button4Click);

    const GraphColors colors = ReadGraphColors(ProfileFile(settingsPath));
    // Each line gets one colour for both pen and brush, so the thin line shows a single colour;
    // Colors reads the pen colour back.
    CLine->SetPenColor(colors.CurrentLine);
    CLine->SetBrushColor(colors.CurrentLine);
    PLine->SetPenColor(colors.AdditionalLine);
    PLine->SetBrushColor(colors.AdditionalLine);
    Bkg->SetBrushColor(colors.Background);
}

GraphColors TGColors::Colors() const
{
    // The line colours come from the pens and the background colour from the brush, matching what
    // the constructor and the buttons set.
    return GraphColors{CLine->PenColor(), PLine->PenColor(), Bkg->BrushColor()};
}

void TGColors::WriteSettings(ProfileFile &file) const
{
    WriteGraphColors(file, Colors());
}

QColor TGColors::ChooseColor(const QColor &start)
{
    return prompter_.color(start).value_or(start);
}

void TGColors::Button2Click()
{
    // The chooser starts at the line's pen colour, which is the value Colors reports.
    const QColor color = ChooseColor(CLine->PenColor());
    CLine->SetPenColor(color);
    CLine->SetBrushColor(color);
}

void TGColors::Button3Click()
{
    const QColor color = ChooseColor(PLine->PenColor());
    PLine->SetPenColor(color);
    PLine->SetBrushColor(color);
}

void TGColors::Button4Click()
{
    // The background has only a brush colour, which is read and set on its own.
    Bkg->SetBrushColor(ChooseColor(Bkg->BrushColor()));
}

} // namespace redox
