#pragma once

#include "measurement/Experiment.h"

#include <QList>
#include <QObject>
#include <QString>
#include <map>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QStatusBar;
class QVBoxLayout;
class QWidget;

namespace redox
{

class Technique;
struct TechniqueField;

// The technique chooser and a parameter panel for every technique but
// cyclic voltammetry, whose panel is the sweep panel's own groups. A panel
// is made from its technique's fields alone (a row "Caption [unit]" per
// field), so a technique added to the list gets its panel with no code
// here. Each edit is bound to the document as the sweep panel's are: typed
// text goes into the document, a text set elsewhere shows in the edit, and
// a text the field's rule refuses is marked with its notice.
class TechniquePanels : public QObject
{
    Q_OBJECT

  public:
    // cvParts: the sweep panel's groups that belong to cyclic voltammetry
    // alone, hidden while another technique is chosen; the panels go into
    // `column` at `at`.
    TechniquePanels(Experiment &experiment, QComboBox &chooser, QVBoxLayout &column, int at,
                    QList<QWidget *> cvParts, QStatusBar &status, QObject *parent = nullptr);

    // The panel of a technique other than cyclic voltammetry.
    QGroupBox *Panel(const Technique &technique) const;
    // The edit of a field of such a panel, nullptr for a field shown elsewhere.
    QLineEdit *Edit(const TechniqueField &field) const;

  private:
    QGroupBox *makePanel(const Technique &technique, QWidget &parent);
    void showTechnique();
    void take(const TechniqueField &field, QLineEdit &edit);
    void show(const TechniqueField &field, QLineEdit &edit);
    void showNotice(const TechniqueField &field, QLineEdit &edit);
    void showAll();

    Experiment &experiment_;
    QComboBox &chooser_;
    QList<QWidget *> cvParts_;
    QStatusBar &status_;
    std::map<const Technique *, QGroupBox *> panels_;
    std::map<const TechniqueField *, QLineEdit *> edits_;
    bool showing_ = false;
};

// The caption of a field's row in its panel: "Step 1 potential [mV]", or
// the caption alone for a count.
QString FieldRowCaption(const TechniqueField &field);

} // namespace redox
