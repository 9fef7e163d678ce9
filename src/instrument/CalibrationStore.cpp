/*
 * Keeps the per-range calibration texts and their converted values for three groups, and moves the
 * texts to and from the Calibration section of a profile file. Every method walks the groups
 * through entries, whose current-range span covers only the first currentCount_ slots. As a
 * result, load, save, SetCalibration and sameTexts all see the same ranges. Only texts go to and
 * from the file; the numbers come only from SetCalibration, which has to run after load or after
 * the texts are edited.
 */
#include "instrument/CalibrationStore.h"

#include "common/NumberText.h"
#include "common/ProfileFile.h"

#include <algorithm>

namespace redox {

namespace {

struct GroupKeys {
    CalibrationGroup group;
    const char *zeroPrefix;
    const char *factorPrefix;
};

// Key prefixes per group, in the order load and save walk the groups. key() appends the range
// index, so the third meter range's factor is "ADC Fact 2".
constexpr GroupKeys kGroupKeys[] = {
    {CalibrationGroup::Current, "PSX Zero ", "PSX Fact "},
    {CalibrationGroup::Potential, "DAC Zero ", "DAC Fact "},
    {CalibrationGroup::Meter, "ADC Zero ", "ADC Fact "},
};

const QString kDefaultZero = QStringLiteral("0");
const QString kDefaultFactor = QStringLiteral("1.0");

QString key(const char *prefix, int index)
{
    return QLatin1String(prefix) + QString::number(index);
}

} // namespace

void CalibrationStore::reset(int currentRanges)
{
    // The count is clamped to 0..kMaxCurrentRanges so the span taken in entries never goes past
    // the array.
    currentCount_ = std::clamp(currentRanges, 0, kMaxCurrentRanges);
    // Every slot returns to the defaults of CalibrationEntry, including slots beyond the current
    // count.
    current_.fill(CalibrationEntry{});
    potential_.fill(CalibrationEntry{});
    meter_.fill(CalibrationEntry{});
}

int CalibrationStore::count(CalibrationGroup group) const
{
    switch (group) {
    case CalibrationGroup::Current:
        return currentCount_;
    case CalibrationGroup::Potential:
        return kPotentialRangeCount;
    case CalibrationGroup::Meter:
        return kMeterRangeCount;
    }
    // Reached only for a value outside the enumeration.
    return 0;
}

std::span<CalibrationEntry> CalibrationStore::entries(CalibrationGroup group)
{
    switch (group) {
    case CalibrationGroup::Current:
        // Only the first currentCount_ current entries are visible; slots beyond them are never
        // loaded, saved, converted or compared.
        return std::span(current_).first(currentCount_);
    case CalibrationGroup::Potential:
        return potential_;
    case CalibrationGroup::Meter:
        return meter_;
    }
    return {};
}

std::span<const CalibrationEntry> CalibrationStore::entries(CalibrationGroup group) const
{
    // The const overload reuses the non-const one and returns its result as a span of const
    // entries.
    return const_cast<CalibrationStore *>(this)->entries(group);
}

void CalibrationStore::load(const ProfileFile &file)
{
    const QString section = QLatin1String(kSection);
    for (const GroupKeys &g : kGroupKeys) {
        int index = 0;
        for (CalibrationEntry &e : entries(g.group)) {
            // Only texts are read here; the numeric values keep their old contents until
            // SetCalibration runs.
            e.zeroText = file.ReadString(section, key(g.zeroPrefix, index), kDefaultZero);
            e.factorText = file.ReadString(section, key(g.factorPrefix, index), kDefaultFactor);
            ++index;
        }
    }
}

void CalibrationStore::save(ProfileFile &file) const
{
    const QString section = QLatin1String(kSection);
    for (const GroupKeys &g : kGroupKeys) {
        int index = 0;
        for (const CalibrationEntry &e : entries(g.group)) {
            file.WriteString(section, key(g.zeroPrefix, index), e.zeroText);
            file.WriteString(section, key(g.factorPrefix, index), e.factorText);
            ++index;
        }
    }
}

void CalibrationStore::SetCalibration()
{
    for (const GroupKeys &g : kGroupKeys) {
        for (CalibrationEntry &e : entries(g.group)) {
            // Converts the texts of every visible range in each group; ranges hidden by the
            // current count are left unchanged.
            e.zero = StrToFloat(e.zeroText);
            e.factor = StrToFloat(e.factorText);
        }
    }
}

bool CalibrationStore::sameTexts(const CalibrationStore &other) const
{
    // Stores with different numbers of current ranges differ even if their shared ranges match.
    // Checking the count first also keeps the index below within the other store's span.
    if (currentCount_ != other.currentCount_)
        return false;
    for (const CalibrationGroup group :
         {CalibrationGroup::Current, CalibrationGroup::Potential, CalibrationGroup::Meter}) {
        const auto mine = entries(group);
        const auto theirs = other.entries(group);
        // Both spans have the same length here: the potential and meter groups have fixed sizes,
        // and the current counts were just found equal.
        for (std::size_t i = 0; i < mine.size(); ++i)
            if (mine[i].zeroText != theirs[i].zeroText ||
                mine[i].factorText != theirs[i].factorText)
                return false;
    }
    return true;
}

} // namespace redox
