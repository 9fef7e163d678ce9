#pragma once

#include "graph/GraphColors.h"

#include <QDialog>

class QPushButton;
class QFrame;

namespace redox
{

class ColorShape;
class Prompter;
class ProfileFile;

// "Graph colors": the colours of the current line, the additional line and
// the plot background, previewed as two lines on the background. The graph
// reads them here at every redraw; the main window saves them at close.
class TGColors : public QDialog
{
    Q_OBJECT

  public:
    // Reads the colours from the settings file at settingsPath.
    TGColors(const QString &settingsPath, Prompter &prompter, QWidget *parent = nullptr);

    GraphColors Colors() const;
    void WriteSettings(ProfileFile &file) const;

    QFrame *Bevel1;
    ColorShape *Bkg;
    ColorShape *CLine;
    ColorShape *PLine;
    QPushButton *Button1; // "OK"
    QPushButton *Button2; // "Current line"
    QPushButton *Button3; // "Additional line"
    QPushButton *Button4; // "Background"

  public slots:
    void Button2Click();
    void Button3Click();
    void Button4Click();

  private:
    // A cancelled colour dialog keeps the colour it started from.
    QColor ChooseColor(const QColor &start);

    Prompter &prompter_;
};

} // namespace redox
