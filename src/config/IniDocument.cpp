// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/IniDocument.h"

#include <QStringDecoder>

namespace {

// The text of a line without the carriage return of a CR LF ending.
QStringView Content(QStringView line) {
    QStringView v = line;
    if (v.endsWith(u'\r'))
        v.chop(1);
    return v;
}

// Other covers blank lines, ';' and '#' comments, and text with no key before an '='.
enum class LineKind { Other, Section, Entry };

struct CLineInfo {
    LineKind Kind = LineKind::Other;
    QString Name; // section name or key, trimmed
    QStringView RawValue;
};

CLineInfo Classify(QStringView line) {
    CLineInfo info;
    const QStringView text = Content(line).trimmed();
    if (text.isEmpty())
        return info;
    if (text.front() == u'[') {
        // The name runs to the first ']', or to the end when there is none, so "[ Box 1 ] ; note"
        // names "Box 1".
        QStringView name = text.mid(1);
        const qsizetype close = name.indexOf(u']');
        if (close >= 0)
            name = name.left(close);
        info.Kind = LineKind::Section;
        info.Name = name.trimmed().toString();
        return info;
    }
    if (text.front() == u';' || text.front() == u'#')
        return info;
    const qsizetype eq = text.indexOf(u'=');
    // A line with no '=', or with '=' first, stays Other. For "Volume = 65535" the key is "Volume"
    // and the raw value is " 65535".
    if (eq <= 0)
        return info;
    const QStringView key = text.left(eq).trimmed();
    if (key.isEmpty())
        return info;
    info.Kind = LineKind::Entry;
    info.Name = key.toString();
    info.RawValue = text.mid(eq + 1);
    return info;
}

// Strips one pair of enclosing double quotes after trimming, with no escape handling, so a quoted
// value keeps its inner blanks; a lone quote character is left as it is. EncodeValue adds the
// quotes that this removes.
QString DecodeValue(QStringView raw) {
    QStringView v = raw.trimmed();
    if (v.size() >= 2 && v.front() == u'"' && v.back() == u'"')
        v = v.mid(1, v.size() - 2);
    return v.toString();
}

// A file's text split into lines (each keeps the carriage return of a CR LF ending): UTF-8 with its
// byte order mark noted, or Latin-1 when the bytes are not valid UTF-8.
struct CDecodedText {
    explicit CDecodedText(const QByteArray& bytes) {
        QByteArrayView data(bytes);
        // The byte order mark is cut before decoding so it never reaches the first line's text.
        if (data.startsWith("\xEF\xBB\xBF")) {
            HasBom = true;
            data = data.sliced(3);
        }
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        Text = utf8.decode(data);
        // Invalid UTF-8 is read again as Latin-1 from the same bytes and the mark is dropped.
        // Serialize and Rewrite write UTF-8, so such a file is stored re-encoded.
        if (utf8.hasError()) {
            Text = QString::fromLatin1(data);
            HasBom = false;
        }
        if (Text.isEmpty())
            return;
        Lines = QStringView(Text).split(u'\n');
        EndsWithEol = Text.endsWith(u'\n');
        // The empty piece after a final '\n' is dropped, so "a\n" gives one line; EndsWithEol lets
        // the newline be put back.
        if (EndsWithEol)
            Lines.removeLast();
        // Judged from the first line only: it must end with '\r' and be followed by more text,
        // which can only be its '\n'. "a\r" alone gives false, while "a\r\n" gives true.
        Crlf = !Lines.isEmpty() && Lines.front().endsWith(u'\r') && Text.size() > Lines.front().size();
    }
    // Not copyable: Lines are views into Text, so a copy's views would refer to this object's
    // string.
    CDecodedText(const CDecodedText&) = delete;
    CDecodedText& operator=(const CDecodedText&) = delete;

    QString Text;
    QList<QStringView> Lines; // views into Text
    bool HasBom = false;
    bool EndsWithEol = true;
    bool Crlf = false;
};

// Section and key names match without regard to case or surrounding blanks.
QString Fold(const QString& name) {
    return name.trimmed().toCaseFolded();
}

bool IsBlank(QStringView line) {
    return Content(line).trimmed().isEmpty();
}

} // namespace

// An empty file carries only the mark flag. Lines keep their '\r', so Serialize's '\n' joins
// restore CR LF line by line.
CIniDocument CIniDocument::Parse(const QByteArray& bytes) {
    CIniDocument doc;
    const CDecodedText decoded(bytes);
    doc.HasBom = decoded.HasBom;
    if (decoded.Text.isEmpty())
        return doc;
    doc.EndsWithEol = decoded.EndsWithEol;
    if (decoded.Crlf)
        doc.Eol = QStringLiteral("\r\n");
    for (const QStringView& line : decoded.Lines)
        doc.AddLine(line.toString());
    return doc;
}

// A repeated section name gets its own CSection, but the index keeps the first, so Value and Set
// never reach the later one. A repeated key likewise resolves to its first line. Lines before any
// header go to Prelude and are never looked up.
void CIniDocument::AddLine(const QString& line) {
    const CLineInfo info = Classify(line);
    if (info.Kind == LineKind::Section) {
        CSection section;
        section.Name = info.Name;
        section.Lines.push_back(line);
        const QString folded = Fold(info.Name);
        if (!SectionIndex.contains(folded))
            SectionIndex.insert(folded, static_cast<int>(Sections.size()));
        Sections.push_back(std::move(section));
        return;
    }
    if (Sections.empty()) {
        Prelude.push_back(line);
        return;
    }
    CSection& section = Sections.back();
    section.Lines.push_back(line);
    if (info.Kind == LineKind::Entry) {
        const int at = static_cast<int>(section.Lines.size()) - 1;
        const QString folded = Fold(info.Name);
        if (!section.KeyLines.contains(folded))
            section.KeyLines.insert(folded, at);
        // InsertAt sits just after the section's last entry, before trailing blanks and comments:
        // for the lines [header, "a=1", "", ";c"] it is 2.
        section.InsertAt = at + 1;
    }
}

// A key present with an empty value gives an empty string; a missing section or key gives nullopt.
std::optional<QString> CIniDocument::Value(const QString& section, const QString& key) const {
    const auto s = SectionIndex.constFind(Fold(section));
    if (s == SectionIndex.constEnd())
        return std::nullopt;
    const CSection& sec = Sections[static_cast<size_t>(*s)];
    const auto k = sec.KeyLines.constFind(Fold(key));
    if (k == sec.KeyLines.constEnd())
        return std::nullopt;
    return DecodeValue(Classify(sec.Lines[static_cast<size_t>(*k)]).RawValue);
}

bool CIniDocument::IsStorableSection(const QString& section) {
    const QString name = section.trimmed();
    // A ']' would end the header early on reparse, and a line break would split it. Emptiness is
    // judged after trimming.
    return !name.isEmpty() && !section.contains(u']') && !section.contains(u'\n') && !section.contains(u'\r');
}

bool CIniDocument::IsStorableKey(const QString& key) {
    const QString name = key.trimmed();
    // An '=' would move the split between key and value, and a leading '[', ';' or '#' would
    // reparse the line as a header or a comment.
    if (name.isEmpty() || key.contains(u'=') || key.contains(u'\n') || key.contains(u'\r'))
        return false;
    const QChar first = name.front();
    return first != u'[' && first != u';' && first != u'#';
}

QString CIniDocument::EncodeValue(const QString& value) {
    QString v = value;
    // A value must stay on one line, so line breaks become spaces. Quotes are added where
    // DecodeValue would otherwise change the value: leading or trailing blanks would be trimmed,
    // and a value already wrapped in quotes would lose them.
    v.replace(u'\r', u' ').replace(u'\n', u' ');
    const bool quoted = v.size() >= 2 && v.front() == u'"' && v.back() == u'"';
    if (quoted || v != v.trimmed())
        return u'"' + v + u'"';
    return v;
}

// Returns false and changes nothing for a name that would not read back; otherwise it stores the
// value and returns true.
bool CIniDocument::Set(const QString& section, const QString& key, const QString& value) {
    if (!IsStorableSection(section) || !IsStorableKey(key))
        return false;
    // Lines hold the '\r' of CR LF themselves, since Serialize joins them with '\n'.
    const QString lineEnd = Eol == QLatin1String("\r\n") ? QStringLiteral("\r") : QString();
    const QString encoded = EncodeValue(value);
    EndsWithEol = true;

    const QString foldedSection = Fold(section);
    auto s = SectionIndex.constFind(foldedSection);
    if (s == SectionIndex.constEnd()) {
        std::vector<QString>& tail = Sections.empty() ? Prelude : Sections.back().Lines;
        // A new section goes after everything else, separated by one blank line unless the last
        // line is blank already.
        if (!tail.empty() && !IsBlank(tail.back()))
            tail.push_back(lineEnd);
        CSection fresh;
        fresh.Name = section.trimmed();
        fresh.Lines.push_back(u'[' + section.trimmed() + u']' + lineEnd);
        SectionIndex.insert(foldedSection, static_cast<int>(Sections.size()));
        Sections.push_back(std::move(fresh));
        s = SectionIndex.constFind(foldedSection);
    }
    CSection& sec = Sections[static_cast<size_t>(*s)];
    const QString foldedKey = Fold(key);
    const auto k = sec.KeyLines.constFind(foldedKey);
    if (k != sec.KeyLines.constEnd()) {
        QString& line = sec.Lines[static_cast<size_t>(*k)];
        // The file's spelling of the key is kept; the blanks around '=' and any old quoting are
        // not.
        const QString writtenKey = Classify(line).Name;
        line = writtenKey + u'=' + encoded + lineEnd;
        return true;
    }
    const int at = sec.InsertAt;
    // Every key line index lies below InsertAt, so inserting there shifts none of the indices held
    // in KeyLines.
    sec.Lines.insert(sec.Lines.begin() + at, key.trimmed() + u'=' + encoded + lineEnd);
    sec.KeyLines.insert(foldedKey, at);
    sec.InsertAt = at + 1;
    return true;
}

// Writes UTF-8, adding the mark back when the parsed file had one, and adds a final newline only
// when EndsWithEol holds and a line was written.
QByteArray CIniDocument::Serialize() const {
    QString text;
    bool first = true;
    auto add = [&](const QString& line) {
        if (!first)
            text += u'\n';
        text += line;
        first = false;
    };
    for (const QString& line : Prelude)
        add(line);
    for (const CSection& section : Sections)
        for (const QString& line : section.Lines)
            add(line);
    if (!first && EndsWithEol)
        text += u'\n';
    QByteArray out = HasBom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    out += text.toUtf8();
    return out;
}

namespace {

// One section of a rewrite: its storable keys, folded, and which of them are in the file already.
struct CRewriteTarget {
    const CIniSectionValues* Source = nullptr;
    std::vector<int> Keys;         // indices into Source->Values of the storable keys, in order
    QHash<QString, int> KeyByName; // folded key -> position in Keys
    std::vector<bool> Written;     // per position in Keys
    // Only the first section of a name is rewritten; later sections with that name are copied
    // unchanged.
    bool Found = false;            // the file's first section of that name has been met
};

// The storable keys of one section to write; `allStored` turns false for each one left out and
// `size` grows by the length of the lines the kept ones make.
CRewriteTarget RewriteTarget(const CIniSectionValues& section, bool& allStored, qsizetype& size) {
    CRewriteTarget t;
    t.Source = &section;
    for (size_t i = 0; i < section.Values.size(); ++i) {
        const auto& [key, value] = section.Values[i];
        if (!CIniDocument::IsStorableSection(section.Section) || !CIniDocument::IsStorableKey(key)) {
            allStored = false;
            continue;
        }
        t.KeyByName.insert(Fold(key), static_cast<int>(t.Keys.size()));
        t.Keys.push_back(static_cast<int>(i));
        size += key.size() + value.size() + 4;
    }
    t.Written.assign(t.Keys.size(), false);
    return t;
}

// Writes lines to the new text, remembering whether the last one was blank.
class CRewriteOutput {
public:
    CRewriteOutput(qsizetype reserve, bool crlf) : LineEnd(crlf ? QStringLiteral("\r") : QString()) {
        Text.reserve(reserve);
    }

    // Every copied line gets a '\n', so the result ends with a newline even when the file did not.
    void Line(QStringView line) {
        Text += line;
        Text += u'\n';
        Any = true;
        LastBlank = IsBlank(line);
    }

    void Entry(QStringView key, const QString& value) {
        Text += key;
        Text += u'=';
        Text += CIniDocument::EncodeValue(value);
        Text += LineEnd;
        Text += u'\n';
        Any = true;
        LastBlank = false;
    }

    // Keys not met in the file go after the section's last entry, in their order.
    void MissingEntries(CRewriteTarget& t) {
        for (size_t k = 0; k < t.Keys.size(); ++k) {
            if (t.Written[k])
                continue;
            const auto& [key, value] = t.Source->Values[static_cast<size_t>(t.Keys[k])];
            Entry(QStringView(key).trimmed(), value);
            t.Written[k] = true;
        }
    }

    // A section the file does not have, added at its end after a blank line.
    void NewSection(CRewriteTarget& t) {
        if (Any && !LastBlank)
            Line(LineEnd);
        Text += u'[';
        Text += QStringView(t.Source->Section).trimmed();
        Text += u']';
        Text += LineEnd;
        Text += u'\n';
        Any = true;
        LastBlank = false;
        MissingEntries(t);
    }

    QString Text;

private:
    QString LineEnd;
    bool Any = false;
    bool LastBlank = false;
};

} // namespace

// Returns nullopt when no section has a storable key. Otherwise one pass copies the file; in the
// first section of each target name, the first line of each target key gets the new value, and
// keys not met go after that section's last entry. "[main]\nA=1\n\n[Box 0]" with A=2 and B=3 gives
// "[main]\nA=2\nB=3\n\n[Box 0]\n".
std::optional<QByteArray> CIniDocument::Rewrite(const QByteArray& bytes,
                                                const std::vector<CIniSectionValues>& sections,
                                                bool& allStored) {
    allStored = true;
    std::vector<CRewriteTarget> targets;
    targets.reserve(sections.size());
    QHash<QString, int> targetByName; // folded section -> index into targets
    qsizetype written = 0;
    for (const CIniSectionValues& section : sections) {
        CRewriteTarget t = RewriteTarget(section, allStored, written);
        // A section with no storable key is dropped from the targets, so it is never added to the
        // file.
        if (t.Keys.empty())
            continue;
        targetByName.insert(Fold(section.Section), static_cast<int>(targets.size()));
        targets.push_back(std::move(t));
    }
    if (targets.empty())
        return std::nullopt;

    const CDecodedText decoded(bytes);
    CRewriteOutput out(decoded.Text.size() + written + 64 * static_cast<qsizetype>(targets.size()),
                       decoded.Crlf);
    CRewriteTarget* current = nullptr;
    std::vector<QStringView> pending; // the current section's lines after its last entry
    const auto endSection = [&] {
        if (current)
            out.MissingEntries(*current);
        for (const QStringView& line : pending)
            out.Line(line);
        pending.clear();
        current = nullptr;
    };
    for (const QStringView& line : decoded.Lines) {
        const CLineInfo info = Classify(line);
        if (info.Kind == LineKind::Section) {
            endSection();
            const auto t = targetByName.constFind(Fold(info.Name));
            // A second header with a target name leaves current null, so its lines are copied as
            // they are.
            if (t != targetByName.constEnd() && !targets[static_cast<size_t>(*t)].Found) {
                current = &targets[static_cast<size_t>(*t)];
                current->Found = true;
            }
            out.Line(line);
        } else if (!current) {
            out.Line(line);
        } else if (info.Kind != LineKind::Entry) {
            // Blank and comment lines are held back until it is known whether another entry
            // follows, so missing keys land before a section's trailing blanks and comments.
            pending.push_back(line);
        } else {
            for (const QStringView& p : pending)
                out.Line(p);
            pending.clear();
            const auto k = current->KeyByName.constFind(Fold(info.Name));
            // A repeated key line, or one that is not in the target, is copied unchanged.
            if (k != current->KeyByName.constEnd() && !current->Written[static_cast<size_t>(*k)]) {
                current->Written[static_cast<size_t>(*k)] = true;
                out.Entry(info.Name,
                          current->Source->Values[static_cast<size_t>(current->Keys[static_cast<size_t>(*k)])]
                              .second);
            } else {
                out.Line(line);
            }
        }
    }
    // Closes the last section, so keys missing from a section that ends the file are still
    // written.
    endSection();
    for (CRewriteTarget& t : targets)
        if (!t.Found)
            out.NewSection(t);

    QByteArray result = decoded.HasBom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    result += out.Text.toUtf8();
    return result;
}
