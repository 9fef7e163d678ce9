#pragma once

#include "files/DataView.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QGroupBox;
class QHeaderView;
class QPushButton;
class QTableView;

namespace redox {

class Prompter;

// "View data text": the data set as a TAB-separated table with selectable
// columns, to copy to the clipboard or write to a text file. It reads the data
// through `source` each time it rebuilds, so it needs nothing of the main
// window; the table is a snapshot until the next rebuild.
class TViewdata : public QDialog
{
    Q_OBJECT

public:
    TViewdata(const QString &settingsPath, std::function<ViewSource()> source, Prompter &prompter,
              QWidget *parent = nullptr);

    void Refresh();
    void BitBtn1Click();
    void BitBtn2Click();
    void Button1Click();

    ViewColumns Columns() const;
    const QString &InitialDirectory() const { return initialDirectory_; }

    DataViewModel *Table; // what Memo1 shows, copies and writes
    QTableView *Memo1;
    QHeaderView *Memo2; // the table's header line
    QGroupBox *GroupBox1;
    QCheckBox *CheckBox1;
    QCheckBox *CheckBox2;
    QCheckBox *CheckBox3;
    QCheckBox *CheckBox4;
    QCheckBox *CheckBox5;
    QCheckBox *CheckBox6; // the flags
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *Button1;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate(const QString &settingsPath);

    std::function<ViewSource()> source_;
    Prompter &prompter_;
    QString initialDirectory_;
};

} // namespace redox
