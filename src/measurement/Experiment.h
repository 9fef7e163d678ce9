#pragma once

#include "measurement/DataSet.h"
#include "measurement/SweepLimits.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <map>

namespace redox
{

class Technique;
struct TechniqueField;

// The texts of the method as the operator types them, one per control of
// the parameter panel, named as the controls are.
enum class MethodField : std::uint8_t {
    CurrMinEdit,
    CurrMaxEdit,
    CurrUnitBox, // item text of the current unit
    DampingEdit,
    DampingBox, // item text of the damping unit
    PotStartEdit,
    PotEndEdit,
    PotMinEdit,
    PotMaxEdit,
    SweepEdit,
    PotStepEdit,
    CyclesEdit,
    PrePotEdit,
    PreTimeEdit,
};
inline constexpr int MethodFieldCount = int(MethodField::PreTimeEdit) + 1;

// The control name of a field ("SweepEdit"): the key the window binds it by.
const char *MethodFieldName(MethodField field);

// The items of the unit boxes, by index.
const QStringList &CurrentUnitItems(); // "pA", "nA", "uA", "mA", "A"
const QStringList &DampingUnitItems(); // "%", "ms", "s"

// One measurement: the method's texts kept verbatim, the description, the
// points, the numbers derived from the texts, and the file it belongs to.
// Setting a text applies the rule its control has always had: the sweep
// entries derive the run's numbers (an entry that is not taken keeps the
// number in force and leaves a notice), a unit box takes only one of its
// items. The sweep's limits are taken on request, when the measurement is
// scaled, so that limits typed half-way never replace the units and ranges
// in force. Every change of a text or a choice is announced.
class Experiment : public QObject
{
    Q_OBJECT

  public:
    explicit Experiment(QObject *parent = nullptr);

    const QString &Text(MethodField field) const;
    // Sets the text as given. Returns false, with nothing changed, for a
    // unit that is not among its box's items (letter case counts).
    bool SetText(MethodField field, const QString &text);

    // 0 "Start-Min", 1 "Start-Max", -1 none chosen.
    int StartDirection() const { return startDirection_; }
    void SetStartDirection(int index);

    // Indexes of the unit texts among their boxes' items; -1 for none.
    int CurrentUnitIndex() const;
    int DampingUnitIndex() const;

    // The run's numbers derived from the sweep entries. A run gives its legs'
    // direction to the step's sign, so it gets the numbers to work on.
    const SweepParameters &Sweep() const { return sweep_; }
    SweepParameters &RunSweep() { return sweep_; }
    // "Measurement period: ..." after the last speed or step taken; empty
    // before any was.
    const QString &PeriodText() const { return periodText_; }
    // Why the text of a sweep entry is not used, or empty when it is.
    QString Notice(MethodField field) const;

    LimitTexts CurrentLimitTexts() const;
    const SweepLimits &Limits() const { return limits_; }
    // Takes the limits from the texts as they stand now.
    void TakeLimits();

    // The method the texts are the fields of; its rules take them.
    const Technique &UsedTechnique() const { return *technique_; }
    // Another method: its fields' texts, kept from when it was last used (or
    // its defaults), give the run's numbers afresh; every technique's texts
    // stay, so that a return finds them as they were.
    void SetTechnique(const Technique &technique);

    // The text of any technique's field: a panel field's text, or the text
    // of a technique's own field (its default until one is set).
    QString FieldText(const TechniqueField &field) const;
    // Sets it as given; the rule applies when the field is one of the
    // technique in use.
    void SetFieldText(const TechniqueField &field, const QString &text);
    // Why the text of a field of the technique in use is not used, or empty.
    QString FieldNotice(const TechniqueField &field) const;

    const QStringList &Description() const { return description_; }
    void SetDescription(const QStringList &lines);

    DataSet &Data() { return data_; }
    const DataSet &Data() const { return data_; }

  signals:
    void TextChanged(MethodField field);
    void StartDirectionChanged();
    void PeriodTextChanged(const QString &text);
    void DescriptionChanged();
    void TechniqueChanged();
    void FieldTextChanged(const QString &settingsKey);

  private:
    void applyRule(MethodField field);
    bool applyRule(const TechniqueField &field, const QString &text);

    const Technique *technique_;
    std::array<QString, MethodFieldCount> texts_;
    std::array<bool, MethodFieldCount> taken_{};
    int startDirection_ = 0;
    SweepParameters sweep_;
    QString periodText_;
    SweepLimits limits_;
    QStringList description_;
    // The texts of the techniques' own fields by settings key, and whether
    // the rule took each.
    std::map<QString, QString> ownTexts_;
    std::map<QString, bool> ownTaken_;
    DataSet data_;
};

} // namespace redox
