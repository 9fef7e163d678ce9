#pragma once

#include "flags/PointFlags.h"
#include "instrument/CalibrationStore.h"
#include "instrument/InstrumentModel.h"
#include "instrument/RegisterBus.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace redox {

class PortIo;

// Which boards answered the last instrument test.
struct DeviceStatus {
    bool potentiostat = false;
    bool adc = false;
    bool dac = false;
    bool timer = false;
    bool ok() const { return potentiostat && adc && dac && timer; }
};

// The measurement system as the program sees it: the register bus, the
// selected model with its calibration, and the operations on potentiostat,
// potential meter and timer. Every operation is a fixed sequence of register
// accesses; none reports an error (a silent board shows only in DeviceTest).
// Single-threaded: callers never interleave two operations.
class Instrument
{
public:
    // Calibration files live in `calibrationDir`.
    Instrument(PortIo &port, QString calibrationDir);

    // --- bus ---
    // The port backend can change while the program runs (port choice).
    void setPort(PortIo &port) { bus_.setPort(port); }
    PortIo &port() const { return bus_.port(); }
    void setDataAddress(std::uint16_t data) { bus_.setDataAddress(data); }
    std::uint16_t dataAddress() const { return bus_.dataAddress(); }
    std::uint16_t controlAddress() const { return bus_.controlAddress(); }

    void SetPort(std::uint8_t reg, std::uint8_t value) { bus_.write(reg, value); }
    std::uint8_t ReadPort(std::uint8_t reg) { return bus_.read(reg); }

    // --- model and calibration ---
    // Selects a model and loads its calibration file, discarding unsaved
    // calibration edits of the previous model. A number outside 0..3 selects
    // model 0.
    void SelDeviceChange(int model);
    int model() const { return model_; }
    const ModelInfo &modelInfo() const { return ModelTable(model_); }

    void setCalibrationDir(const QString &dir) { calibrationDir_ = dir; }
    const QString &calibrationDir() const { return calibrationDir_; }
    QString calibrationPath() const;

    CalibrationStore &calibration() { return calibration_; }
    const CalibrationStore &calibration() const { return calibration_; }
    // Converts the calibration texts; takes effect at the next "On".
    void SetCalibration() { calibration_.SetCalibration(); }
    // Writes the selected model's calibration file (atomically). On failure
    // returns false with the system's reason in `error`.
    bool SaveCalibration(QString *error = nullptr);
    // Whether a zero or factor text differs from the file as last read or
    // written, so that a model change would lose it.
    bool calibrationEdited() const { return !calibration_.sameTexts(savedCalibration_); }

    // --- operations ---
    // Electrode system outside the model's 2..max is taken as the nearest
    // system the model has.
    void PotentiostatOn(int electrodes, double currentSpan, double potentialSpan, double potential);
    void PotentiostatOff();
    void PotentiostatSetPotential(double potential);
    double PotentiostatGetCurrent();

    void PotentiometerOn(double potentialSpan);
    void PotentiometerOff() { PotentiostatOff(); }
    double PotentiometerGetPotential();

    void TimerReset() { SetPort(kTimerResetRegister, 0); }
    void TimerStart() { SetPort(kTimerStartRegister, 0); }
    void TimerStop() { SetPort(kTimerStopRegister, 0); }
    double GetTime();

    // Whether the last current or potential reading's conversion sat at the
    // end of the converter's scale (code 0 or 4095) or beyond it (a board
    // that never reported ready): the input was out of range.
    bool conversionAtFullScale() const { return CodeAtFullScale(lastCode_); }

    bool DeviceTest();
    // Result of the most recent DeviceTest, by whoever ran it.
    const std::optional<DeviceStatus> &lastDeviceTest() const { return lastTest_; }

    // --- state of the last "On", for the calibration dialogs ---
    int currentRange() const { return currentRange_; }
    double currentCountOffset() const { return currentOffset_; }
    void setCurrentCountOffset(double offset) { currentOffset_ = offset; }
    double currentScale() const { return currentScale_; }
    int potentialRange() const { return potentialRange_; }
    double potentialCountOffset() const { return potentialOffset_; }
    double potentialScale() const { return potentialScale_; }
    int meterRange() const { return meterRange_; }
    double meterCountOffset() const { return meterOffset_; }
    void setMeterCountOffset(double offset) { meterOffset_ = offset; }
    double meterScale() const { return meterScale_; }
    QString meterRangeText() const { return QString::fromLatin1(meterText_); }
    static double meterRangeValue(int index) { return MeterRangeValue(index); }

    // The 12-bit D/A code for a potential: clamped to 0..4095 (NaN is 0),
    // halves rounded to even. A zero scale gives the code of 0 V.
    static std::uint16_t PotentialCode(double potential, double scale, double countOffset);
    // The control-word electrode code of `electrodes` on this model.
    std::uint8_t electrodeCode(int electrodes) const;

private:
    // Start (where the board needs it), poll the status, read the low byte.
    std::uint16_t readConversion();

    RegisterBus bus_;
    QString calibrationDir_;
    int model_ = 0;
    CalibrationStore calibration_;
    CalibrationStore savedCalibration_;

    int currentRange_ = 0;
    double currentOffset_ = 0;
    double currentScale_ = 0;
    int potentialRange_ = 0;
    double potentialOffset_ = 0;
    double potentialScale_ = 0;
    int meterRange_ = 0;
    double meterOffset_ = 0;
    double meterScale_ = 0;
    const char *meterText_ = "";
    std::optional<DeviceStatus> lastTest_;
    std::uint16_t lastCode_ = 2048;
};

} // namespace redox
