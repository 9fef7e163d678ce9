#pragma once

#include <QString>
#include <QStringList>
#include <map>

namespace redox
{

class ProfileFile;

// The main window's keys of section "Setup" of the settings file, as texts
// and values the controls take; defaults are those of a missing file.
struct MainSettings {
    QString CMin = QStringLiteral("-100");
    QString CMax = QStringLiteral("100");
    QString CUnits = QStringLiteral("uA");
    QString Damping = QStringLiteral("0");
    QString DampingUnits = QStringLiteral("%");
    QString PMin = QStringLiteral("-100");
    QString PMax = QStringLiteral("1000");
    QString PStart = QStringLiteral("0");
    QString PEnd = QStringLiteral("0");
    int StartDirection = 0;
    QString SweepSpeed = QStringLiteral("100");
    QString PotentialStep = QStringLiteral("1");
    QString Cycles = QStringLiteral("1");
    QString PreTime = QStringLiteral("0");
    QString PrePot = QStringLiteral("0");
    int ElectrodeSystem = 2;
    bool ElectrodesOn = false;
    bool ChargeAnalysis = false;
    bool ResistanceAnalysis = true;
    bool ConductanceAnalysis = false;
    bool PeakAnalysis = false;
    QString InitialDirectory;
    bool WindowMaximized = false;
    // The texts of the fields of techniques other than cyclic voltammetry,
    // by settings key ("LSV start"), after the keys above: only those the
    // file holds or the operator changed from their defaults, so that a
    // file of someone who measures only cyclic voltammetry stays as it was.
    std::map<QString, QString> MethodTexts;
    // The technique chosen ("Technique", a technique's key), written only
    // when it is not cyclic voltammetry or the file already had it.
    QString Technique = QStringLiteral("cv");
    // Keys whose stored value was too long to read whole; their defaults
    // stand in for them.
    QStringList Refused;
};

// The settings file in the configuration folder (which ends with a separator).
QString SettingsFileName(const QString &configDir);

MainSettings ReadMainSettings(const ProfileFile &file);
// Keys 1 to 22 in the order of a new file.
void WriteMainSettings(ProfileFile &file, const MainSettings &settings);
// The device dialog's instrument choice follows the main window's keys.
void WriteSelectedDevice(ProfileFile &file, int selectedDevice);

// The experiment description, section "Info": one key with an empty value
// per line; written in one pass, and only the lines that come back.
QStringList ReadDescription(const ProfileFile &file);
void WriteDescription(ProfileFile &file, const QStringList &lines);

} // namespace redox
