// SPDX-License-Identifier: GPL-3.0-or-later
#include "ParlonApp.h"

#include "ConsoleMessageBox.h"
#include "ConsoleOutput.h"
#include "ConsoleSession.h"
#include "ControlServer.h"
#include "EchoingSynthesizer.h"
#include "ProgramOptions.h"
#include "TerminationSignals.h"
#include "brain/BrainPaths.h"
#include "bubble/bubble.h"
#include "character/frmSmiley.h"
#include "core/Log.h"
#include "core/SystemClock.h"
#include "editor/Form2.h"
#include "engine/NullRecognizer.h"
#include "engine/OwnVoice.h"
#include "engine/SilentSynthesizer.h"
#include "engine/espeak/EspeakSynthesizer.h"
#include "engine/pocketsphinx/PocketSphinxRecognizer.h"
#include "engine/pulse/PulseCapture.h"
#include "engine/pulse/PulsePlayback.h"
#include "platform/FileSystemBrowser.h"
#include "platform/NullTray.h"
#include "platform/linux/PosixProgramLauncher.h"
#include "platform/linux/QtBeeper.h"
#include "platform/linux/QtClipboard.h"
#include "platform/linux/QtMessageBox.h"
#include "platform/linux/QtScheduler.h"
#include "platform/linux/QtTrayIcon.h"
#include "platform/linux/QtUrlOpener.h"
#include "platform/linux/X11FocusKeeper.h"
#include "platform/linux/XTestKeySender.h"
#include "shell/Form1.h"

#include <QApplication>
#include <cstdio>
#include <memory>

namespace {
// Qt's offscreen platform, which the console mode runs on, says for every window that it cannot
// raise it; that is expected there and would only bury real messages.
void quietOffscreenMessages(QtMsgType type, const QMessageLogContext& context,
                            const QString& text) {
    // Only messages that begin with this text are dropped; every other one is printed in Qt's
    // usual format.
    if (text.startsWith(QStringLiteral("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}
} // namespace

int ParlonApp::run(int argc, char** argv) {
    Log::setProgramName("parlon");
    const ProgramOptions options =
        ProgramOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    // Bad options end with status 2 before Qt is started.
    if (!options.error.empty()) {
        std::fprintf(stderr, "parlon: %s\nTry \"parlon --help\".\n", options.error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(ProgramOptions::usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("parlon 2.0.0");
        return 0;
    }
    if (options.console) {
        // Set before QApplication is built, since it reads this variable to pick its platform.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(quietOffscreenMessages);
    }
    // On Wayland the windows go through XWayland: a shaped, always-on-top window that places
    // itself and keys sent through the X test extension exist only on X11.
    const bool wayland = !options.console && (qgetenv("XDG_SESSION_TYPE") == "wayland" ||
                                              qEnvironmentVariableIsSet("WAYLAND_DISPLAY"));
    // The console mode is never counted as Wayland, and a platform the user chose is kept.
    if (wayland && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    // On a scaled screen the windows are as large to the eye as on one that is not: their sizes
    // and places are window pixels, which Qt scales, and the pictures are drawn for the scale.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    QApplication::setApplicationName("parlon");
    // Closing every window does not end the program; it ends only through the QApplication::exit
    // below.
    QApplication::setQuitOnLastWindowClosed(false);

    // Listening comes before the rest is built, so a second instance in window mode quits before
    // it opens anything.
    ControlServer control;
    const Status listening = control.listen();
    if (!listening) {
        // Only a window-mode instance gives way to one already running; the console mode goes on
        // without a control socket.
        if (!options.console && ControlServer::anotherInstanceAnswers()) {
            Log::info("Parlon is already running");
            return 1;
        }
        // Otherwise the program runs on, and parlonctl cannot reach it.
        Log::report("parlonctl cannot reach this program", listening);
    }

    // Benchmarks compare the idle cost with upkeep timers that tick at every interval.
    QtScheduler scheduler(qEnvironmentVariableIsSet("PARLON_LITERAL_UPKEEP")
                              ? UpkeepPolicy::Mode::Literal
                              : UpkeepPolicy::Mode::OnDemand);
    SystemClock clock;
    XTestKeySender keys;
    QtClipboard clipboard;
    PosixProgramLauncher launcher;
    X11FocusKeeper focusKeeper(scheduler);
    // Each program the launcher starts is reported to the focus keeper with its session.
    launcher.setStartedHandler(
        [&focusKeeper](int session) { focusKeeper.programStarted(session); });
    ConsoleMessageBox consoleMessages;
    QtMessageBox windowMessages;
    // The console mode answers message boxes on the console and has no tray; the window mode uses
    // real ones.
    MessageBox& messages =
        options.console ? static_cast<MessageBox&>(consoleMessages) : windowMessages;
    NullTray noTray;
    std::unique_ptr<QtTrayIcon> trayIcon;
    if (!options.console)
        trayIcon = std::make_unique<QtTrayIcon>();
    TrayPort& tray = trayIcon ? static_cast<TrayPort&>(*trayIcon) : noTray;

    // The recognizer reads when the voice can be heard, so that it never answers itself.
    OwnVoice ownVoice;
    // speech owns the real synthesizer; echo, when one is made, only wraps it.
    std::unique_ptr<Synthesizer> speech;
    // Auto speaks through eSpeak and PulseAudio, sharing ownVoice with the recognizer; the other
    // choices speak silently, at once or at the pace of real speech.
    if (options.speech == ProgramOptions::Speech::Auto)
        speech = std::make_unique<EspeakSynthesizer>(
            scheduler, std::make_unique<PulsePlayback>("Parlon's voice"), &ownVoice);
    else
        speech = std::make_unique<SilentSynthesizer>(
            scheduler, options.speech == ProgramOptions::Speech::Instant
                           ? SilentSynthesizer::Pace::Instant
                           : SilentSynthesizer::Pace::RealTime);
    // Everything below speaks through voice; it becomes the echo when there is one, so every
    // sentence is written out.
    Synthesizer* voice = speech.get();
    std::unique_ptr<EchoingSynthesizer> echo;
    // The console mode echoes to standard output as "said:" lines, and verbose mode echoes to the
    // log.
    if (options.console || options.verbose) {
        echo = std::make_unique<EchoingSynthesizer>(
            *voice,
            options.console ? EchoingSynthesizer::To::StandardOutput : EchoingSynthesizer::To::Log);
        voice = echo.get();
    }
    std::unique_ptr<Recognizer> ears;
    // Without listening, phrases come only through "say" on the control socket or through the
    // console session.
    if (options.listen)
        ears = std::make_unique<PocketSphinxRecognizer>(
            scheduler, std::make_unique<PulseCapture>("Parlon's ears"), &ownVoice);
    else
        ears = std::make_unique<NullRecognizer>();

    const auto folder = BrainPaths::defaultFolder();
    // The program still runs; the plugins folder is then passed as an empty path.
    if (folder.empty())
        Log::warning("neither XDG_DATA_HOME nor HOME says where the brain lives");
    Form1 form1(Form1::Parts{scheduler, *ears, *voice, clock, keys, clipboard, launcher, messages,
                             tray, BrainPaths::inFolder(folder)});
    QtUrlOpener urls;
    QtBeeper beeper;
    FileSystemBrowser files;
    Form2 form2(form1, Form2::Parts{scheduler, urls, beeper, files,
                                    QCoreApplication::applicationDirPath().toStdString(),
                                    folder.empty() ? std::string() : (folder / "plugins").string(),
                                    QUrl(QStringLiteral(PARLON_NEWS_URL)),
                                    QStringLiteral(PARLON_HOME_URL)});
    frmSmiley character(form1, scheduler);
    bubble speechBubble(scheduler, [&character] { return character.geometry(); });
    form1.attachWindows(&form2, &character, &speechBubble);
    if (trayIcon) {
        trayIcon->offerMenu(form1.popup);
        // Logged in verbose mode only: whether the tray draws the menu itself or opens it on a
        // right click.
        if (options.verbose)
            Log::info(trayIcon->exportsMenu()
                          ? "the tray is a status notifier host: it draws the menu itself"
                          : "the tray, if any, is an XEmbed tray: the menu opens on a right click");
    }
    // One handler serves the recognizer, parlonctl's "say" and the console session, so a phrase
    // acts the same whichever way it comes.
    auto hear = [&form1, &options](const std::string& phrase) {
        if (options.verbose)
            Log::info("heard: " + ConsoleOutput::oneLine(phrase));
        form1.onPhrase(phrase);
    };
    ears->setPhraseHandler(hear);

    // "say PHRASE" is handled as if heard; the client gets only "ok".
    control.addCommand("say", [&hear](const std::string& phrase, std::vector<std::string>&) {
        hear(phrase);
        return Status::success();
    });
    control.addCommand("add", [&form2](const std::string& fields, std::vector<std::string>&) {
        // Exactly three tab-separated fields: "a\tb\tc" gives first 1 and second 3, so the fields
        // are "a", "b" and "c".
        const std::size_t first = fields.find('\t');
        const std::size_t second =
            first == std::string::npos ? first : fields.find('\t', first + 1);
        // Fewer than two tabs, or a third one, is refused.
        if (second == std::string::npos || fields.find('\t', second + 1) != std::string::npos)
            return Status::failure("add takes a phrase, a type and an argument");
        return form2.teach(fields.substr(0, first), fields.substr(first + 1, second - first - 1),
                           fields.substr(second + 1));
    });
    // One status line per item, all of them sent before the final "ok".
    control.addCommand("status", [&](const std::string&, std::vector<std::string>& out) {
        const ListeningState& flags = form1.flags;
        const auto hearing = ears->condition();
        const auto speaking = voice->condition();
        const int phrases = ears->grammarPhraseCount();
        out.push_back("running: yes (process " +
                      std::to_string(QCoreApplication::applicationPid()) + ")");
        // Listening is reported before waiting when both flags are set.
        out.push_back(std::string("state: ") + (flags.listening ? "Listening"
                                                : flags.waiting ? "Waiting"
                                                                : "Asleep"));
        out.push_back("hearing: " + std::string(hearing.working ? "working" : "not working") +
                      (hearing.detail.empty() ? "" : " (" + hearing.detail + ")"));
        out.push_back("speaking: " + std::string(speaking.working ? "working" : "not heard") +
                      (speaking.detail.empty() ? "" : " (" + speaking.detail + ")"));
        out.push_back("brain folder: " + form1.brain().paths().folder.string());
        out.push_back("entries: " + std::to_string(form1.List1.count()));
        out.push_back("grammar phrases: " +
                      (phrases < 0 ? std::string("unknown") : std::to_string(phrases)));
        return Status::success();
    });
    // One line per List1 entry, followed by tabs and the itemOrEmpty of List3 and List2 at the
    // same index.
    control.addCommand("phrases", [&form1](const std::string&, std::vector<std::string>& out) {
        for (int i = 0; i < form1.List1.count(); ++i)
            out.push_back(form1.List1.item(i) + "\t" + form1.List3.itemOrEmpty(i) + "\t" +
                          form1.List2.itemOrEmpty(i));
        return Status::success();
    });
    control.addCommand("remove", [&form2](const std::string& phrase, std::vector<std::string>&) {
        return form2.forget(phrase);
    });
    // The exit status is 0 only when the shutdown reported success.
    QObject::connect(&form1, &Form1::quitRequested, &app,
                     [&] { QApplication::exit(form1.shutdownStatus().ok() ? 0 : 1); });
    // A termination signal goes through form1.ExitClick, as the end of console input does.
    TerminationSignals terminationSignals([&form1] { form1.ExitClick(); });

    // Loaded after the phrase handler and the control commands are registered.
    form1.load();
    if (wayland) {
        Log::info("this is a Wayland session: Parlon runs through XWayland, so it types keys and "
                  "reads the selected text only in programs that run through XWayland too");
        form1.speaker().sayAndShow("On Wayland I can type only into X11 programs");
    }
    std::unique_ptr<ConsoleSession> session;
    if (options.console) {
        const bool literal = qEnvironmentVariableIsSet("PARLON_LITERAL_UPKEEP");
        // With PARLON_LITERAL_UPKEEP the upkeep timers tick at every interval, so quiet must last
        // 15 ms, longer than their 10 ms interval; otherwise 1 ms is enough. The end of the input
        // exits through ExitClick.
        session = std::make_unique<ConsoleSession>(scheduler, *voice, literal ? 15 : 1, hear,
                                                   [&form1] { form1.ExitClick(); });
        // Started only after form1.load, so the first line is handed to a loaded program.
        session->start();
    }
    // Everything above except the console reader thread runs in this event loop until
    // QApplication::exit.
    return QApplication::exec();
}
