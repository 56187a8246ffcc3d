// SPDX-License-Identifier: GPL-3.0-or-later
#include "strip/HostTools.h"

#include <QTest>

using OptionalAddress = std::optional<CResolvedAddress>;
// Registers the optional address with Qt's meta-type system so QTest can use it as a data column
// and QFETCH can read it back.
Q_DECLARE_METATYPE(OptionalAddress)

namespace {

// Builds a present address from flags, family and text, in that field order. The text defaults to
// empty, which the rows use for a resolved family with no written address.
OptionalAddress Resolved(std::int32_t flags, ResolvedFamily family, const std::string& address = {}) {
    return CResolvedAddress{flags, family, address};
}

// The terminal's arguments around the tool's own.
QStringList InTerminal(const QStringList& tool) {
    // Expected terminal arguments. Under sh -c, the word after the script text becomes $0, so
    // every word of the tool becomes a positional parameter of KeepOpenScript. A host is then
    // passed as its own argument and never pasted into script text.
    return QStringList{"-e", "sh", "-c", KeepOpenScript, "sh"} + tool;
}

// Every tool name any row probes for. Rows that pass this list have everything installed, so only
// preference order decides: x-terminal-emulator over xterm, traceroute over tracepath, xfreerdp
// over xfreerdp3 and remmina.
const QStringList Everything{"x-terminal-emulator", "xterm",   "traceroute", "tracepath", "xfreerdp",
                             "xfreerdp3",           "remmina", "xdg-open"};

} // namespace

class tst_HostTools : public QObject {
    Q_OBJECT
private slots:
    void toolStarts_data();
    void toolStarts();
    void sharePaths_data();
    void sharePaths();
};

// The command is an int column so rows can pass both BoxCommand values and a raw number. In the
// ipv column, the rows accept only 0 and 1; 2, 3 and -1 start nothing. An empty program with an
// empty list means nothing starts.
void tst_HostTools::toolStarts_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("ipv");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<OptionalAddress>("shareAddress");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");

    // An empty optional: no resolved address is known, which only matters for the share rows.
    const OptionalAddress none;
    const QStringList ping10{"ping", "-c", "10"};
    // Ping runs inside a terminal with ten echo requests, and the host is the last argument.
    QTest::newRow("ping") << BoxCommand::Ping << "10.0.0.5" << 0 << Everything << none
                          << "x-terminal-emulator" << InTerminal(ping10 + QStringList{"10.0.0.5"});
    QTest::newRow("ping in xterm without the alternative")
        << BoxCommand::Ping << "10.0.0.5" << 0 << QStringList{"xterm"} << none << "xterm"
        << InTerminal(ping10 + QStringList{"10.0.0.5"});
    // With no terminal installed, ping starts nothing, even though xdg-open is present.
    QTest::newRow("ping without a terminal")
        << BoxCommand::Ping << "10.0.0.5" << 0 << QStringList{"xdg-open"} << none << "" << QStringList{};
    QTest::newRow("ping ipv6") << BoxCommand::Ping << "fe80::1" << 1 << Everything << none
                               << "x-terminal-emulator" << InTerminal(ping10 + QStringList{"fe80::1"});
    // Shell syntax in a host stays one argument of plain text.
    for (const char* hostile : {"a;touch x", "$(touch x)", "`touch x`", "a b", "a' \"b", "x & y | z > w"})
        QTest::newRow(qPrintable(QString("ping ") + hostile))
            << BoxCommand::Ping << hostile << 0 << Everything << none << "x-terminal-emulator"
            << InTerminal(ping10 + QStringList{hostile});
    // A host the tool would read as an option starts nothing.
    for (const char* option : {"-f", "--help", "-c 1000000 10.0.0.5"})
        QTest::newRow(qPrintable(QString("ping option ") + option))
            << BoxCommand::Ping << option << 0 << Everything << none << "" << QStringList{};
    // An empty host or one holding a line break is refused outright, not passed on.
    QTest::newRow("ping empty host") << BoxCommand::Ping << "" << 0 << Everything << none << ""
                                     << QStringList{};
    QTest::newRow("ping line break") << BoxCommand::Ping << "a\nb" << 0 << Everything << none << ""
                                     << QStringList{};

    // Tracing prefers traceroute, falls back to tracepath, and runs in a terminal like ping.
    QTest::newRow("trace") << BoxCommand::TraceRout << "10.0.0.5" << 0 << Everything << none
                           << "x-terminal-emulator" << InTerminal({"traceroute", "10.0.0.5"});
    QTest::newRow("trace without traceroute")
        << BoxCommand::TraceRout << "10.0.0.5" << 0 << QStringList{"x-terminal-emulator", "tracepath"} << none
        << "x-terminal-emulator" << InTerminal({"tracepath", "10.0.0.5"});
    // With neither tracer installed, traceroute is still started, so the terminal shows the
    // shell's own "not found" message.
    QTest::newRow("trace with neither, the terminal says so")
        << BoxCommand::TraceRout << "10.0.0.5" << 0 << QStringList{"x-terminal-emulator"} << none
        << "x-terminal-emulator" << InTerminal({"traceroute", "10.0.0.5"});
    QTest::newRow("trace option host")
        << BoxCommand::TraceRout << "-I" << 0 << Everything << none << "" << QStringList{};

    QTest::newRow("rdp") << BoxCommand::RemoteDesktop << "10.0.0.5" << 0 << Everything << none << "xfreerdp"
                         << QStringList{"/v:10.0.0.5"};
    QTest::newRow("rdp freerdp 3") << BoxCommand::RemoteDesktop << "10.0.0.5" << 0
                                   << QStringList{"xfreerdp3", "remmina"} << none << "xfreerdp3"
                                   << QStringList{"/v:10.0.0.5"};
    QTest::newRow("rdp without xfreerdp")
        << BoxCommand::RemoteDesktop << "10.0.0.5" << 0 << QStringList{"remmina"} << none << "remmina"
        << QStringList{"-c", "rdp://10.0.0.5"};
    QTest::newRow("rdp with neither")
        << BoxCommand::RemoteDesktop << "10.0.0.5" << 0 << QStringList{"x-terminal-emulator", "xdg-open"}
        << none << "" << QStringList{};
    // IPv6 hosts are wrapped in brackets in both the "/v:" form and the URL form, keeping the
    // colons apart from any port syntax.
    QTest::newRow("rdp ipv6") << BoxCommand::RemoteDesktop << "fe80::1" << 1 << Everything << none
                              << "xfreerdp" << QStringList{"/v:[fe80::1]"};
    QTest::newRow("rdp ipv6 remmina") << BoxCommand::RemoteDesktop << "fe80::1" << 1 << QStringList{"remmina"}
                                      << none << "remmina" << QStringList{"-c", "rdp://[fe80::1]"};
    // No shell sits between the program and its arguments, so shell syntax reaches xfreerdp intact
    // inside "/v:".
    QTest::newRow("rdp hostile") << BoxCommand::RemoteDesktop << "a;touch x" << 0 << Everything << none
                                 << "xfreerdp" << QStringList{"/v:a;touch x"};

    // Web and FTP open a URL through xdg-open; the web URL ends in "/" and the FTP URL does not.
    QTest::newRow("web") << BoxCommand::Web << "10.0.0.5" << 0 << Everything << none << "xdg-open"
                         << QStringList{"http://10.0.0.5/"};
    QTest::newRow("web ipv6") << BoxCommand::Web << "fe80::1" << 1 << Everything << none << "xdg-open"
                              << QStringList{"http://[fe80::1]/"};
    // An ipv value other than 0 or 1 starts nothing, even with every tool installed.
    QTest::newRow("web other ipv") << BoxCommand::Web << "10.0.0.5" << 2 << Everything << none << ""
                                   << QStringList{};
    QTest::newRow("web without opener") << BoxCommand::Web << "10.0.0.5" << 0
                                        << QStringList{"x-terminal-emulator"} << none << "" << QStringList{};
    QTest::newRow("ftp") << BoxCommand::Ftp << "router.lan" << 0 << Everything << none << "xdg-open"
                         << QStringList{"ftp://router.lan"};
    QTest::newRow("ftp ipv6") << BoxCommand::Ftp << "::1" << 1 << Everything << none << "xdg-open"
                              << QStringList{"ftp://[::1]"};
    // An IPv6 zone in a URL becomes "%25" followed by the zone. For example, "fe80::1%3" becomes
    // "[fe80::1%253]", not "%3", which would read as a percent escape.
    QTest::newRow("web ipv6 with scope") << BoxCommand::Web << "fe80::1%eth0" << 1 << Everything << none
                                         << "xdg-open" << QStringList{"http://[fe80::1%25eth0]/"};
    QTest::newRow("ftp ipv6 with scope") << BoxCommand::Ftp << "fe80::1%3" << 1 << Everything << none
                                         << "xdg-open" << QStringList{"ftp://[fe80::1%253]"};
    QTest::newRow("ftp negative ipv")
        << BoxCommand::Ftp << "::1" << -1 << Everything << none << "" << QStringList{};

    QTest::newRow("share") << BoxCommand::WindowsShares << "10.0.0.5" << 0 << Everything << none << "xdg-open"
                           << QStringList{"smb://10.0.0.5/"};
    // With flags 8 and an IPv6 family, the resolved literal replaces the host name and its numeric
    // zone 12 is escaped to "%2512".
    QTest::newRow("share ipv6 literal") << BoxCommand::WindowsShares << "nas.lan" << 1 << Everything
                                        << Resolved(8, ResolvedFamily::IPv6, "fe80::1%12") << "xdg-open"
                                        << QStringList{"smb://[fe80::1%2512]/"};
    // A scope in a URL is "%25" and the scope (RFC 6874); a bare "%" would start an escape.
    QTest::newRow("share ipv6 literal, named scope")
        << BoxCommand::WindowsShares << "nas.lan" << 1 << Everything
        << Resolved(8, ResolvedFamily::IPv6, "fe80::1%eth0") << "xdg-open"
        << QStringList{"smb://[fe80::1%25eth0]/"};
    // An ipv 0 row whose host is itself a scoped IPv6 literal is still bracketed and escaped.
    QTest::newRow("share ipv4 monitor named by a scoped literal")
        << BoxCommand::WindowsShares << "fe80::1%eth0" << 0 << Everything << none << "xdg-open"
        << QStringList{"smb://[fe80::1%25eth0]/"};
    // Zone characters that a URL escapes are percent-encoded after the "%25", so the space in "br
    // 0" becomes "%20".
    QTest::newRow("share scope with a character a URL escapes")
        << BoxCommand::WindowsShares << "nas.lan" << 1 << Everything
        << Resolved(8, ResolvedFamily::IPv6, "fe80::1%br 0") << "xdg-open"
        << QStringList{"smb://[fe80::1%25br%200]/"};
    // An IPv6 share with no resolved address starts nothing, rather than falling back to the host
    // name.
    QTest::newRow("share ipv6 unresolved")
        << BoxCommand::WindowsShares << "nas.lan" << 1 << Everything << none << "" << QStringList{};
    // Flags 0 make the host text the target, so the resolved zone "%12" never reaches the URL.
    QTest::newRow("share ipv6 flags 0")
        << BoxCommand::WindowsShares << "fe80::1" << 1 << Everything
        << Resolved(0, ResolvedFamily::IPv6, "fe80::1%12") << "xdg-open" << QStringList{"smb://[fe80::1]/"};
    // A resolved IPv4 family falls back to the host name, unbracketed.
    QTest::newRow("share ipv6 monitor, ipv4 address")
        << BoxCommand::WindowsShares << "nas.lan" << 1 << Everything << Resolved(8, ResolvedFamily::IPv4)
        << "xdg-open" << QStringList{"smb://nas.lan/"};
    // An Other family, or an IPv6 family with empty text, starts nothing.
    QTest::newRow("share other family") << BoxCommand::WindowsShares << "nas.lan" << 1 << Everything
                                        << Resolved(8, ResolvedFamily::Other) << "" << QStringList{};
    QTest::newRow("share address without text") << BoxCommand::WindowsShares << "nas.lan" << 1 << Everything
                                                << Resolved(8, ResolvedFamily::IPv6) << "" << QStringList{};
    QTest::newRow("share other ipv") << BoxCommand::WindowsShares << "10.0.0.5" << 3 << Everything << none
                                     << "" << QStringList{};

    // A command value outside the tool commands starts nothing.
    QTest::newRow("net message is no tool")
        << 32809 << "10.0.0.5" << 0 << Everything << none << "" << QStringList{};
}

// Runs one row. The installed-check lambda records every name it is asked about, so the test can
// confirm the chosen program was checked first.
void tst_HostTools::toolStarts() {
    QFETCH(int, command);
    QFETCH(QString, host);
    QFETCH(int, ipv);
    QFETCH(QStringList, installed);
    QFETCH(OptionalAddress, shareAddress);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QStringList asked;
    // Captures by reference, so asked fills up during the HostToolStart call below.
    const auto isInstalled = [&](const QString& name) {
        asked << name;
        return installed.contains(name);
    };
    const CToolStart start = HostToolStart(command, host, ipv, isInstalled, shareAddress);
    QCOMPARE(start.Program, program);
    QCOMPARE(start.Arguments, arguments);
    // Whatever starts was found installed first.
    if (!program.isEmpty())
        QVERIFY(asked.contains(program));
}

// Expected UNC paths for the share target. An IPv6 literal becomes a name: colons turn to "-", "%"
// turns to "s" and ".ipv6-literal.net" is appended. For example, fe80::1%12 becomes
// fe80--1s12.ipv6-literal.net. Only the host-name and IPv4 forms end in a backslash.
void tst_HostTools::sharePaths_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("ipv");
    QTest::addColumn<OptionalAddress>("firstAddress");
    QTest::addColumn<QString>("uncPath");

    QTest::newRow("ipv4") << "10.0.0.5" << 0 << OptionalAddress() << R"(\\10.0.0.5\)";
    QTest::newRow("ipv6 literal name") << "nas.lan" << 1 << Resolved(1, ResolvedFamily::IPv6, "fe80::1%12")
                                       << R"(\\fe80--1s12.ipv6-literal.net)";
    QTest::newRow("ipv6 global") << "nas.lan" << 1 << Resolved(4, ResolvedFamily::IPv6, "2001:db8::5")
                                 << R"(\\2001-db8--5.ipv6-literal.net)";
    // As with the URL, flags 0 use the host name, and an IPv4 family also falls back to it.
    QTest::newRow("ipv6 flags 0 takes the host")
        << "nas.lan" << 1 << Resolved(0, ResolvedFamily::IPv6, "fe80::1%12") << R"(\\nas.lan\)";
    QTest::newRow("ipv6 monitor resolving to ipv4")
        << "nas.lan" << 1 << Resolved(2, ResolvedFamily::IPv4) << R"(\\nas.lan\)";
    // Each unusable case yields an empty path: no address, an Other family, IPv6 without text, or
    // an ipv outside 0 and 1.
    QTest::newRow("unresolved") << "nas.lan" << 1 << OptionalAddress() << "";
    QTest::newRow("other family") << "nas.lan" << 1 << Resolved(2, ResolvedFamily::Other) << "";
    QTest::newRow("address not written") << "nas.lan" << 1 << Resolved(2, ResolvedFamily::IPv6) << "";
    QTest::newRow("other ipv") << "nas.lan" << 2 << Resolved(2, ResolvedFamily::IPv4) << "";
}

// Chains ShareTargetOf into ShareUncPath, so an empty expected path shows that a refused target
// makes an empty path.
void tst_HostTools::sharePaths() {
    QFETCH(QString, host);
    QFETCH(int, ipv);
    QFETCH(OptionalAddress, firstAddress);
    QFETCH(QString, uncPath);
    QCOMPARE(ShareUncPath(ShareTargetOf(host, ipv, firstAddress)), uncPath);
}

// Generates main with a QCoreApplication, since these tests need no widgets.
QTEST_GUILESS_MAIN(tst_HostTools)
#include "tst_HostTools.moc"
