#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;

namespace redox
{

class ChronoWindow;
class Experiment;

// "Chronoamperometry analysis..." in a menu, enabled while the document's
// technique is chronoamperometry, and the window it opens on the document.
class ChronoMenu final : public QObject
{
    Q_OBJECT

  public:
    ChronoMenu(QMenu &menu, const Experiment &experiment, QWidget *parent);

    QAction *Chronoanalysis1;
    ChronoWindow *Window = nullptr;

  private:
    void follow();

    const Experiment &experiment_;
    QWidget *parent_;
};

} // namespace redox
