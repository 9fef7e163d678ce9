#pragma once

#include <QObject>

class QAction;

namespace redox
{

class GraphTools;
class PeaksWindow;
struct PeaksSource;
class TSDIAppForm;

// "Peaks..." in the Options menu and on the tool bar, and the peaks window
// it opens (made at first use), which follows the cycle the graph shows.
class PeaksCommand final : public QObject
{
    Q_OBJECT

  public:
    PeaksCommand(TSDIAppForm &form, GraphTools &tools);

    void Peaks1Click();

    QAction *Peaks1;
    PeaksWindow *Window = nullptr; // a child of the main window

  private:
    PeaksSource PeaksData() const;

    TSDIAppForm &form_;
    GraphTools &tools_;
};

} // namespace redox
