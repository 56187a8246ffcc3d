// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/BoxPropertiesRules.h"

#include "config/KeyValues.h"
#include "notify/StatusMessage.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <limits>

CBoxMethodView BuiltMethodView() {
    return CBoxMethodView{
        QStringLiteral("Up"),  QStringLiteral("Down"), QStringLiteral("Up"),   QStringLiteral("Down"),
        QStringLiteral("Up "), QStringLiteral("Up"),   QStringLiteral("Down"), true};
}

// Ping and TCP each get their own captions and final flag; any other method value falls through to
// BuiltMethodView, so an unknown method still yields a complete view.
CBoxMethodView BoxMethodView(std::int32_t verifyMetod) {
    if (verifyMetod == MethodPing)
        return CBoxMethodView{QStringLiteral("   Up"), QStringLiteral("     Down"),
                              QStringLiteral("Up"),    QStringLiteral("Down"),
                              QStringLiteral("Up"),    QStringLiteral("Up"),
                              QStringLiteral("Down"),  false};
    if (verifyMetod == MethodTcp)
        return CBoxMethodView{QStringLiteral("Open"), QStringLiteral("Close,Down"),
                              QStringLiteral("Open"), QStringLiteral("Close,Down"),
                              QStringLiteral("Open"), QStringLiteral("Open"),
                              QStringLiteral("Down"), true};
    return BuiltMethodView();
}

// Only the caption is trimmed, so padded captions such as "   Up" still give clean names: group
// "Sound" with caption "   Up" becomes "Sound Up".
QString CaptionedName(const QString& group, const QString& caption) {
    return group + QLatin1Char(' ') + caption.trimmed();
}

// Both masks use the same Up, Down and Close bits; the sound mask fills the first three flags and
// the message-box mask the last three.
CBoxMirrors MirrorsFromBits(std::uint32_t sound, std::uint32_t msgBox) {
    return CBoxMirrors{(sound & BoxBitUp) != 0,  (sound & BoxBitDown) != 0,  (sound & BoxBitClose) != 0,
                       (msgBox & BoxBitUp) != 0, (msgBox & BoxBitDown) != 0, (msgBox & BoxBitClose) != 0};
}

// Sets or clears one bit and leaves the others as they are; with bits 5, bit 4 and on false the
// result is 1.
std::uint32_t SetMirrorBit(std::uint32_t bits, std::uint32_t bit, bool on) {
    return on ? (bits | bit) : (bits & ~bit);
}

// Blank or whitespace-only text means port 0. Any non-digit, a sign included, gives nullopt. The
// range is checked after each digit, so the 64-bit total never wraps: "4294967295" parses, while
// "4294967296" gives nullopt.
std::optional<std::uint32_t> ParsePortText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0u;
    std::uint64_t value = 0;
    for (const QChar c : trimmed) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c.unicode() - '0');
        if (value > std::numeric_limits<std::uint32_t>::max())
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

// Only the upper end is capped, so 70000 becomes 65535 and values at or below 65535 pass through
// unchanged.
std::int32_t CappedPort(std::int32_t port) {
    return port > 65535 ? 65535 : port;
}

// Exactly one space counts as cleared text; two spaces or padded text are kept as they are.
QString ClearedBoxText(const QString& text) {
    return text == QStringLiteral(" ") ? QString() : text;
}

// The address is checked first, so when both fields are empty only the address message comes back;
// an empty result means the fields passed.
QString ValidateBoxFields(const CBoxFields& f) {
    if (f.IPAdress.isEmpty())
        return AddressMissingText;
    if (f.Text.isEmpty())
        return TextMissingText;
    return {};
}

namespace {

CSoundThread FileSound(const QString& path) {
    CSoundThread s;
    s.SoundPath = path;
    s.UseSoundPath = 1;
    return s;
}

CSoundThread SpokenSound(const QString& speech, const QString& boxText) {
    CSoundThread s;
    s.Speak = 1;
    s.SpeechText = speech;
    s.BoxText = boxText;
    return s;
}

CSoundThread BuiltInSound(std::int32_t status) {
    CSoundThread s;
    s.Status = status;
    s.UseSoundPath = 0;
    return s;
}

// For each test a custom file is preferred over speech, and each source only counts under its own
// method. Up uses custom or speech bit 1 under Ping and bit 4 under TCP; Down uses 2 under Ping
// and 16 under TCP; Close uses 8 and only under TCP. For example, a Down test under TCP with
// custom bit 16 set plays TcpDownPath. With no match the test falls back to a built-in status
// sound.
CSoundThread PickTestSound(BoxSoundTest test, const CBoxFields& f) {
    const bool ping = f.VerifyMetod == MethodPing;
    const bool tcp = f.VerifyMetod == MethodTcp;
    const auto custom = [&](std::int32_t bit) { return (f.CustomSoundCheck & bit) != 0; };
    const auto speech = [&](std::int32_t bit) { return (f.SpeechTextCheck & bit) != 0; };
    switch (test) {
    case BoxSoundTest::Up:
        if (custom(1) && ping)
            return FileSound(f.UpPath);
        if (custom(4) && tcp)
            return FileSound(f.OpenPath);
        if (speech(1) && ping)
            return SpokenSound(f.UpTextString, f.Text);
        if (speech(4) && tcp)
            return SpokenSound(f.OpenTextString, f.Text);
        return BuiltInSound(2);
    case BoxSoundTest::Down:
        if (custom(2) && ping)
            return FileSound(f.DownPath);
        if (custom(16) && tcp)
            return FileSound(f.TcpDownPath);
        if (speech(2) && ping)
            return SpokenSound(f.DownTextString, f.Text);
        if (speech(16) && tcp)
            return SpokenSound(f.TDownTextString, f.Text);
        return BuiltInSound(1);
    case BoxSoundTest::Close:
        if (custom(8) && tcp)
            return FileSound(f.ClosePath);
        if (speech(8) && tcp)
            return SpokenSound(f.CloseTextString, f.Text);
        return BuiltInSound(1);
    }
    return BuiltInSound(1);
}

} // namespace

// The program folder is added after the sound has been chosen, so every branch of the choice
// carries it.
CSoundThread BoxTestSound(BoxSoundTest test, const CBoxFields& fields, const QString& programFolder) {
    CSoundThread s = PickTestSound(test, fields);
    s.ProgramFolder = programFolder;
    return s;
}

// Any method other than Ping or TCP gives an empty text; the TCP text adds a Port line after the
// shared head.
QString BoxMessageTestText(const CBoxFields& f, const QDateTime& now) {
    if (f.VerifyMetod == MethodPing)
        return StatusMessageHead(f.Text, f.IPAdress, now) + QStringLiteral("Status=IP is Up(Down).");
    if (f.VerifyMetod == MethodTcp)
        return StatusMessageHead(f.Text, f.IPAdress, now) + QStringLiteral("Port=%1\n").arg(f.Port) +
               QStringLiteral("Status=Port is Open(Close).");
    return {};
}

// The folder and the file name are joined with no separator, so picturesFolder must end with its
// own.
void ApplySkinToFields(const CSkin& skin, const QString& picturesFolder, CBoxFields& f) {
    CopySkinKeys(skin, f);
    f.OnLinePicPath = picturesFolder + skin.OnLinePicFile;
    f.OffLinePicPath = picturesFolder + skin.OffLinePicFile;
}

CSkin SkinFromFields(const CBoxFields& f) {
    CSkin skin;
    CopySkinKeys(f, skin);
    return skin;
}

// The skin is applied first and the monitor defaults are reset afterwards.
void ApplyBoxDefault(CBoxFields& f, const CSkin& defaultSkin, const QString& picturesFolder) {
    ApplySkinToFields(defaultSkin, picturesFolder, f);
    ResetMonitorDefaults(f);
}

bool DeleteEnabledAfterApply(const QString& name) {
    return name != DefaultSkinName;
}

// With no saved skin of that name, Delete is off. For the default skin name the button keeps its
// previous state, and for any other existing skin it turns on.
bool DeleteEnabledWhileTyping(const QString& name, bool skinExists, bool enabledBefore) {
    if (!skinExists)
        return false;
    if (name == DefaultSkinName)
        return enabledBefore;
    return true;
}

// A single space clears the name and blocks it. An empty name, the custom skin name or an invalid
// name is kept as typed but marked as not usable.
CSkinNameState SkinNameRule(const QString& typed) {
    if (typed == QStringLiteral(" "))
        return CSkinNameState{QString(), false};
    const bool ok = !typed.isEmpty() && typed != CustomSkinName && IsValidSkinName(typed);
    return CSkinNameState{typed, ok};
}

// Each case's index becomes one bit, so case index 2 maps to bit value 4.
std::uint32_t SoundCaseBit(SoundCase c) {
    return 1u << static_cast<int>(c);
}

// Both masks are read as unsigned, so a set sign bit is tested without signed bit operations.
CSoundChecks UnpackSoundChecks(std::int32_t custom, std::int32_t speech) {
    CSoundChecks checks;
    for (int i = 0; i < SoundCaseCount; ++i) {
        const std::uint32_t bit = SoundCaseBit(static_cast<SoundCase>(i));
        checks.Custom[i] = (static_cast<std::uint32_t>(custom) & bit) != 0;
        checks.Speech[i] = (static_cast<std::uint32_t>(speech) & bit) != 0;
    }
    return checks;
}

// Both outputs start from zero, so only the SoundCaseCount low bits can be set afterwards.
void PackSoundChecks(const CSoundChecks& checks, std::int32_t& custom, std::int32_t& speech) {
    custom = 0;
    speech = 0;
    for (int i = 0; i < SoundCaseCount; ++i) {
        const auto bit = static_cast<std::int32_t>(SoundCaseBit(static_cast<SoundCase>(i)));
        if (checks.Custom[i])
            custom |= bit;
        if (checks.Speech[i])
            speech |= bit;
    }
}

// Up and Down are blocked only under TCP and the other cases only under Ping; any other method
// leaves every case usable.
bool SoundCaseUsable(SoundCase c, std::int32_t verifyMetod) {
    const bool pingCase = c == SoundCase::Up || c == SoundCase::Down;
    return pingCase ? verifyMetod != MethodTcp : verifyMetod != MethodPing;
}

// When a case has both boxes set, speech wins and the custom file is turned off.
void ApplySoundOpeningRule(CSoundChecks& checks) {
    for (int i = 0; i < SoundCaseCount; ++i)
        if (checks.Custom[i] && checks.Speech[i])
            checks.Custom[i] = false;
}

// The box that was clicked last wins: checking custom clears speech for that case, and unchecking
// it changes nothing.
void ApplySoundCustomClick(CSoundChecks& checks, SoundCase c) {
    const int i = static_cast<int>(c);
    if (checks.Custom[i])
        checks.Speech[i] = false;
}

void ApplySoundSpeechClick(CSoundChecks& checks, SoundCase c) {
    const int i = static_cast<int>(c);
    if (checks.Speech[i])
        checks.Custom[i] = false;
}

// A case that is not usable under the method disables all three controls, whatever boxes are
// checked.
CSoundCaseEnables SoundCaseEnables(const CSoundChecks& checks, SoundCase c, std::int32_t verifyMetod) {
    const int i = static_cast<int>(c);
    const bool usable = SoundCaseUsable(c, verifyMetod);
    return CSoundCaseEnables{usable, usable && checks.Custom[i], usable && checks.Speech[i]};
}

std::array<QString, SoundCaseCount> FillTextSpeakTexts() {
    return {QStringLiteral("%text is Up"), QStringLiteral("%text is Down"), QStringLiteral("%text is Open"),
            QStringLiteral("%text is Close"), QStringLiteral("%text is Down")};
}

// Bits 1, 2, 4, 8 and 16 map to Up, Down, Close, IP error and net error, and PackExecChecks
// reverses this: Up plus Close packs to 5.
CExecChecks UnpackExecChecks(std::int32_t bits) {
    return CExecChecks{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0, (bits & 16) != 0};
}

std::int32_t PackExecChecks(const CExecChecks& c) {
    return (c.UpCheck ? 1 : 0) + (c.DownCheck ? 2 : 0) + (c.CloseCheck ? 4 : 0) + (c.IpErrorCheck ? 8 : 0) +
           (c.NetErrorCheck ? 16 : 0);
}

QString ExecUpCaption(std::int32_t verifyMetod) {
    return verifyMetod == MethodTcp ? QStringLiteral("Open") : QStringLiteral("Up");
}

bool ExecCloseEnabled(std::int32_t verifyMetod) {
    return verifyMetod != MethodPing;
}

// An empty result means success, and otherwise the result is the error text. When both paths
// resolve to the same file the copy is skipped, because opening the target for writing would
// otherwise replace its own source. QSaveFile writes elsewhere and only replaces the target at
// commit, so a failed copy leaves the old target as it was. Data is copied in 64 KiB chunks.
QString CopyPictureFile(const QString& sourcePath, const QString& targetPath) {
    const QFileInfo source(sourcePath);
    const QFileInfo target(targetPath);
    if (target.exists() && source.exists() && source.canonicalFilePath() == target.canonicalFilePath())
        return {};
    QFile in(sourcePath);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    QSaveFile out(targetPath);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    char buffer[65536];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0)
            return in.errorString();
        if (n == 0)
            break;
        if (out.write(buffer, n) != n)
            return out.errorString();
    }
    if (!out.commit())
        return out.errorString();
    return {};
}
