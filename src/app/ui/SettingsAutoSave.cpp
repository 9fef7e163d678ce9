#include "app/ui/SettingsAutoSave.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QWidget>

namespace redox
{

namespace
{

// Long enough to take a typed number as one change, short enough that a
// crash soon after a change still finds it written.
constexpr int kQuietMs = 1000;

} // namespace

SettingsAutoSave::SettingsAutoSave(QWidget &window, Calls calls)
    : QObject(&window), calls_(std::move(calls))
{
    timer_.setObjectName(QStringLiteral("SettingsAutoSaveTimer"));
    timer_.setSingleShot(true);
    timer_.setInterval(kQuietMs);
    connect(&timer_, &QTimer::timeout, this, &SettingsAutoSave::WriteNow);
}

void SettingsAutoSave::WatchControlsOf(QWidget &window)
{
    // The dialogs the window owns keep their own settings and their edits
    // show live readings; only the window's own controls count.
    const auto own = [&window](QWidget *w) { return w->window() == &window; };
    for (QLineEdit *edit : window.findChildren<QLineEdit *>())
        if (own(edit))
            connect(edit, &QLineEdit::textChanged, this, &SettingsAutoSave::Changed);
    for (QPlainTextEdit *memo : window.findChildren<QPlainTextEdit *>())
        if (own(memo))
            connect(memo, &QPlainTextEdit::textChanged, this, &SettingsAutoSave::Changed);
    for (QComboBox *box : window.findChildren<QComboBox *>())
        if (own(box))
            connect(box, &QComboBox::currentIndexChanged, this, &SettingsAutoSave::Changed);
    for (QSpinBox *spin : window.findChildren<QSpinBox *>())
        if (own(spin))
            connect(spin, &QSpinBox::valueChanged, this, &SettingsAutoSave::Changed);
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
        if (own(button) && button->isCheckable())
            connect(button, &QAbstractButton::toggled, this, &SettingsAutoSave::Changed);
    WatchChoicesOf(window);
}

void SettingsAutoSave::WatchChoicesOf(QObject &owner)
{
    for (QAction *action : owner.findChildren<QAction *>())
        if (action->isCheckable())
            connect(action, &QAction::toggled, this, &SettingsAutoSave::Changed);
}

void SettingsAutoSave::Changed()
{
    if (!closed_)
        timer_.start();
}

void SettingsAutoSave::WriteNow()
{
    if (calls_.busy && calls_.busy()) {
        timer_.start();
        return;
    }
    QString reason;
    if (calls_.write(&reason)) {
        failureTold_ = false;
        return;
    }
    // One message per spell of failures: a full disk is told, not nagged.
    if (!failureTold_ && calls_.tell)
        calls_.tell(reason);
    failureTold_ = true;
}

} // namespace redox
