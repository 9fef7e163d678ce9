#pragma once

#include "measurement/Experiment.h"

#include <QObject>
#include <array>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace redox
{

class RadioGroup;

// Keeps the parameter panel and the measurement document in step, both
// ways: what the operator types goes into the document, where its rule is
// applied, and a change of the document (settings, a file, a series) shows
// in the control. Each field's control is the child of the panel named as
// the field, an edit or a unit box; the start direction and the description
// have controls of their own.
class ExperimentBinding : public QObject
{
    Q_OBJECT

  public:
    ExperimentBinding(Experiment &experiment, QWidget &panel, RadioGroup &startDirection,
                      QPlainTextEdit &description, QObject *parent = nullptr);

    // The control of a field: a QLineEdit or a QComboBox.
    QWidget *Control(MethodField field) const { return controls_[std::size_t(field)]; }
    // Whether a control is being set from the document, not by the operator.
    bool Showing() const { return showing_; }

    // The description as the operator's lines: one per line of the text, a
    // final line end starting no line of its own; and back.
    static QStringList DescriptionLines(const QString &text);
    static QString DescriptionText(const QStringList &lines);

  private:
    void take(MethodField field);
    void show(MethodField field);
    void showStartDirection();
    void showDescription();

    Experiment &experiment_;
    std::array<QWidget *, MethodFieldCount> controls_{};
    RadioGroup &startDirection_;
    QPlainTextEdit &description_;
    bool showing_ = false;
};

} // namespace redox
