#include "app/ui/AppWindows.h"

#include "app/ui/TAboutBox.h"
#include "app/ui/TSDIAppForm.h"
#include "graph/ui/TGColors.h"

#include <QDialog>

namespace redox {

std::unique_ptr<QDialog> MakePlainWindow(const QString &caption, QWidget *parent)
{
    auto dialog = std::make_unique<QDialog>(parent);
    dialog->setWindowTitle(caption);
    return dialog;
}

AppWindows::AppWindows(const QString &configDir, Prompter &prompter, const QString &helpDir)
{
    SDIAppForm = std::make_unique<TSDIAppForm>(configDir, prompter, helpDir);
    QWidget *main = SDIAppForm.get();
    const QString settingsPath = SDIAppForm->SettingsPath();
    AboutBox = std::make_unique<TAboutBox>(ProgramModificationDate(), main);
    Page = MakePlainWindow(QStringLiteral("Print report"), main);
    PrintBox1 = MakePlainWindow(QStringLiteral("Printing"), main);
    Viewdata = MakePlainWindow(QStringLiteral("View data text"), main);
    GColors = std::make_unique<TGColors>(settingsPath, prompter, main);
    Device = MakePlainWindow(QStringLiteral("Measurement device test"), main);
    DeviceCal = MakePlainWindow(QStringLiteral("Hardware calibration"), main);
    showsem = MakePlainWindow(QStringLiteral("Electrode potential in open circuit"), main);
    PotCal = MakePlainWindow(QStringLiteral("Potential meter calibration"), main);

    ProgramWindows windows;
    windows.AboutBox = AboutBox.get();
    windows.Page = Page.get();
    windows.PrintBox1 = PrintBox1.get();
    windows.Viewdata = Viewdata.get();
    windows.GColors = GColors.get();
    windows.Device = Device.get();
    windows.DeviceCal = DeviceCal.get();
    windows.showsem = showsem.get();
    windows.PotCal = PotCal.get();
    SDIAppForm->AttachWindows(windows);
}

AppWindows::~AppWindows()
{
    // Children of the main window: each goes before it, in reverse order.
    PotCal.reset();
    showsem.reset();
    DeviceCal.reset();
    Device.reset();
    GColors.reset();
    Viewdata.reset();
    PrintBox1.reset();
    Page.reset();
    AboutBox.reset();
    SDIAppForm.reset();
}

void AppWindows::Show()
{
    if (SDIAppForm->StartMaximized())
        SDIAppForm->showMaximized();
    else
        SDIAppForm->show();
}

} // namespace redox
