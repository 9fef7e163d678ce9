#pragma once

#include "study/RandlesSevcik.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QWidget;

namespace redox
{

class Prompter;
class StudyWindow;

// "Scan-rate study..." at the end of a menu, and the window it opens.
// `defaults` gives the constants the edits start from each time the window
// opens (the simulated cell's while the simulator is chosen); nothing keeps
// what was typed.
class StudyMenu final : public QObject
{
    Q_OBJECT

  public:
    StudyMenu(QMenu &menu, Prompter &prompter,
              std::function<std::optional<CellConstants>()> defaults, QWidget *parent);

    // Opens the window on `files` (a series, say); with none, on the files
    // it held last.
    void Open(const QStringList &files = {});
    // The study's table and results as "Copy" gives them, when the window
    // holds a measurement of the file name `fileName`; empty otherwise.
    QString TextIfHolding(const QString &fileName) const;

    QAction *Scanratestudy1;
    StudyWindow *Window = nullptr;

  private:
    Prompter &prompter_;
    std::function<std::optional<CellConstants>()> defaults_;
    QWidget *parent_;
};

} // namespace redox
