#pragma once

#include "common/Progress.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

namespace redox {

// Everything that waits for the operator goes through here: message boxes,
// file, colour, font and printer dialogs, and the modal windows of the program.
// The program uses QtPrompter; tests answer from a script (tests/support).
class Prompter
{
public:
    enum class Icon { Information, Warning, Error, Question };
    enum Button { NoButton = 0, Ok = 1, Yes = 2, No = 4, Cancel = 8, Discard = 16 };

    virtual ~Prompter() = default;

    // Returns the button pressed; closing the box counts as Cancel when it has
    // one, otherwise as the only button.
    virtual Button message(Icon icon, const QString &title, const QString &text, int buttons) = 0;

    // File dialogs return nothing when cancelled. `filters` are Qt name
    // filters; *selectedFilter (an index into filters, when given) is the
    // one the dialog opens on, and on return the one chosen.
    virtual std::optional<QString> openFileName(const QString &caption, const QString &dir,
                                                const QStringList &filters,
                                                int *selectedFilter = nullptr) = 0;
    virtual std::optional<QString> saveFileName(const QString &caption, const QString &dir,
                                                const QStringList &filters,
                                                int *selectedFilter) = 0;
    // An open dialog in which several files can be chosen; empty when cancelled.
    virtual QStringList openFileNames(const QString &caption, const QString &dir,
                                      const QStringList &filters) = 0;

    virtual std::optional<QColor> color(const QColor &initial) = 0;
    virtual std::optional<QFont> font(const QFont &initial) = 0;
    virtual bool printerSetup(QPrinter &printer) = 0;

    // Shows one of the program's windows modally; returns QDialog's result.
    virtual int exec(QDialog &dialog) = 0;

    // Where a load or save named by `label` reports how far it has got; the
    // callback returns false once the operator cancelled. By default nobody
    // watches and nothing can be cancelled.
    virtual ProgressCallback progress(const QString & /*label*/) { return {}; }
};

// The real dialogs of the platform.
class QtPrompter final : public Prompter
{
public:
    explicit QtPrompter(QWidget *parent = nullptr) : parent_(parent) {}
    void setParent(QWidget *parent) { parent_ = parent; }

    Button message(Icon icon, const QString &title, const QString &text, int buttons) override;
    std::optional<QString> openFileName(const QString &caption, const QString &dir,
                                        const QStringList &filters,
                                        int *selectedFilter = nullptr) override;
    std::optional<QString> saveFileName(const QString &caption, const QString &dir,
                                        const QStringList &filters, int *selectedFilter) override;
    QStringList openFileNames(const QString &caption, const QString &dir,
                              const QStringList &filters) override;
    std::optional<QColor> color(const QColor &initial) override;
    std::optional<QFont> font(const QFont &initial) override;
    bool printerSetup(QPrinter &printer) override;
    int exec(QDialog &dialog) override;
    ProgressCallback progress(const QString &label) override; // a bar after half a second

private:
    QWidget *parent_;
};

} // namespace redox
