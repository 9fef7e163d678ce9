// The main window as a new user meets it: nothing it shows may resize it,
// every text is readable, hints stay out of the way and every tool-bar
// button has a picture.
#include "app_fixture.h"

#include "app/ui/MainCommands.h"
#include "common/DateTimeText.h"
#include "common/ui/ElidedLabel.h"
#include "files/DataFile.h"
#include "graph/GraphDrawing.h"
#include "graph/ui/GraphFrame.h"
#include "graph/ui/PlotArea.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>

namespace redox::test
{
namespace
{

// Shows the form and waits for it before measuring. Click sends a left-button press and release
// straight to the plot in its own coordinates, with the given modifier keys.
class MainWindowLayout : public AppFixture
{
  protected:
    TSDIAppForm &Shown()
    {
        TSDIAppForm &f = Start();
        f.show();
        EXPECT_TRUE(
            WaitFor([&] { return f.windowHandle() && f.windowHandle()->isExposed(); }, 5000));
        // Start-up queues a redraw. After this wait it has already happened, so tests that count
        // redraws start from a quiet state.
        Wait(300); // the start-up redraw
        return f;
    }

    void Click(TSDIAppForm &f, QPoint at, Qt::KeyboardModifiers keys)
    {
        const QPointF global = f.PaintBox2->mapToGlobal(QPointF(at));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton,
                          Qt::LeftButton, keys);
        QApplication::sendEvent(f.PaintBox2, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton,
                            Qt::NoButton, keys);
        QApplication::sendEvent(f.PaintBox2, &release);
    }
};

// Several samples of a line through the origin: a resistor of 10 kohm.
void ResistorCurve(TSDIAppForm &f)
{
    // There are 21 points from 0 to 0.8 V in steps of 0.04 V. At 10 kΩ the current reaches 80 µA,
    // inside the 0 to 100 µA axis set below.
    f.Document().Data().Points.clear();
    for (int i = 0; i <= 20; ++i)
        f.Document().Data().Points.push_back({i * 0.04, i * 0.04 / 10e3});
    f.Document().Data().PointCount = std::int32_t(f.Document().Data().Points.size());
    f.PotMinEdit->setText("0");
    f.PotMaxEdit->setText("800");
    f.CurrMinEdit->setText("0");
    f.CurrMaxEdit->setText("100");
    // Recomputes the scale factors from the edits just set before drawing, so the points are
    // placed for the new limits.
    f.XYFactors();
    f.DrawGraph();
}

TEST_F(MainWindowLayout, LongAnalysisRunTimeAndPeriodTextsLeaveWindowPlotAndMarkersAsTheyAre)
{
    TSDIAppForm &f = Shown();
    ResistorCurve(f);
    Wait(300);
    const QSize window = f.size(), plot = f.PaintBox2->size(), panel = f.Panel4->size();
    int redraws = 0;
    QObject::connect(&f, &TSDIAppForm::GraphDrawn, &f, [&] { ++redraws; });

    const int h = f.PaintBox2->Image().height();
    // A plain click at 0.2 V sets the anchor. The Ctrl-click at 0.6 V then analyses the span: 0.4
    // V over 40 µA gives the 10 kΩ resistance.
    Click(f, ToPixel(f.Graph, h, 0.2, 0.2 / 10e3), Qt::NoModifier);
    Click(f, ToPixel(f.Graph, h, 0.6, 0.6 / 10e3), Qt::ControlModifier);
    const QString analysis = f.Panel4->text();
    ASSERT_TRUE(analysis.startsWith(" Resistance: ")) << analysis.toStdString();
    // The marker state is saved here so the test can later show that the long texts did not move
    // the anchor.
    const ZoomMarkers::State markers = windows->Commands->markers().state();
    ASSERT_TRUE(markers.AnchorShown && markers.MarkerShown);
    // A deep copy of the plot with both crosses, compared pixel by pixel after the texts change.
    const QImage withCrosses = f.PaintBox2->Image().copy();
    Wait(300);

    // The panel gets several texts in turn, ending with the analysis again. Any layout change
    // along the way would show up in the size checks below.
    f.Panel4->setText(analysis + " and a good deal more text than any panel can hold");
    f.Panel5->setText("Measuring and a status text far too long for its panel");
    f.Label10->setText("Run time: Wednesday, 30 September 2026 23:59:59 Central European "
                       "Summer Time");
    f.SweepEdit->setText("0.00001"); // a period of 100000000.0 ms
    f.Panel4->setText(" Reading per point: 145");
    f.Panel4->setText(analysis);
    Wait(300);

    EXPECT_EQ(f.size(), window);
    EXPECT_EQ(f.PaintBox2->size(), plot);
    EXPECT_EQ(f.Panel4->size(), panel);
    EXPECT_EQ(redraws, 0) << "nothing wiped the plot";
    EXPECT_EQ(f.PaintBox2->Image(), withCrosses) << "both crosses still stand";
    EXPECT_EQ(windows->Commands->markers().state().AnchorIndex, markers.AnchorIndex)
        << "the next Ctrl-click analyses from the same anchor";
}

// At the default size the panel showed "Resistance: 10.00 k..." and
// nothing more unless the pointer happened to enter it.
TEST_F(MainWindowLayout, AnalysisResultCutInItsPanelIsWholeInTheStatusBarAndItsTip)
{
    TSDIAppForm &f = Shown();
    ResistorCurve(f);
    Wait(300);
    const int h = f.PaintBox2->Image().height();
    Click(f, ToPixel(f.Graph, h, 0.2, 0.2 / 10e3), Qt::NoModifier);
    Click(f, ToPixel(f.Graph, h, 0.6, 0.6 / 10e3), Qt::ControlModifier);
    const QString result = f.Panel4->text();
    ASSERT_TRUE(result.startsWith(" Resistance: ")) << result.toStdString();
    auto *panel = qobject_cast<ElidedLabel *>(f.Panel4);
    ASSERT_NE(panel, nullptr);
    // The test only proves something if the panel is too narrow for the result at the default
    // size.
    ASSERT_TRUE(panel->IsElided()) << "the default size must cut it: " << result.toStdString();

    // The full result is shown in the status bar as soon as the panel text is set, without any
    // Enter event.
    EXPECT_EQ(f.statusBar()->currentMessage(), "Analysis result: " + result)
        << "without the pointer going anywhere";

    // A tool-tip event sent at the panel's centre, with its global position worked out, makes the
    // label show its tip.
    const QPoint inside = f.Panel4->rect().center();
    QHelpEvent tip(QEvent::ToolTip, inside, f.Panel4->mapToGlobal(inside));
    QApplication::sendEvent(f.Panel4, &tip);
    EXPECT_EQ(QToolTip::text(), result);
    QToolTip::hideText();
}

TEST_F(MainWindowLayout, RunTimeWithoutTheZoneFitsOnOneLine)
{
    TSDIAppForm &f = Shown();
    // A wide date and time in the system's formats, as a run start writes it.
    const QDateTime wide(QDate(2026, 12, 28), QTime(23, 58, 58));
    // Builds the run time text in the system locale's formats, the same way a run start does. Its
    // width must fit the label's contents.
    f.Label10->setText(RunTimeLabel(RunStartDateTimeText(wide, QLocale::system())));
    QCoreApplication::processEvents();
    EXPECT_LE(f.Label10->fontMetrics().horizontalAdvance(f.Label10->text()),
              f.Label10->contentsRect().width())
        << f.Label10->text().toStdString();
}

TEST_F(MainWindowLayout, CutStatusTextIsReadWholeInTheStatusBarAndCopied)
{
    TSDIAppForm &f = Shown();
    const QString result = " Resistance: 50.00 kohm (Pot: 200.0 mV, Curr: 3.000 uA)";
    f.Panel4->setText(result);
    auto *panel = qobject_cast<ElidedLabel *>(f.Panel4);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsElided()) << "the fixture must need cutting";
    EXPECT_EQ(f.Panel4->text(), result) << "the text itself is whole";

    // Entering the cut panel shows the whole text in the status bar after the "Analysis result: "
    // prefix.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(f.Panel4, &enter);
    EXPECT_EQ(f.statusBar()->currentMessage(), "Analysis result: " + result);

    // The copy action lives on the label and is offered through its context menu. It copies the
    // full text, not the cut one.
    auto *copy = f.Panel4->findChild<QAction *>("CopyText");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(f.Panel4->contextMenuPolicy(), Qt::ActionsContextMenu);
    copy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), result);

    // A text that fits is not cut, so entering shows only the bare "Analysis result" hint.
    f.Panel4->setText(" 12");
    EXPECT_FALSE(panel->IsElided());
    QApplication::sendEvent(f.Panel4, &enter);
    EXPECT_EQ(f.statusBar()->currentMessage(), "Analysis result") << "a whole text needs no repeat";
}

TEST_F(MainWindowLayout, EveryLabelOfTheWindowIsReadableAtTheDefaultSize)
{
    // A sweep speed that cannot be read makes Label3 show its no-speed text. That text is then
    // measured along with the other labels.
    WriteIni("[Setup]\r\nSweep speed=abc\r\n");
    TSDIAppForm &f = Shown();
    ASSERT_EQ(FormChild<QLabel>(f, "Label3")->text(), "Measurement period: no sweep speed");
    f.Label10->setText("Run time: 30/09/2026 23:59:59");
    Wait(100);
    // Hidden, empty and elided labels are skipped, since elided ones cut their text on purpose. A
    // wrapping label must fit its height; any other label must fit its width.
    for (QLabel *label : f.findChildren<QLabel *>()) {
        if (!label->isVisible() || qobject_cast<ElidedLabel *>(label) || label->text().isEmpty())
            continue;
        const QRect room = label->contentsRect();
        const QString name = label->objectName() + ": " + label->text();
        if (label->wordWrap())
            EXPECT_LE(label->heightForWidth(label->width()), label->height()) << name.toStdString();
        else
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), room.width())
                << name.toStdString();
    }
}

TEST_F(MainWindowLayout, OnlyTheToolBarAndTheSweepEditsShowTips)
{
    TSDIAppForm &f = Start();
    // Only these two edits, and widgets on the tool bar, may carry a tool tip. The status-only
    // widgets below must have a status tip and no tool tip.
    const QList<QWidget *> tipped = {f.SweepEdit, f.PotStepEdit};
    for (QWidget *w : f.findChildren<QWidget *>()) {
        // The dialogs have no status bar: a tip is their only hint.
        if (w->toolTip().isEmpty() || qobject_cast<QDialog *>(w->window()))
            continue;
        const bool onToolBar = f.ToolBar1->isAncestorOf(w);
        EXPECT_TRUE(onToolBar || tipped.contains(w)) << w->objectName().toStdString();
    }
    const QList<QWidget *> statusOnly = {f.PaintBox2, f.Panel3, f.Panel4, f.Panel5,
                                         f.Panel6,    f.Panel7, f.Panel8, f.Memo1};
    for (QWidget *w : statusOnly) {
        EXPECT_TRUE(w->toolTip().isEmpty()) << w->objectName().toStdString();
        EXPECT_FALSE(w->statusTip().isEmpty()) << w->objectName().toStdString();
    }
    EXPECT_EQ(f.BitBtnRun->toolTip(), "Start of measurement");
    EXPECT_EQ(f.SweepEdit->toolTip(), "Measurement period: 10.0 ms");
}

TEST_F(MainWindowLayout, ZeroLabelNeverOverlapsTheEndLabels)
{
    struct Case {
        const char *min, *max;
        bool zeroShown;
    };
    // The zero label is shown only when zero lies strictly inside the current range. At 0..5 or
    // -5..0 it would sit on an end label, and at 5..5 or 5..10 zero is outside the range.
    const std::vector<Case> cases = {
        {"-100", "100", true}, {"-20", "100", true}, {"0", "5", false},
        {"-5", "0", false},    {"5", "5", false},    {"5", "10", false},
    };
    TSDIAppForm &f = Shown();
    for (const Case &c : cases) {
        f.CurrMinEdit->setText(c.min);
        f.CurrMaxEdit->setText(c.max);
        f.XYFactors();
        f.DrawGraph();
        const std::string name = std::string(c.min) + " ... " + c.max;
        EXPECT_EQ(FormChild<QLabel>(f, "Label9")->isVisible(), c.zeroShown) << name;
        if (!FormChild<QLabel>(f, "Label9")->isVisible())
            continue;
        // Label5 and Label6 are the top and bottom current labels. The zero label must not overlap
        // either of them.
        for (QLabel *end : {f.Label5, f.Label6})
            EXPECT_FALSE(FormChild<QLabel>(f, "Label9")->geometry().intersects(end->geometry())) << name;
    }
}

// Draws an icon the way the tool bar does and counts the pixels it covers.
int PaintedPixels(const QIcon &icon)
{
    // Paints the icon on a transparent 24×24 image. Every pixel with non-zero alpha counts, so a
    // blank icon scores 0.
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, image.rect());
    painter.end();
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0;
    return painted;
}

TEST_F(MainWindowLayout, EveryToolBarButtonHasItsOwnPictureAndItsHintAsTip)
{
    TSDIAppForm &f = Start();
    struct Button {
        QString name;
        QIcon icon;
        QString tip;
    };
    std::vector<Button> buttons;
    for (QAction *action : f.ToolBar1->actions()) {
        if (action->isSeparator())
            continue;
        // A tool button without a default action, or a push button, was placed as its own widget,
        // so its own icon and tip are read. Otherwise the tool bar made the button for the action,
        // so the action's icon and tip are read.
        if (QWidget *w = f.ToolBar1->widgetForAction(action)) {
            if (auto *tool = qobject_cast<QToolButton *>(w); tool && !tool->defaultAction())
                buttons.push_back({tool->objectName(), tool->icon(), tool->toolTip()});
            else if (auto *push = qobject_cast<QPushButton *>(w))
                buttons.push_back({push->objectName(), push->icon(), push->toolTip()});
            else
                buttons.push_back({action->objectName(), action->icon(), action->toolTip()});
        }
    }
    // Twelve buttons are expected. Separators are left out above.
    ASSERT_EQ(buttons.size(), 12u)
        << "New Open Save Cut Copy Paste Print Data Open-circuit Run Stop Peaks";
    std::vector<QImage> pictures;
    for (const Button &b : buttons) {
        const std::string name = b.name.toStdString();
        EXPECT_FALSE(b.icon.isNull()) << name;
        EXPECT_GT(PaintedPixels(b.icon), 40) << name;
        EXPECT_FALSE(b.tip.isEmpty()) << name;
        // Each 24×24 picture is compared with every earlier one, so two buttons sharing a picture
        // fail under the later button's name.
        const QImage picture = b.icon.pixmap(24, 24).toImage();
        for (const QImage &other : pictures)
            EXPECT_NE(picture, other) << name << " looks like another button";
        pictures.push_back(picture);
    }
}

} // namespace
} // namespace redox::test
