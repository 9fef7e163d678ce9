#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace redox
{

// The keys of a run: Esc stops it, each arrow key turns the sweep after the
// next point. They belong to the run whichever control of the main window
// has the focus (the parameters' scroll area, a spin box and an edit would
// otherwise take the arrows for themselves), so the filter sits on the
// application and looks at every key pressed in that window while the run
// goes on. Keys in other windows (an open dialog) stay theirs.
class RunKeys final : public QObject
{
  public:
    struct Actions {
        std::function<bool()> running;
        std::function<void()> stop;
        std::function<void()> turn;
    };

    RunKeys(QWidget &window, Actions actions);
    ~RunKeys() override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    QWidget &window_;
    Actions actions_;
};

} // namespace redox
