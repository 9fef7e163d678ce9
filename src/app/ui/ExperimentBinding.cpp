/*
 * Keeps the Experiment document and the panel's controls showing the same values, both ways. The
 * controls are the method fields, the start-direction group and the description. Controls push
 * their changes into the document through take and the direction and description handlers. The
 * document's change signals come back through the show methods. showing_ is raised while a show
 * method writes into a control, so that the write is not taken back into the document.
 */
#include "app/ui/ExperimentBinding.h"

#include "app/ui/RadioGroup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace redox
{

ExperimentBinding::ExperimentBinding(Experiment &experiment, QWidget &panel,
                                     RadioGroup &startDirection, QPlainTextEdit &description,
                                     QObject *parent)
    : QObject(parent), experiment_(experiment), startDirection_(startDirection),
      description_(description)
{
    for (int i = 0; i < MethodFieldCount; ++i) {
        const auto field = MethodField(i);
        // Each field's control is found by its object name on the panel and must be a line edit or
        // a combo box.
        QWidget *control = panel.findChild<QWidget *>(QLatin1String(MethodFieldName(field)));
        Q_ASSERT(qobject_cast<QLineEdit *>(control) || qobject_cast<QComboBox *>(control));
        controls_[std::size_t(i)] = control;
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            connect(edit, &QLineEdit::textChanged, this, [this, field] { take(field); });
        else if (auto *box = qobject_cast<QComboBox *>(control))
            connect(box, &QComboBox::currentIndexChanged, this, [this, field] { take(field); });
        // The controls start as the document does: texts the document does
        // not have yet are taken, with their rules, as if typed.
        take(field);
        // take runs first so the document's rules apply to the control's starting text; show then
        // writes back whatever the document kept.
        show(field);
    }
    connect(&experiment_, &Experiment::TextChanged, this, &ExperimentBinding::show);

    connect(&startDirection_, &RadioGroup::ItemIndexChanged, this,
            [this] { experiment_.SetStartDirection(startDirection_.ItemIndex()); });
    connect(&experiment_, &Experiment::StartDirectionChanged, this,
            &ExperimentBinding::showStartDirection);
    showStartDirection();

    connect(&description_, &QPlainTextEdit::textChanged, this, [this] {
        // Typing changes the document; setPlainText from showDescription does not.
        if (!showing_)
            experiment_.SetDescription(DescriptionLines(description_.toPlainText()));
    });
    connect(&experiment_, &Experiment::DescriptionChanged, this,
            &ExperimentBinding::showDescription);
    showDescription();
}

void ExperimentBinding::take(MethodField field)
{
    // Changes made by a show method are not taken back into the document.
    if (showing_)
        return;
    QWidget *control = Control(field);
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        experiment_.SetText(field, edit->text());
    else if (auto *box = qobject_cast<QComboBox *>(control))
        experiment_.SetText(field, box->currentText()); // an unlisted text is refused
}

void ExperimentBinding::show(MethodField field)
{
    const QString &text = experiment_.Text(field);
    QWidget *control = Control(field);
    showing_ = true;
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        if (edit->text() != text)
            edit->setText(text);
    } else if (auto *box = qobject_cast<QComboBox *>(control)) {
        if (box->currentText() != text)
            box->setCurrentIndex(box->findText(text));
    }
    showing_ = false;
}

void ExperimentBinding::showStartDirection()
{
    if (startDirection_.ItemIndex() != experiment_.StartDirection()) {
        showing_ = true;
        startDirection_.SetItemIndex(experiment_.StartDirection());
        showing_ = false;
    }
    // The group checks its last button for an index past it, and none for
    // one below 0: the document keeps what the group shows.
    experiment_.SetStartDirection(startDirection_.ItemIndex());
}

void ExperimentBinding::showDescription()
{
    // Compared as lines, so a text differing only in a trailing line end ("a" against "a\n") is
    // not rewritten, and the cursor does not jump.
    if (DescriptionLines(description_.toPlainText()) == experiment_.Description())
        return;
    showing_ = true;
    description_.setPlainText(DescriptionText(experiment_.Description()));
    showing_ = false;
}

QStringList ExperimentBinding::DescriptionLines(const QString &text)
{
    // An empty text is no lines at all, not one empty line.
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(u'\n');
    // One trailing line end is dropped: "a\nb\n" gives ["a","b"], "a\n\n" gives ["a",""], "\n"
    // gives [""].
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString ExperimentBinding::DescriptionText(const QStringList &lines)
{
    // A description that ends in an empty line gets one more line end: it
    // comes back exactly as it went in.
    QString text = lines.join(u'\n');
    // Together with DescriptionLines, ["a",""] becomes "a\n\n" and reads back as ["a",""].
    if (!lines.isEmpty() && lines.last().isEmpty())
        text.append(u'\n');
    return text;
}

} // namespace redox
