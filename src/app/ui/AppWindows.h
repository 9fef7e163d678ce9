#pragma once

#include <QString>
#include <memory>

class QDialog;
class QWidget;

namespace redox {

class Prompter;
class TAboutBox;
class TGColors;
class TSDIAppForm;

// The program's ten windows, created in this order and kept until the
// program ends; destroyed in the reverse order, so the windows that write
// their settings when they go do so after the main window has written its
// own at close.
class AppWindows
{
public:
    // configDir: where the settings file lives; helpDir: the help page's folder.
    AppWindows(const QString &configDir, Prompter &prompter, const QString &helpDir);
    ~AppWindows();

    // Shows the main window, maximised when it was left so.
    void Show();

    std::unique_ptr<TSDIAppForm> SDIAppForm;
    std::unique_ptr<TAboutBox> AboutBox;
    std::unique_ptr<QDialog> Page;
    std::unique_ptr<QDialog> PrintBox1;
    std::unique_ptr<QDialog> Viewdata;
    std::unique_ptr<TGColors> GColors;
    std::unique_ptr<QDialog> Device;
    std::unique_ptr<QDialog> DeviceCal;
    std::unique_ptr<QDialog> showsem;
    std::unique_ptr<QDialog> PotCal;
};

// A window whose content is not there yet: its caption only.
std::unique_ptr<QDialog> MakePlainWindow(const QString &caption, QWidget *parent);

} // namespace redox
