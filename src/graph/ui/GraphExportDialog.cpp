#include "graph/ui/GraphExportDialog.h"

#include "common/ui/Named.h"
#include "graph/GraphPicture.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace redox
{

GraphExportDialog::GraphExportDialog(QSize initial, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GraphExportDialog"));
    setWindowTitle(QStringLiteral("Export graph"));
    const auto spin = [this](const char *name, int value) {
        auto *edit = Named(new QSpinBox(this), name);
        edit->setRange(100, kMaxPictureSide);
        edit->setSuffix(QStringLiteral(" px"));
        edit->setValue(value);
        return edit;
    };
    WidthEdit = spin("WidthEdit", initial.width());
    HeightEdit = spin("HeightEdit", initial.height());
    OkButton = Named(new QPushButton(QStringLiteral("OK"), this), "OkButton");
    CancelButton = Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelButton");
    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Width:"), WidthEdit);
    form->addRow(QStringLiteral("&Height:"), HeightEdit);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

QSize GraphExportDialog::PictureSize() const
{
    return QSize(WidthEdit->value(), HeightEdit->value());
}

} // namespace redox
