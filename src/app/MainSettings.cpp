/*
 * Reads and writes the main window's "Setup" keys and the "Info" description through ProfileFile.
 * Reading falls back to a default MainSettings for every key and records over-long string values
 * in Refused rather than taking them cut. Writing puts the fixed keys in a set order, then the
 * technique texts the map holds, then the technique key only when it is needed. The selected
 * device and the description are separate calls on the same file.
 */
#include "app/MainSettings.h"

#include "common/ProfileFile.h"
#include "technique/Techniques.h"

namespace redox
{

namespace
{
// Section names shared by every read and write below.
const QString Setup = QStringLiteral("Setup");
const QString Info = QStringLiteral("Info");
} // namespace

QString SettingsFileName(const QString &configDir)
{
    // The folder is joined without adding a separator, so "cfg/" gives "cfg/redoxlab.ini".
    return configDir + QStringLiteral("redoxlab.ini");
}

MainSettings ReadMainSettings(const ProfileFile &file)
{
    // A default object, whose members supply the fallback of every key.
    const MainSettings d;
    MainSettings s;
    // A value longer than the reader takes would come back cut, and the cut
    // text would be written back at close: it is refused whole instead.
    const auto text = [&](const char *key, const QString &def) {
        const QString name = QLatin1String(key);
        // When the stored value is longer than the reader takes, the key is listed in Refused and
        // the default is returned without reading.
        if (file.ValueLength(Setup, name) > ProfileFile::MaxValueLength) {
            s.Refused.append(name);
            return def;
        }
        return file.ReadString(Setup, name, def);
    };
    s.CMin = text("C min", d.CMin);
    s.CMax = text("C max", d.CMax);
    s.CUnits = text("C units", d.CUnits);
    s.Damping = text("Damping", d.Damping);
    s.DampingUnits = text("Damping units", d.DampingUnits);
    s.PMin = text("P min", d.PMin);
    s.PMax = text("P max", d.PMax);
    s.PStart = text("P start", d.PStart);
    s.PEnd = text("P end", d.PEnd);
    // Integers and bools are read directly, not through the length check, so they never end up in
    // Refused.
    s.StartDirection = file.ReadInteger(Setup, QStringLiteral("Start direction"), d.StartDirection);
    s.SweepSpeed = text("Sweep speed", d.SweepSpeed);
    s.PotentialStep = text("Potential step", d.PotentialStep);
    s.Cycles = text("Cycles", d.Cycles);
    s.PreTime = text("Preelectrolysis time", d.PreTime);
    s.PrePot = text("Preelectrolysis potential", d.PrePot);
    s.ElectrodeSystem =
        file.ReadInteger(Setup, QStringLiteral("Electrode system"), d.ElectrodeSystem);
    s.ElectrodesOn = file.ReadBool(Setup, QStringLiteral("Electrodes On"), d.ElectrodesOn);
    s.ChargeAnalysis = file.ReadBool(Setup, QStringLiteral("Charge analysis"), d.ChargeAnalysis);
    s.ResistanceAnalysis =
        file.ReadBool(Setup, QStringLiteral("Resistance analysis"), d.ResistanceAnalysis);
    s.ConductanceAnalysis =
        file.ReadBool(Setup, QStringLiteral("Conductance analysis"), d.ConductanceAnalysis);
    s.PeakAnalysis = file.ReadBool(Setup, QStringLiteral("Peak analysis"), d.PeakAnalysis);
    s.InitialDirectory = text("Initial directory", d.InitialDirectory);
    s.WindowMaximized = file.ReadBool(Setup, QStringLiteral("Window maximized"), d.WindowMaximized);
    // Only own fields whose key the file holds (ValueLength not below 0) enter MethodTexts, so a
    // file without them gains no entries; an over-long one falls back to the field's default text.
    for (const Technique *technique : Techniques())
        for (const TechniqueField &field : technique->Fields())
            if (field.own && file.ValueLength(Setup, QLatin1String(field.settingsKey)) >= 0)
                s.MethodTexts[QLatin1String(field.settingsKey)] =
                    text(field.settingsKey, QLatin1String(field.defaultText));
    // Read through the same check, so an over-long technique key falls back to "cv".
    s.Technique = text("Technique", d.Technique);
    return s;
}

void WriteMainSettings(ProfileFile &file, const MainSettings &s)
{
    file.WriteString(Setup, QStringLiteral("C min"), s.CMin);
    file.WriteString(Setup, QStringLiteral("C max"), s.CMax);
    file.WriteString(Setup, QStringLiteral("C units"), s.CUnits);
    file.WriteString(Setup, QStringLiteral("Damping"), s.Damping);
    file.WriteString(Setup, QStringLiteral("Damping units"), s.DampingUnits);
    file.WriteString(Setup, QStringLiteral("P min"), s.PMin);
    file.WriteString(Setup, QStringLiteral("P max"), s.PMax);
    file.WriteString(Setup, QStringLiteral("P start"), s.PStart);
    file.WriteString(Setup, QStringLiteral("P end"), s.PEnd);
    file.WriteInteger(Setup, QStringLiteral("Start direction"), s.StartDirection);
    file.WriteString(Setup, QStringLiteral("Sweep speed"), s.SweepSpeed);
    file.WriteString(Setup, QStringLiteral("Potential step"), s.PotentialStep);
    file.WriteString(Setup, QStringLiteral("Cycles"), s.Cycles);
    file.WriteString(Setup, QStringLiteral("Preelectrolysis time"), s.PreTime);
    file.WriteString(Setup, QStringLiteral("Preelectrolysis potential"), s.PrePot);
    file.WriteInteger(Setup, QStringLiteral("Electrode system"), s.ElectrodeSystem);
    file.WriteBool(Setup, QStringLiteral("Electrodes On"), s.ElectrodesOn);
    file.WriteBool(Setup, QStringLiteral("Charge analysis"), s.ChargeAnalysis);
    file.WriteBool(Setup, QStringLiteral("Resistance analysis"), s.ResistanceAnalysis);
    file.WriteBool(Setup, QStringLiteral("Conductance analysis"), s.ConductanceAnalysis);
    file.WriteBool(Setup, QStringLiteral("Peak analysis"), s.PeakAnalysis);
    file.WriteString(Setup, QStringLiteral("Initial directory"), s.InitialDirectory);
    file.WriteBool(Setup, QStringLiteral("Window maximized"), s.WindowMaximized);
    // The map iterates in key order, so these keys follow the fixed ones sorted as QStrings.
    for (const auto &[key, text] : s.MethodTexts)
        file.WriteString(Setup, key, text);
    // Written when not the default "cv" or when the file already has the key, so switching back to
    // cv overwrites a stored key instead of leaving the old technique.
    if (const QString key = QStringLiteral("Technique");
        s.Technique != MainSettings().Technique || file.ValueLength(Setup, key) >= 0)
        file.WriteString(Setup, key, s.Technique);
}

void WriteSelectedDevice(ProfileFile &file, int selectedDevice)
{
    file.WriteInteger(Setup, QStringLiteral("Selected device"), selectedDevice);
}

QStringList ReadDescription(const ProfileFile &file)
{
    return file.ReadSection(Info);
}

void WriteDescription(ProfileFile &file, const QStringList &lines)
{
    file.ReplaceSectionNames(Info, lines);
}

} // namespace redox
