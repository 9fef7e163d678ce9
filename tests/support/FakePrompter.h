#pragma once

#include "common/ui/Prompter.h"

#include <QDialog>
#include <deque>
#include <functional>

namespace redox::test {

// Answers every prompt from a script and records what was asked, so no test
// ever blocks on a modal window. Unscripted prompts get a harmless answer:
// message boxes Cancel (or Ok when there is no Cancel), file/colour/font
// dialogs "cancelled", modal windows run onExec (default: rejected at once).
class FakePrompter final : public Prompter
{
public:
    struct Message {
        Icon icon;
        QString title;
        QString text;
        int buttons;
    };

    std::vector<Message> messages;          // every message box shown, in order
    std::deque<Button> answers;             // answers to the next message boxes
    std::deque<std::optional<QString>> fileNames; // answers to the file dialogs
    std::deque<QStringList> fileLists;      // answers to the several-files dialogs
    int saveFilter = 0;                     // filter index a save dialog reports
    int openFilter = 0;                     // filter index an open dialog reports
    std::vector<int> offeredFilters;        // filter index each file dialog opened on
    std::vector<QString> fileCaptions;      // caption of every file dialog shown
    std::vector<QString> fileDirs;          // folder or name every file dialog started at
    std::deque<std::optional<QColor>> colors;
    std::deque<std::optional<QFont>> fonts;
    bool printerSetupResult = false;
    std::function<int(QDialog &)> onExec;   // runs each modal window
    std::vector<QString> execTitles;        // window title of every modal window
    struct Progress {
        QString label;
        std::vector<std::pair<qint64, qint64>> reports; // done, total
    };
    std::vector<Progress> progresses;       // every load or save watched, in order
    // Answers each progress report (false cancels); by default the work goes on.
    std::function<bool(qint64 done, qint64 total)> onProgress;

    Button message(Icon icon, const QString &title, const QString &text, int buttons) override
    {
        messages.push_back({icon, title, text, buttons});
        if (!answers.empty()) {
            Button b = answers.front();
            answers.pop_front();
            return b;
        }
        return (buttons & Cancel) ? Cancel : Ok;
    }
    std::optional<QString> openFileName(const QString &caption, const QString &dir,
                                        const QStringList &, int *selectedFilter) override
    {
        fileCaptions.push_back(caption);
        fileDirs.push_back(dir);
        offeredFilters.push_back(selectedFilter ? *selectedFilter : 0);
        if (selectedFilter)
            *selectedFilter = openFilter;
        return next(fileNames);
    }
    std::optional<QString> saveFileName(const QString &caption, const QString &dir,
                                        const QStringList &, int *selectedFilter) override
    {
        fileCaptions.push_back(caption);
        fileDirs.push_back(dir);
        offeredFilters.push_back(selectedFilter ? *selectedFilter : 0);
        if (selectedFilter)
            *selectedFilter = saveFilter;
        return next(fileNames);
    }
    QStringList openFileNames(const QString &caption, const QString &dir,
                              const QStringList &) override
    {
        fileCaptions.push_back(caption);
        fileDirs.push_back(dir);
        if (fileLists.empty())
            return {};
        QStringList names = fileLists.front();
        fileLists.pop_front();
        return names;
    }
    std::optional<QColor> color(const QColor &) override { return next(colors); }
    std::optional<QFont> font(const QFont &) override { return next(fonts); }
    bool printerSetup(QPrinter &) override { return printerSetupResult; }
    int exec(QDialog &dialog) override
    {
        execTitles.push_back(dialog.windowTitle());
        if (onExec)
            return onExec(dialog);
        return QDialog::Rejected;
    }
    ProgressCallback progress(const QString &label) override
    {
        progresses.push_back({label, {}});
        const std::size_t index = progresses.size() - 1;
        return [this, index](qint64 done, qint64 total) {
            progresses[index].reports.emplace_back(done, total);
            return onProgress ? onProgress(done, total) : true;
        };
    }

private:
    template <typename T> static std::optional<T> next(std::deque<std::optional<T>> &queue)
    {
        if (queue.empty())
            return std::nullopt;
        auto v = queue.front();
        queue.pop_front();
        return v;
    }
};

} // namespace redox::test
