// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/IniFile.h"

#include "config/BackgroundWrites.h"
#include "config/IniDocument.h"
#include "platform/Files.h"

#include <QFileInfo>
#include <limits>

namespace {

// Reads go through a buffer of 256 characters: at most 255 come back.
constexpr qsizetype ReadLength = 255;

// Cuts to at most 255 UTF-16 code units. For example, a 300-unit value keeps units 0 to 254, and
// if unit 254 is a high surrogate the result drops to 254 units so that no pair is split.
QString CutToReadLength(QString value) {
    if (value.size() > ReadLength) {
        value.truncate(ReadLength);
        // Never hand back half of a surrogate pair.
        if (value.back().isHighSurrogate())
            value.chop(1);
    }
    return value;
}

// The file's text: the newest one queued for writing, else the one on disk.
std::optional<QByteArray> CurrentText(const QString& path, bool* readable = nullptr) {
    // An empty path is never looked up in the write queue. A queued text wins over the disk, so
    // reads and writes see a save that has not reached the file yet.
    if (!path.isEmpty())
        if (std::optional<QByteArray> pending = PendingFileText(path)) {
            // A queued text needs no disk read, so it always counts as readable.
            if (readable)
                *readable = true;
            return pending;
        }
    return ReadWholeFile(path, readable);
}

bool Store(const QString& path, const QByteArray& bytes) {
    // A replace still queued for the file must not land after this one.
    FlushFileWrites();
    return WriteFileAtomically(path, bytes);
}

std::optional<QString> ReadRaw(const QString& path, const QString& section, const QString& key) {
    // The whole text is parsed again on every call, since nothing is kept between reads. A file
    // with no text yields nothing, the same as an absent key.
    const std::optional<QByteArray> bytes = CurrentText(path);
    if (!bytes)
        return std::nullopt;
    return CIniDocument::Parse(*bytes).Value(section, key);
}

// The bytes a write starts from: empty for a missing file, nothing when the file is there but
// cannot be read (writing over it would lose its content).
std::optional<QByteArray> ReadForWrite(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    bool readable = true;
    std::optional<QByteArray> bytes = CurrentText(path, &readable);
    if (!readable)
        return std::nullopt;
    // No bytes while still readable means the file is missing. It becomes empty bytes, so Parse
    // starts a fresh document and the write creates the file.
    return bytes ? std::move(bytes) : QByteArray();
}

std::optional<CIniDocument> LoadForWrite(const QString& path) {
    const std::optional<QByteArray> bytes = ReadForWrite(path);
    if (!bytes)
        return std::nullopt;
    return CIniDocument::Parse(*bytes);
}

// The six characters the C library treats as white space in the C locale; other Unicode blanks are
// not skipped.
bool IsSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

// Letters of either case map to 10 to 35. Anything else gives 99, which fails every base test
// below (10, 16 or 8) and so ends the digits.
int DigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'z')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'Z')
        return u - u'A' + 10;
    return 99;
}

// Skips leading white space and one optional sign, as the C library's number parsers do.
qsizetype SkipBlanksAndSign(const QString& text, bool& negative) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && IsSpace(text[i]))
        ++i;
    negative = false;
    // Only one sign is taken. For example, "+-5" stops after '+', finds no digits and parses as 0.
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    return i;
}

} // namespace

std::int32_t ParseIniInt(const QString& text) {
    const qsizetype n = text.size();
    bool negative = false;
    qsizetype i = SkipBlanksAndSign(text, negative);
    // Accumulated as a magnitude; stops growing once past the range so it cannot overflow.
    constexpr std::int64_t Limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    // Limit is 2^31 = 2147483648. Any magnitude beyond it is held at Limit + 1, so long digit
    // strings never overflow the 64-bit sum.
    std::int64_t magnitude = 0;
    // Parsing stops at the first non-digit, so "12abc" gives 12 and "abc" gives 0.
    for (; i < n && DigitValue(text[i]) < 10; ++i) {
        magnitude = magnitude * 10 + DigitValue(text[i]);
        if (magnitude > Limit)
            magnitude = Limit + 1;
    }
    // "-2147483648" reaches exactly Limit and gives the 32-bit minimum. "2147483648" also reaches
    // Limit, but as a positive value it saturates to the maximum.
    if (negative)
        return magnitude >= Limit ? std::numeric_limits<std::int32_t>::min()
                                  : static_cast<std::int32_t>(-magnitude);
    return magnitude >= Limit ? std::numeric_limits<std::int32_t>::max()
                              : static_cast<std::int32_t>(magnitude);
}

std::uint32_t ParseIniUInt(const QString& text) {
    const qsizetype n = text.size();
    bool negative = false;
    qsizetype i = SkipBlanksAndSign(text, negative);
    int base = 10;
    // "0x1F" takes base 16 and skips to '1'. "0x" or "0xg" fails the third-character test and
    // falls to base 8: the '0' parses as an octal digit and 'x' stops it, giving 0. "012" gives
    // 10, and "09" gives 0.
    if (i < n && text[i] == u'0') {
        if (i + 2 < n && (text[i + 1] == u'x' || text[i + 1] == u'X') && DigitValue(text[i + 2]) < 16) {
            base = 16;
            i += 2;
        } else {
            base = 8;
        }
    }
    constexpr std::uint64_t Max = std::numeric_limits<std::uint32_t>::max();
    std::uint64_t value = 0;
    bool overflow = false;
    for (; i < n && DigitValue(text[i]) < base; ++i) {
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(DigitValue(text[i]));
        // The value is capped at Max before the next multiply, so value * 16 + 15 stays well
        // inside 64 bits.
        if (value > Max) {
            overflow = true;
            value = Max;
        }
    }
    // Overflow wins over the sign, so "-99999999999" gives 4294967295.
    if (overflow)
        return static_cast<std::uint32_t>(Max);
    const auto result = static_cast<std::uint32_t>(value);
    // Negation wraps modulo 2^32, so "-1" gives 4294967295.
    return negative ? static_cast<std::uint32_t>(0u - result) : result;
}

bool CIniFile::Exists() const {
    // A text still queued for writing counts as existing even before it reaches the disk.
    return !Path.isEmpty() && (PendingFileText(Path) || QFileInfo::exists(Path));
}

QString CIniFile::ReadString(const QString& section, const QString& key) const {
    return ReadValue(section, key).value_or(QString());
}

std::optional<QString> CIniFile::ReadValue(const QString& section, const QString& key) const {
    const std::optional<QString> raw = ReadRaw(Path, section, key);
    // The 255-character cut is applied only here, after parsing, so the document itself keeps
    // whole values.
    return raw ? std::optional<QString>(CutToReadLength(*raw)) : std::nullopt;
}

std::int32_t CIniFile::ReadInt(const QString& section, const QString& key) const {
    return ParseIniInt(ReadString(section, key));
}

std::uint32_t CIniFile::ReadUInt(const QString& section, const QString& key) const {
    return ParseIniUInt(ReadString(section, key));
}

std::uint32_t CIniFile::ReadUIntDefault(const QString& section, const QString& key,
                                        std::uint32_t defaultValue) const {
    // ReadValue separates an absent key from a present empty one. Only the absent case returns the
    // default; an empty value parses as 0.
    const std::optional<QString> value = ReadValue(section, key);
    return value ? ParseIniUInt(*value) : defaultValue;
}

bool CIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    // Each call runs a full read, parse, serialize and replace cycle. An unreadable file, or a
    // name that Set refuses, returns false before anything is stored.
    std::optional<CIniDocument> doc = LoadForWrite(Path);
    if (!doc || !doc->Set(section, key, value))
        return false;
    return Store(Path, doc->Serialize());
}

bool CIniFile::WriteInt(const QString& section, const QString& key, std::int32_t value) {
    return WriteString(section, key, QString::number(value));
}

bool CIniFile::WriteUInt(const QString& section, const QString& key, std::uint32_t value) {
    return WriteString(section, key, QString::number(value));
}

bool CIniFile::WriteSections(const std::vector<CIniSectionValues>& sections) {
    const std::optional<QByteArray> bytes = ReadForWrite(Path);
    if (!bytes)
        return false;
    bool allStored = true;
    const std::optional<QByteArray> written = CIniDocument::Rewrite(*bytes, sections, allStored);
    // When Rewrite stores nothing, no write happens. Any stored value leads to a replace, yet the
    // result is still false if some name was refused.
    if (written && !Store(Path, *written))
        return false;
    return allStored;
}

CIniFile::Snapshot::Snapshot(const CIniFile& file) {
    // A missing or unreadable file leaves Document null, so every read of this snapshot is absent.
    if (const std::optional<QByteArray> bytes = CurrentText(file.Path))
        Document = std::make_unique<CIniDocument>(CIniDocument::Parse(*bytes));
}

CIniFile::Snapshot::Snapshot(const QByteArray& bytes)
    : Document(std::make_unique<CIniDocument>(CIniDocument::Parse(bytes))) {}

CIniFile::Snapshot::~Snapshot() = default;

QString CIniFile::Snapshot::ReadString(const QString& section, const QString& key) const {
    return ReadValue(section, key).value_or(QString());
}

std::optional<QString> CIniFile::Snapshot::ReadValue(const QString& section, const QString& key) const {
    const std::optional<QString> raw = Document ? Document->Value(section, key) : std::nullopt;
    return raw ? std::optional<QString>(CutToReadLength(*raw)) : std::nullopt;
}

std::int32_t CIniFile::Snapshot::ReadInt(const QString& section, const QString& key) const {
    return ParseIniInt(ReadString(section, key));
}

std::uint32_t CIniFile::Snapshot::ReadUInt(const QString& section, const QString& key) const {
    return ParseIniUInt(ReadString(section, key));
}

std::uint32_t CIniFile::Snapshot::ReadUIntDefault(const QString& section, const QString& key,
                                                  std::uint32_t defaultValue) const {
    const std::optional<QString> value = ReadValue(section, key);
    return value ? ParseIniUInt(*value) : defaultValue;
}

CIniFile::Batch::Batch(const CIniFile& file) : FilePath(file.Path) {
    // An unreadable file leaves Document null. Every write then clears AllAccepted, and Commit
    // returns false without touching the file.
    std::optional<CIniDocument> doc = LoadForWrite(FilePath);
    if (doc)
        Document = std::make_unique<CIniDocument>(std::move(*doc));
}

CIniFile::Batch::~Batch() = default;

void CIniFile::Batch::WriteString(const QString& section, const QString& key, const QString& value) {
    // A refused write leaves Changed as it was, so writes accepted earlier in the batch are still
    // stored at Commit.
    if (!Document || !Document->Set(section, key, value)) {
        AllAccepted = false;
        return;
    }
    Changed = true;
}

void CIniFile::Batch::WriteInt(const QString& section, const QString& key, std::int32_t value) {
    WriteString(section, key, QString::number(value));
}

void CIniFile::Batch::WriteUInt(const QString& section, const QString& key, std::uint32_t value) {
    WriteString(section, key, QString::number(value));
}

bool CIniFile::Batch::Commit() {
    if (!Document)
        return false;
    // Nothing is stored unless a write was accepted. Clearing Changed means a second Commit with
    // no new writes stores nothing again.
    if (Changed && !Store(FilePath, Document->Serialize()))
        return false;
    Changed = false;
    return AllAccepted;
}
