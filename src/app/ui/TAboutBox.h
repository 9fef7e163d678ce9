#pragma once

#include <QDate>
#include <QDialog>

class QLabel;
class QPushButton;

namespace redox
{

// "About": the program's title and the date of its last modification.
class TAboutBox : public QDialog
{
    Q_OBJECT

  public:
    // lastModified: the date the program itself was last changed (built).
    explicit TAboutBox(const QDate &lastModified, QWidget *parent = nullptr);

    QLabel *ProductName;
    QLabel *Comments;
    QPushButton *OKButton;
};

// The modification date of the running program's file.
QDate ProgramModificationDate();

} // namespace redox
