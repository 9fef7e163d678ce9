#pragma once

#include "instrument/CalibrationStore.h"

#include <QString>

class QLineEdit;
class QWidget;

namespace redox
{

class Instrument;

// A zero or factor edit of the calibration windows.
QLineEdit *MakeCalibrationEdit(QWidget *parent, const char *name);

// Keeps an edited zero or factor text (`field` of the entry) in the store and
// puts the store's numbers to use at once.
void StoreCalibrationText(Instrument &instrument, CalibrationGroup group, int range,
                          QString CalibrationEntry::*field, const QString &text);

} // namespace redox
