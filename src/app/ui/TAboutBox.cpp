/*
 * Builds the About dialog as a centred column of a bold title, a line giving the last modification
 * date and a default OK button that accepts. Another function reads that date from the running
 * program's file.
 */
#include "app/ui/TAboutBox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace redox
{

TAboutBox::TAboutBox(const QDate &lastModified, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TAboutBox"));
    setWindowTitle(QStringLiteral("About"));

    ProductName = new QLabel(QStringLiteral("Cyclic voltammetry"), this);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    QFont title = ProductName->font();
    // The title is one and a half times the normal point size.
    title.setPointSizeF(title.pointSizeF() * 1.5);
    title.setBold(true);
    ProductName->setFont(title);
    ProductName->setAlignment(Qt::AlignCenter);

    // The date is shown in the system locale's short format.
    Comments = new QLabel(QStringLiteral("Last modification: ") +
                              QLocale::system().toString(lastModified, QLocale::ShortFormat),
                          this);
    Comments->setObjectName(QStringLiteral("Comments"));
    Comments->setAlignment(Qt::AlignCenter);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ProductName);
    layout->addWidget(Comments);
    layout->addSpacing(12);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);
    // The dialog keeps the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QDate ProgramModificationDate()
{
    // The modification time of the executable file on disk, reduced to a date.
    return QFileInfo(QCoreApplication::applicationFilePath()).lastModified().date();
}

} // namespace redox
