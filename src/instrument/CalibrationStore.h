#pragma once

#include "instrument/InstrumentModel.h"

#include <QString>
#include <array>
#include <span>

namespace redox {

class ProfileFile;

// Zero and gain correction of one range. The texts are what the operator
// typed (or "Set zero" produced) and are what the file keeps; the values are
// converted from them by SetCalibration.
struct CalibrationEntry {
    QString zeroText = QStringLiteral("0");
    QString factorText = QStringLiteral("1.0");
    double zero = 0.0;     // converter counts
    double factor = 1.0;   // gain near 1
};

enum class CalibrationGroup { Current, Potential, Meter };

// The calibration of the selected model: one entry per current range (8 or
// 7), per D/A range (4) and per potential-meter range (4), as kept in the
// model's calibration file (section "Calibration", keys "PSX Zero 0",
// "PSX Fact 0", ..., "ADC Fact 3").
class CalibrationStore
{
public:
    explicit CalibrationStore(int currentRanges = kMaxCurrentRanges) { reset(currentRanges); }

    // All entries back to "0" / "1.0", with the given number of current ranges.
    void reset(int currentRanges);

    int count(CalibrationGroup group) const;
    std::span<CalibrationEntry> entries(CalibrationGroup group);
    std::span<const CalibrationEntry> entries(CalibrationGroup group) const;
    CalibrationEntry &entry(CalibrationGroup group, int index) { return entries(group)[index]; }
    const CalibrationEntry &entry(CalibrationGroup group, int index) const
    {
        return entries(group)[index];
    }

    // Texts from the file; a missing key reads "0" for a zero and "1.0" for
    // a factor.
    void load(const ProfileFile &file);
    // Every text in file order: per current range zero then factor, then the
    // D/A ranges, then the meter ranges. Other keys of the file stay.
    void save(ProfileFile &file) const;

    // Whether every text (zeros and factors of every group) is the same.
    bool sameTexts(const CalibrationStore &other) const;

    // Values from texts; a text that is not a complete number reads as its
    // longest numeric prefix (empty or "-" is 0), never with a message.
    void SetCalibration();

    static constexpr const char *kSection = "Calibration";

private:
    int currentCount_ = kMaxCurrentRanges;
    std::array<CalibrationEntry, kMaxCurrentRanges> current_;
    std::array<CalibrationEntry, kPotentialRangeCount> potential_;
    std::array<CalibrationEntry, kMeterRangeCount> meter_;
};

} // namespace redox
