// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/Skins.h"
#include "notify/SoundThread.h"
#include "strip/BoxFields.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// The file choices of the box properties dialog and of the dialogs it opens. A Linux program
// carries no extension: the program choice offers every file first and keeps the executables'
// filter second.
inline const QString BoxProgramFilter = QStringLiteral("All Files (*);;EXE, BAT File (*.exe *.bat)");
inline const QString BoxWavFilter = QStringLiteral("WAV File (*.wav)");
inline const QString BoxPictureFilter = QStringLiteral("Icon, Bitmap (*.bmp *.ico)");

// Bits of Sound and MsgBox.
constexpr std::uint32_t BoxBitUp = 1;
constexpr std::uint32_t BoxBitDown = 2;
constexpr std::uint32_t BoxBitClose = 4;

// Captions and enabled states that follow the method. One entry per control.
struct CBoxMethodView {
    QString PreviewUp;         // 1085
    QString PreviewDown;       // 1086
    QString ColorUp;           // 1087 and 1089
    QString ColorDown;         // 1088 and 1090
    QString CheckUp;           // 1019 and 1057
    QString TestUp;            // the sound test 1036
    QString CheckDown;         // 1020 and the sound test 1082
    bool PortAndClose = false; // edit 1018 and the three Close controls 1084, 1091, 1098
    bool operator==(const CBoxMethodView&) const = default;
};
// The captions and enabled states the dialog is built with.
CBoxMethodView BuiltMethodView();
// The view for VerifyMetod 1 (Ping) or 2 (TCP). Any other value shows the controls as built, so that
// nothing of an earlier opening's method stays on screen.
CBoxMethodView BoxMethodView(std::int32_t verifyMetod);
// The name a screen reader reads for a control whose caption follows the method: its group's name
// and the caption without the blanks around it ("Play Sound Open").
QString CaptionedName(const QString& group, const QString& caption);

// The six check-box mirrors of Sound and MsgBox.
struct CBoxMirrors {
    bool SoundUp = false;
    bool SoundDown = false;
    bool SoundClose = false;
    bool MsgBoxUp = false;
    bool MsgBoxDown = false;
    bool MsgBoxClose = false;
    bool operator==(const CBoxMirrors&) const = default;
};
CBoxMirrors MirrorsFromBits(std::uint32_t sound, std::uint32_t msgBox);
// A click of one mirror: sets its bit when the mirror is set, clears it when not; other bits stay.
std::uint32_t SetMirrorBit(std::uint32_t bits, std::uint32_t bit, bool on);

// Reading the port edit: an empty text is 0; digits (at most what a 32-bit unsigned holds) are the
// value; anything else is not a number (nullopt: "Enter a positive integer.", the port stays).
std::optional<std::uint32_t> ParsePortText(const QString& text);
inline const QString PositiveIntegerText = QStringLiteral("Enter a positive integer.");
// OK and Apply cap the port at 65535.
std::int32_t CappedPort(std::int32_t port);
// A Text of exactly one blank becomes empty; anything else stays.
QString ClearedBoxText(const QString& text);

// OK and Apply: the first failing check's message, empty when the fields are valid.
inline const QString AddressMissingText = QStringLiteral("IP address is missing.");
inline const QString TextMissingText = QStringLiteral("Text is missing.");
QString ValidateBoxFields(const CBoxFields& fields);

// The three sound tests of the dialog.
enum class BoxSoundTest { Up, Down, Close };
// The test's sound by the first rule that applies: custom file, spoken text, then
// the built-in sound.
CSoundThread BoxTestSound(BoxSoundTest test, const CBoxFields& fields, const QString& programFolder);

// The text of the message box test at that time; empty for a method other than 1 and 2.
QString BoxMessageTestText(const CBoxFields& fields, const QDateTime& now);

// Default (apart from the skin's load): the fields the key table marks back to a new monitor's value. The
// skin's colours and picture names are put in from `defaultSkin`, the paths composed in `picturesFolder`
// (ending with "/").
void ApplyBoxDefault(CBoxFields& fields, const CSkin& defaultSkin, const QString& picturesFolder);

// A skin's look into the fields (ApplySkin, OnDefaultSkin) and the fields' look as a skin (OnAddSkin).
void ApplySkinToFields(const CSkin& skin, const QString& picturesFolder, CBoxFields& fields);
CSkin SkinFromFields(const CBoxFields& fields);

// Delete's state after a skin is chosen in the list: enabled unless it is "Default".
bool DeleteEnabledAfterApply(const QString& name);
// Delete's state while the name is typed: disabled when no skin of that name exists, enabled when
// one does; for "Default" the state stays as it was.
bool DeleteEnabledWhileTyping(const QString& name, bool skinExists, bool enabledBefore);

// The skin name dialog: the edit's text after a change (a single blank removed) and OK's state.
// OK is disabled for "" and "Custom" (exactly) and, on this system, for names a skin file cannot
// carry (IsValidSkinName).
struct CSkinNameState {
    QString SkinName;
    bool OkEnabled = false;
    bool operator==(const CSkinNameState&) const = default;
};
CSkinNameState SkinNameRule(const QString& typed);

// The ten check states of the sound settings, in the order Up, Down, Open, Close, TCP Down (bits
// 1, 2, 4, 8, 16 of CustomSoundCheck and SpeechTextCheck).
enum class SoundCase { Up, Down, Open, Close, TcpDown };
constexpr int SoundCaseCount = 5;
std::uint32_t SoundCaseBit(SoundCase c);
struct CSoundChecks {
    std::array<bool, SoundCaseCount> Custom{};
    std::array<bool, SoundCaseCount> Speech{};
    bool operator==(const CSoundChecks&) const = default;
};
CSoundChecks UnpackSoundChecks(std::int32_t customSoundCheck, std::int32_t speechTextCheck);
void PackSoundChecks(const CSoundChecks& checks, std::int32_t& customSoundCheck,
                     std::int32_t& speechTextCheck);

// Whether a case's group ("Ping Method" for Up and Down, "TCP Connect Method" for the others) is
// usable for the method: a Ping group is disabled for TCP, a TCP group for Ping.
bool SoundCaseUsable(SoundCase c, std::int32_t verifyMetod);
// Opening: a case with both boxes set keeps only its speech box.
void ApplySoundOpeningRule(CSoundChecks& checks);
// A click of a case's custom (speech) box that left it set clears the other box of the case.
void ApplySoundCustomClick(CSoundChecks& checks, SoundCase c);
void ApplySoundSpeechClick(CSoundChecks& checks, SoundCase c);
// What a case's controls take input: its two check boxes, the file edit with "..." and custom
// "T", the text edit with speech "T".
struct CSoundCaseEnables {
    bool Checks = false;
    bool File = false;
    bool Speech = false;
    bool operator==(const CSoundCaseEnables&) const = default;
};
CSoundCaseEnables SoundCaseEnables(const CSoundChecks& checks, SoundCase c, std::int32_t verifyMetod);
// The five texts of "Fill Text Speak", in case order.
std::array<QString, SoundCaseCount> FillTextSpeakTexts();

// The file settings: ExecFileStatusCheck as its five check boxes (Up 1, Down 2, Close 4,
// IP ERROR 8, NET ERROR 16).
struct CExecChecks {
    bool UpCheck = false;
    bool DownCheck = false;
    bool CloseCheck = false;
    bool IpErrorCheck = false;
    bool NetErrorCheck = false;
    bool operator==(const CExecChecks&) const = default;
};
CExecChecks UnpackExecChecks(std::int32_t execFileStatusCheck);
std::int32_t PackExecChecks(const CExecChecks& checks);
// The caption of the file settings' first status box: "Open" for TCP, else "Up"; the Close box is
// disabled for Ping.
QString ExecUpCaption(std::int32_t verifyMetod);
bool ExecCloseEnabled(std::int32_t verifyMetod);

// Copies a chosen picture into the pictures folder, replacing a file of that name (nothing is
// copied when source and target are the same file). Empty when it worked, else the system's text
// for the error.
QString CopyPictureFile(const QString& sourcePath, const QString& targetPath);
