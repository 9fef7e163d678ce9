/*
 * Helpers shared by the calibration windows: the edit widget for a zero or factor, and the step
 * that stores an edited text and applies it.
 */
#include "calibration/ui/CalibrationEdits.h"

#include "common/ui/Named.h"
#include "instrument/Instrument.h"

#include <QLineEdit>

namespace redox
{

QLineEdit *MakeCalibrationEdit(QWidget *parent, const char *name)
{
    auto *edit = Named(new QLineEdit(parent), name);
    edit->setMaximumWidth(80);
    return edit;
}

void StoreCalibrationText(Instrument &instrument, CalibrationGroup group, int range,
                          QString CalibrationEntry::*field, const QString &text)
{
    // The member pointer picks zeroText or factorText, so one helper serves all four edits.
    instrument.calibration().entry(group, range).*field = text;
    // Called after every store, so the instrument uses the edited text from the next reading on.
    instrument.SetCalibration();
}

} // namespace redox
