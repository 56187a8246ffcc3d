// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/Autostart.h"

#include "platform/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

const QString DesktopEntryGroup = QStringLiteral("[Desktop Entry]");

// Characters that make an Exec argument need quotes, and those escaped inside the quotes.
bool NeedsQuotes(QChar c) {
    // Any of these characters in the path quotes the whole argument: /opt/My App/pylarix becomes
    // "/opt/My App/pylarix".
    return QStringLiteral(" \t\n\"'\\><~|&;$*?#()`").contains(c);
}

bool EscapedInQuotes(QChar c) {
    return c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\');
}

// Every character that gets a backslash is also in NeedsQuotes, so escapes appear only in a quoted
// result: /a$b becomes "/a\$b". A percent sign is doubled whether quoted or not: /x%y becomes
// /x%%y.
QString QuoteExecArgument(const QString& argument) {
    QString quoted;
    // An empty argument is quoted to "" so it still counts as one argument.
    bool quotes = argument.isEmpty();
    for (QChar c : argument) {
        quotes = quotes || NeedsQuotes(c);
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        if (EscapedInQuotes(c))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return quotes ? QLatin1Char('"') + quoted + QLatin1Char('"') : quoted;
}

// A string value holds no control character; these three have escapes of their own.
std::optional<char> ControlEscape(QChar c) {
    switch (c.unicode()) {
    case '\n':
        return 'n';
    case '\t':
        return 't';
    case '\r':
        return 'r';
    default:
        return std::nullopt;
    }
}

// The string value's escapes; nothing when the text holds a control character that has none.
std::optional<QString> EscapeValue(const QString& text) {
    // Applied after QuoteExecArgument, so each backslash it added is doubled again. Any other
    // control character below 0x20, or 0x7f, makes AutostartEntryText return empty.
    QString out;
    for (QChar c : text) {
        if (c == QLatin1Char('\\')) {
            out += QStringLiteral("\\\\");
        } else if (const std::optional<char> escape = ControlEscape(c)) {
            out += QLatin1Char('\\');
            out += QLatin1Char(*escape);
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            return std::nullopt;
        } else {
            out += c;
        }
    }
    return out;
}

// A string value's own escapes (\s, \n, \t, \r, \\).
QString UnescapeValue(const QString& value) {
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash at the very end is kept as it is. An unknown escape gives the escaped
        // character, so a doubled backslash reads back as one.
        if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 's':
            out += QLatin1Char(' ');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        default:
            out += next;
        }
    }
    return out;
}

// Splits an Exec command into its arguments; nothing when its quoting is broken.
std::optional<QStringList> ExecArguments(const QString& command) {
    // Outside quotes, space and tab end an argument. Inside quotes, a backslash is dropped only
    // before a double quote, backtick, dollar or backslash, and is otherwise kept. An unclosed
    // quote gives nothing.
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool inQuotes = false;
    for (qsizetype i = 0; i < command.size(); ++i) {
        const QChar c = command[i];
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else if (c == QLatin1Char('\\') && i + 1 < command.size() && EscapedInQuotes(command[i + 1])) {
                current += command[++i];
            } else {
                current += c;
            }
            continue;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
            continue;
        }
        // A quote also starts an argument, so "" yields one empty argument rather than none.
        inArgument = true;
        if (c == QLatin1Char('"'))
            inQuotes = true;
        else
            current += c;
    }
    if (inQuotes)
        return std::nullopt;
    if (inArgument)
        arguments << current;
    return arguments;
}

// An argument once its quoting is undone: "%%" stands for "%"; nothing when it holds any other
// field code, which the launcher would replace.
std::optional<QString> LiteralArgument(const QString& argument) {
    QString out;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        if (argument[i] != QLatin1Char('%')) {
            out += argument[i];
            continue;
        }
        // A lone % or a field code such as %f rejects the argument, as does a % at the very end.
        if (i + 1 == argument.size() || argument[i + 1] != QLatin1Char('%'))
            return std::nullopt;
        out += argument[++i];
    }
    return out;
}

} // namespace

QString AutostartEntryPathIn(const QString& configHome) {
    return configHome + QStringLiteral("/autostart/Pylarix.desktop");
}

QByteArray AutostartEntryText(const QString& programPath) {
    // Quoting comes first and escaping second. AutostartEntryStarts undoes them in the opposite
    // order, so the text written here reads back as programPath.
    const std::optional<QString> exec = EscapeValue(QuoteExecArgument(programPath));
    if (!exec)
        return QByteArray();
    return (DesktopEntryGroup + QStringLiteral("\nType=Application\nName=Pylarix\nExec=") + *exec +
            QStringLiteral("\nTerminal=false\n"))
        .toUtf8();
}

bool AutostartEntryStarts(const QByteArray& entryText, const QString& programPath) {
    bool inGroup = false;
    std::optional<QString> exec;
    bool hidden = false;
    // Only keys inside [Desktop Entry] count; any other line starting with [ ends that group. A
    // later Exec line replaces an earlier one, and Hidden counts only when it is exactly true.
    for (const QString& raw : QString::fromUtf8(entryText).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == DesktopEntryGroup;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inGroup || equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("Exec"))
            exec = UnescapeValue(value);
        else if (key == QLatin1String("Hidden"))
            hidden = value == QLatin1String("true");
    }
    if (!exec || hidden)
        return false;
    const std::optional<QStringList> arguments = ExecArguments(*exec);
    // An Exec holding any argument besides the program, or no argument at all, does not count as
    // starting it.
    if (!arguments || arguments->size() != 1)
        return false;
    const std::optional<QString> program = LiteralArgument(arguments->constFirst());
    return program && program->compare(programPath, Qt::CaseInsensitive) == 0;
}

std::optional<bool> ReadStartAtLogin(const QString& entryPath, const QString& programPath) {
    if (entryPath.isEmpty())
        return std::nullopt;
    bool readable = true;
    // An unreadable entry gives an unknown answer. A read that gives no text without being marked
    // unreadable counts as off.
    const std::optional<QByteArray> text = ReadWholeFile(entryPath, &readable);
    if (!readable)
        return std::nullopt;
    return text && AutostartEntryStarts(*text, programPath);
}

bool WriteStartAtLogin(const QString& entryPath, bool on, const QString& programPath) {
    if (entryPath.isEmpty())
        return false;
    if (!on)
        return RemoveFile(entryPath);
    const QByteArray text = AutostartEntryText(programPath);
    // Empty text means the path holds a control character no entry can hold, so false is returned
    // before the folder is made.
    if (text.isEmpty())
        return false;
    // The result of mkpath is not checked; a missing folder shows up as a failed write.
    QDir().mkpath(QFileInfo(entryPath).absolutePath());
    return WriteFileAtomically(entryPath, text);
}
