/*
 * Builds the technique chooser and, for every technique but cyclic voltammetry, a hidden group box
 * of line edits made from that technique's fields, then keeps both in step with the Experiment.
 * The constructor fills the chooser and inserts the panels into the column. It connects the
 * chooser to SetTechnique, and the experiment's change signals back to showTechnique and show.
 * Typed text goes through take into SetFieldText, and text changed elsewhere goes through show
 * into the edit. The showing_ flag stops that programmatic setText from being written back through
 * take. showNotice marks an edit, and the status bar, only when the field's notice changes and
 * only for the panel in use.
 */
#include "app/ui/TechniquePanels.h"

#include "app/ui/EntryMark.h"
#include "technique/Techniques.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

namespace redox
{

// The unit is a C string tested by its first character: caption "Step 1 potential" with unit "mV"
// gives "Step 1 potential [mV]", while a unit with no characters gives the caption alone.
QString FieldRowCaption(const TechniqueField &field)
{
    const QString caption = QLatin1String(field.caption);
    return *field.unit ? caption + QStringLiteral(" [") + QString::fromUtf8(field.unit) + u']'
                       : caption;
}

TechniquePanels::TechniquePanels(Experiment &experiment, QComboBox &chooser, QVBoxLayout &column,
                                 int at, QList<QWidget *> cvParts, QStatusBar &status,
                                 QObject *parent)
    : QObject(parent), experiment_(experiment), chooser_(chooser), cvParts_(std::move(cvParts)),
      status_(status)
{
    // The panels are made as children of the column's own widget, the same widget makePanel
    // searches for the sweep panel's controls.
    QWidget &panel = *column.parentWidget();
    for (const Technique *technique : Techniques()) {
        // Every technique, cyclic voltammetry included, gets a chooser item keyed by its Key().
        // The activated handler below reads a chooser index as an index into Techniques(), which
        // holds while the chooser holds these items alone and in this order.
        chooser_.addItem(technique->Name(), technique->Key());
        if (technique == &CyclicVoltammetry())
            continue;
        QGroupBox *own = makePanel(*technique, panel);
        own->hide();
        // Incrementing `at` stacks the panels one below another in the order of Techniques().
        column.insertWidget(at++, own);
        panels_[technique] = own;
    }
    // The range check drops an index of -1 or any index past the technique list.
    connect(&chooser_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < int(Techniques().size()))
            experiment_.SetTechnique(*Techniques()[std::size_t(index)]);
    });
    connect(&experiment_, &Experiment::TechniqueChanged, this, &TechniquePanels::showTechnique);
    // Fields owned by a panel are matched by their settings key. Fields shared with the sweep
    // panel are matched by their MethodField in the TextChanged handler below.
    connect(&experiment_, &Experiment::FieldTextChanged, this, [this](const QString &key) {
        for (const auto &[field, edit] : edits_)
            if (field->own && key == QLatin1String(field->settingsKey))
                show(*field, *edit);
    });
    connect(&experiment_, &Experiment::TextChanged, this, [this](MethodField text) {
        for (const auto &[field, edit] : edits_)
            if (!field->own && field->text == text)
                show(*field, *edit);
    });
    // Runs once at construction so the visible panel, the chooser and every edit match the
    // technique already in use.
    showTechnique();
}

QGroupBox *TechniquePanels::makePanel(const Technique &technique, QWidget &parent)
{
    auto *group = new QGroupBox(u' ' + technique.Name() + u' ', &parent);
    group->setObjectName(technique.Key() + QStringLiteral("Panel"));
    auto *form = new QFormLayout(group);
    form->setContentsMargins(4, 2, 4, 2);
    form->setVerticalSpacing(2);
    for (const TechniqueField &field : technique.Fields()) {
        // A field of the sweep panel that stays in sight with every
        // technique (the current axis) is typed there.
        if (!field.own) {
            // For a shared field, the sweep panel's control is found by the object name of its
            // MethodField. An edit is made here only when that control lies inside one of the
            // cyclic-voltammetry-only groups, which are hidden while this technique is in use.
            // Otherwise the visible control serves, and Edit returns nullptr for the field.
            const QWidget *control =
                parent.findChild<QWidget *>(QLatin1String(MethodFieldName(field.text)));
            const bool hidden = std::any_of(cvParts_.begin(), cvParts_.end(),
                                            [control](QWidget *part) {
                                                return part->isAncestorOf(control);
                                            });
            if (!hidden)
                continue;
        }
        auto *edit = new QLineEdit(group);
        edit->setObjectName(QLatin1String(field.settingsKey));
        form->addRow(FieldRowCaption(field), edit);
        // Edits are keyed by the field's address, and the lambda below captures the field by
        // reference, so both rely on Fields() keeping each field at a fixed address for the
        // panel's lifetime.
        edits_[&field] = edit;
        show(field, *edit);
        connect(edit, &QLineEdit::textChanged, this, [this, &field, edit] { take(field, *edit); });
    }
    return group;
}

QGroupBox *TechniquePanels::Panel(const Technique &technique) const
{
    const auto it = panels_.find(&technique);
    return it != panels_.end() ? it->second : nullptr;
}

QLineEdit *TechniquePanels::Edit(const TechniqueField &field) const
{
    const auto it = edits_.find(&field);
    return it != edits_.end() ? it->second : nullptr;
}

void TechniquePanels::showTechnique()
{
    const Technique &used = experiment_.UsedTechnique();
    const bool cyclic = &used == &CyclicVoltammetry();
    // Hidden first, so the column never holds both panels at once.
    for (const auto &[technique, panel] : panels_)
        if (technique != &used)
            panel->hide();
    for (QWidget *part : cvParts_)
        part->setVisible(cyclic);
    if (QGroupBox *own = Panel(used))
        own->show();
    // Selecting by key rather than by index keeps the chooser right when the technique was set by
    // something other than the chooser.
    chooser_.setCurrentIndex(chooser_.findData(used.Key()));
    // Notices depend on which panel is in use, so every edit is refreshed, not only those of the
    // newly shown panel.
    showAll();
}

void TechniquePanels::showAll()
{
    for (const auto &[field, edit] : edits_)
        show(*field, *edit);
}

void TechniquePanels::take(const TechniqueField &field, QLineEdit &edit)
{
    // A textChanged raised by show's own setText would otherwise write the document's text
    // straight back into it.
    if (showing_)
        return;
    experiment_.SetFieldText(field, edit.text());
    showNotice(field, edit);
}

void TechniquePanels::show(const TechniqueField &field, QLineEdit &edit)
{
    const QString text = experiment_.FieldText(field);
    // Setting only a differing text avoids a redundant textChanged. It also leaves the cursor
    // alone when the document returns what the operator just typed through take.
    if (edit.text() != text) {
        showing_ = true;
        edit.setText(text);
        showing_ = false;
    }
    showNotice(field, edit);
}

// As the sweep panel does: the refused text stays, marked, and the status
// bar says what the run goes on with; taking it clears both.
void TechniquePanels::showNotice(const TechniqueField &field, QLineEdit &edit)
{
    // Edits in panels that are not in use carry no mark, so a hidden panel never leaves a stale
    // notice behind.
    const bool inUse = edit.parentWidget() == Panel(experiment_.UsedTechnique());
    const QString notice = inUse ? experiment_.FieldNotice(field) : QString();
    const QString previous = MarkedNotice(&edit);
    // An unchanged notice returns early, so the status bar is not repeatedly refilled with the
    // same message on every keystroke.
    if (notice == previous)
        return;
    MarkEntry(&edit, notice);
    // The status bar is cleared only while it still shows this edit's previous notice, so a
    // different message shown since is kept.
    if (!notice.isEmpty())
        status_.showMessage(notice);
    else if (!previous.isEmpty() && status_.currentMessage() == previous)
        status_.clearMessage();
}

} // namespace redox
