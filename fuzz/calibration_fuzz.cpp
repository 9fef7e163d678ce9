// A model's calibration file as the instrument loads it: the texts, the
// values converted from them and the readings taken with them on the
// simulated boards, "Set zero" on those readings, and the file saved and
// loaded again. The first input byte chooses the model, the rest is the file.
#include "FuzzCheck.h"

#include "calibration/CurrentCalibration.h"
#include "calibration/MeterCalibration.h"
#include "calibration/ZeroSetting.h"
#include "common/NumberText.h"
#include "common/ProfileFile.h"
#include "instrument/Instrument.h"
#include "instrument/sim/SimulatedSystem.h"

#include <QFile>

#include <cmath>

using namespace redox;

namespace
{

void checkStore(const CalibrationStore &store)
{
    for (const CalibrationGroup group :
         {CalibrationGroup::Current, CalibrationGroup::Potential, CalibrationGroup::Meter}) {
        for (const CalibrationEntry &e : store.entries(group)) {
            FUZZ_CHECK(e.zeroText.size() <= ProfileFile::MaxValueLength);
            FUZZ_CHECK(e.factorText.size() <= ProfileFile::MaxValueLength);
            FUZZ_CHECK(std::isfinite(e.zero) && e.zero == StrToFloat(e.zeroText));
            FUZZ_CHECK(std::isfinite(e.factor) && e.factor == StrToFloat(e.factorText));
        }
    }
}

// "Set zero" on a reading: an offset that is given is finite, and the text
// kept for it reads back as its zero within the two decimals written.
void checkZero(double countOffset, double reading, double scale)
{
    const std::optional<double> offset = ZeroedCountOffset(countOffset, reading, scale);
    if (!offset)
        return;
    FUZZ_CHECK(std::isfinite(*offset));
    const double zero = ZeroOf(*offset);
    const double back = StrToFloat(ZeroTextOf(*offset));
    FUZZ_CHECK(std::fabs(back - zero) <= 0.005 + std::fabs(zero) * 1e-15);
    ZeroRefusedText(*offset, kCurrentZeroLimit);
}

void takeReadings(Instrument &instrument, int model)
{
    const CurrentRangeList ranges = CurrentRangesOf(model);
    for (int range = 0; range < instrument.modelInfo().currentRangeCount(); ++range) {
        const int row = range + ranges.rowOffset;
        for (int dac = 0; dac < kPotentialRangeCount; ++dac) {
            instrument.PotentiostatOn(2, CurrentDisplay(row).nominal, DacRangeSpan(dac), 0.05);
            const std::uint16_t code = Instrument::PotentialCode(
                0.05, instrument.potentialScale(), instrument.potentialCountOffset());
            FUZZ_CHECK(code <= 4095);
        }
        const double amperes = instrument.PotentiostatGetCurrent();
        CurrentReadingText(amperes, row);
        checkZero(instrument.currentCountOffset(), amperes, instrument.currentScale());
    }
    instrument.PotentiostatOff();
    for (int range = 0; range < kMeterRangeCount; ++range) {
        instrument.PotentiometerOn(Instrument::meterRangeValue(range));
        const double volts = instrument.PotentiometerGetPotential();
        MeterReadingText(volts, range);
        OpenCircuitText(volts);
        checkZero(instrument.meterCountOffset(), volts, instrument.meterScale());
    }
    instrument.PotentiometerOff();
}

CalibrationStore asWritten(CalibrationStore store)
{
    for (const CalibrationGroup group :
         {CalibrationGroup::Current, CalibrationGroup::Potential, CalibrationGroup::Meter}) {
        for (CalibrationEntry &e : store.entries(group)) {
            for (QString *text : {&e.zeroText, &e.factorText}) {
                text->replace(u'\r', u' ');
                text->replace(u'\n', u' ');
            }
        }
    }
    return store;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::InputBytes input(data, size);
    const int model = input.take() % kModelCount;
    const QByteArray file = input.rest();

    const QString folder = fuzz::ScratchFolder();
    sim::SimulatedSystem system;
    system.setModel(model);
    Instrument instrument(system, folder);
    instrument.setDataAddress(system.dataAddress());
    instrument.SelDeviceChange(model);
    const QString path = instrument.calibrationPath();
    fuzz::WriteScratchFile(path.mid(folder.size()),
                           reinterpret_cast<const std::uint8_t *>(file.constData()),
                           std::size_t(file.size()));
    instrument.SelDeviceChange(model);
    checkStore(instrument.calibration());
    takeReadings(instrument, model);

    // Saved and loaded again the texts are the same (a line break in a value
    // is written as a blank, as every profile value is), and so is the file
    // once it has been written by the program.
    const CalibrationStore loaded = asWritten(instrument.calibration());
    FUZZ_CHECK(instrument.SaveCalibration());
    const QByteArray saved = fileBytes(path);
    instrument.SelDeviceChange(model);
    FUZZ_CHECK(instrument.calibration().sameTexts(loaded));
    FUZZ_CHECK(instrument.SaveCalibration());
    FUZZ_CHECK(fileBytes(path) == saved);
    return 0;
}
