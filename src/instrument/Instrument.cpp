#include "instrument/Instrument.h"

#include "common/NumberText.h"
#include "common/ProfileFile.h"

#include <QDir>
#include <algorithm>
#include <cmath>

namespace redox {

namespace {

constexpr int kCodeMax = 4095;
constexpr int kStatusReads = 100;
constexpr std::uint8_t kBusyLimit = 16;   // status below this: conversion done
constexpr int kTimerStartWrites = 10;
constexpr int kTimerReadAttempts = 3;

} // namespace

Instrument::Instrument(PortIo &port, QString calibrationDir)
    : bus_(port), calibrationDir_(std::move(calibrationDir))
{
    calibration_.reset(modelInfo().currentRangeCount());
    calibration_.SetCalibration();
    savedCalibration_ = calibration_;
}

QString Instrument::calibrationPath() const
{
    return QDir(calibrationDir_).filePath(QString::fromLatin1(modelInfo().calibrationFile));
}

void Instrument::SelDeviceChange(int model)
{
    model_ = IsValidModel(model) ? model : 0;
    calibration_.reset(modelInfo().currentRangeCount());
    calibration_.load(ProfileFile(calibrationPath()));
    calibration_.SetCalibration();
    savedCalibration_ = calibration_;
}

bool Instrument::SaveCalibration(QString *error)
{
    ProfileFile file(calibrationPath());
    calibration_.save(file);
    if (!file.UpdateFile(error))
        return false;
    savedCalibration_ = calibration_;
    return true;
}

std::uint8_t Instrument::electrodeCode(int electrodes) const
{
    const ModelInfo &m = modelInfo();
    const int system = std::clamp(electrodes, 2, m.maxElectrodes);
    return m.electrodeCodes[system - 2];
}

void Instrument::PotentiostatOn(int electrodes, double currentSpan, double potentialSpan,
                                double potential)
{
    const ModelInfo &m = modelInfo();

    const auto potentialRanges = PotentialRanges();
    potentialRange_ = ChooseRange(potentialSpan, potentialRanges);
    SetPort(m.rangeRegister(), static_cast<std::uint8_t>(8 * potentialRange_ + 2));

    currentRange_ = ChooseRange(currentSpan, m.currentRanges);
    const CalibrationEntry &ce = calibration_.entry(CalibrationGroup::Current, currentRange_);
    currentOffset_ = 2048 - ce.zero;
    currentScale_ = m.currentRanges[currentRange_].weight * ce.factor * m.currentSign;

    const CalibrationEntry &pe = calibration_.entry(CalibrationGroup::Potential, potentialRange_);
    potentialOffset_ = 2048 - pe.zero;
    potentialScale_ = potentialRanges[potentialRange_].weight * pe.factor;

    PotentiostatSetPotential(potential);
    SetPort(m.potentiostatRegister,
            static_cast<std::uint8_t>(32 * currentRange_ + electrodeCode(electrodes)));
}

void Instrument::PotentiostatOff()
{
    const ModelInfo &m = modelInfo();
    SetPort(m.potentiostatRegister, static_cast<std::uint8_t>(32 * currentRange_ + m.offBits));
}

std::uint16_t Instrument::PotentialCode(double potential, double scale, double countOffset)
{
    double code = scale != 0 ? potential / scale + countOffset : countOffset;
    if (!(code >= 0))
        code = 0;
    else if (code > kCodeMax)
        code = kCodeMax;
    return static_cast<std::uint16_t>(Round(code));
}

void Instrument::PotentiostatSetPotential(double potential)
{
    const ModelInfo &m = modelInfo();
    const std::uint16_t code = PotentialCode(potential, potentialScale_, potentialOffset_);
    SetPort(m.dacHighRegister(), static_cast<std::uint8_t>(code >> 8));
    SetPort(m.dacLowRegister(), static_cast<std::uint8_t>(code & 0xFF));
}

std::uint16_t Instrument::readConversion()
{
    const ModelInfo &m = modelInfo();
    if (m.startsConversion)
        SetPort(m.startRegister(), 0);
    // The last status read counts even when the board never reported ready.
    std::uint8_t status = 0;
    for (int n = 0; n < kStatusReads; ++n) {
        status = ReadPort(m.adcStatusRegister());
        if (status < kBusyLimit)
            break;
    }
    const std::uint8_t low = ReadPort(m.adcLowRegister());
    lastCode_ = static_cast<std::uint16_t>(256 * status + low);
    return lastCode_;
}

double Instrument::PotentiostatGetCurrent()
{
    return (readConversion() - currentOffset_) * currentScale_;
}

void Instrument::PotentiometerOn(double potentialSpan)
{
    const ModelInfo &m = modelInfo();
    meterRange_ = ChooseRange(potentialSpan, m.meterRanges);
    SetPort(m.rangeRegister(), static_cast<std::uint8_t>(2 * meterRange_ + m.meterRangeBit));

    const CalibrationEntry &e = calibration_.entry(CalibrationGroup::Meter, meterRange_);
    meterOffset_ = 2048 - e.zero;
    meterScale_ = m.meterRanges[meterRange_].weight * e.factor;
    meterText_ = m.meterRanges[meterRange_].text;

    SetPort(m.potentiostatRegister, m.meterModeWord);
}

double Instrument::PotentiometerGetPotential()
{
    return (readConversion() - meterOffset_) * meterScale_;
}

double Instrument::GetTime()
{
    // The counter runs on while its bytes are read one by one, lowest first,
    // and has no latch: a carry between two reads would put the time 2.56 ms,
    // 0.66 s or 168 s ahead, and the run would close a point early or report
    // "Sweep speed too fast". Every carry into the upper bytes wraps the
    // lowest byte, so the lowest byte is read once more: when it has not
    // gone down, no carry came between, and the four bytes belong to one
    // count. A carry comes every 2.56 ms, so a second try practically always
    // succeeds; it starts from the repeated read.
    std::uint32_t b0 = ReadPort(kTimerStopRegister);
    std::uint32_t b1 = 0, b2 = 0, b3 = 0;
    for (int attempt = 0; attempt < kTimerReadAttempts; ++attempt) {
        b1 = ReadPort(kTimerStartRegister);
        b2 = ReadPort(kTimerResetRegister);
        b3 = ReadPort(kTimerTopRegister);
        const std::uint32_t again = ReadPort(kTimerStopRegister);
        if (again >= b0)
            break;
        b0 = again;
    }
    const std::uint32_t count = b0 | (b1 << 8) | (b2 << 16) | (b3 << 24);
    return count * kTimerSecondsPerCount;
}

bool Instrument::DeviceTest()
{
    const ModelInfo &m = modelInfo();
    DeviceStatus s;

    const std::uint8_t id = ReadPort(m.potentiostatRegister);
    s.potentiostat = id == m.potentiostatIds[0] || id == m.potentiostatIds[1];
    s.adc = ReadPort(m.rangeRegister()) == m.converterId;
    s.dac = ReadPort(m.rangeRegister()) == m.converterId;

    TimerStop();
    TimerReset();
    const std::uint8_t stopped = ReadPort(kTimerStopRegister);
    for (int n = 0; n < kTimerStartWrites; ++n)
        TimerStart();
    const std::uint8_t running = ReadPort(kTimerStopRegister);
    s.timer = stopped == 0 && running != 0;

    lastTest_ = s;
    return s.ok();
}

} // namespace redox
