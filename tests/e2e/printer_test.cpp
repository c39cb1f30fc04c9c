// Printing to a printer: the chart goes through the real print dialog to a
// print server of the test's own, whose one queue writes what it prints to
// a file, as PDF.
#include "program_under_x.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

using namespace e2e;

constexpr char kQueue[] = "orvanta-test";

// A colour printer taking PDF on A4 paper, with a printable area from 18 pt
// across and 36 pt down. A queue without one (a raw queue) runs no filter,
// and CUPS writes nothing to a file device then; with it, each job passes
// through CUPS's PDF filter into the file.
constexpr char kPrinterDescription[] = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "ORVANTA.PPD"
*Manufacturer: "Orvanta"
*Product: "(Orvanta test printer)"
*ModelName: "Orvanta test printer"
*ShortNickName: "Orvanta test printer"
*NickName: "Orvanta test printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 36 577 806"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)ppd";

bool writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush();
}

QString tail(const QString& path, int lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList all = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    return all.mid(std::max<qsizetype>(0, all.size() - lines)).join(QLatin1Char('\n'));
}

// The system's programs, also for a user whose PATH leaves out the sbin folders.
QString systemProgram(const QString& name)
{
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return path;
}

// A CUPS server of our own, in the foreground on a socket in its folder,
// with its own spool, cache, state and logs there. Its policy asks no one
// for a password, and file devices are allowed, so a queue may print to a
// file.
class PrintServer {
public:
    PrintServer()
    {
        // As root, cupsd runs the filters as its user lp, who must reach the spool.
        QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                                  QFile::ExeGroup);
        if (!start())
            stop();
    }
    ~PrintServer() { stop(); }

    bool running() const { return pid_ > 0; }
    const QString& whyNot() const { return whyNot_; }
    std::string environment() const { return "CUPS_SERVER=" + socket().toStdString(); }
    QString output() const { return path(QStringLiteral("page.pdf")); }
    QString errorLog() const { return tail(path(QStringLiteral("log/error_log")), 30); }

    // A queue on the file back end, printing to output(); what went wrong, or nothing.
    QString addQueue() const
    {
        if (!writeFile(path(QStringLiteral("orvanta.ppd")), kPrinterDescription))
            return QStringLiteral("the printer description could not be written");
        const auto [status, text] =
            run(QStringLiteral("lpadmin"),
                {QStringLiteral("-p"), QLatin1String(kQueue), QStringLiteral("-E"), QStringLiteral("-v"),
                 QStringLiteral("file://") + output(), QStringLiteral("-P"), path(QStringLiteral("orvanta.ppd"))});
        return status == 0 ? QString() : QStringLiteral("lpadmin: ") + text;
    }

    // The jobs the queue has finished, one line each, as lpstat lists them.
    QString completedJobs() const
    {
        return run(QStringLiteral("lpstat"),
                   {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), QLatin1String(kQueue)})
            .second;
    }

private:
    QString path(const QString& name) const { return folder_.filePath(name); }
    QString socket() const { return path(QStringLiteral("cups.sock")); }

    std::pair<int, QString> run(const QString& name, const QStringList& arguments) const
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("CUPS_SERVER"), socket());
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(systemProgram(name), arguments);
        if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit)
            return {-1, name + QStringLiteral(" did not finish")};
        return {process.exitCode(), QString::fromUtf8(process.readAll())};
    }

    bool writeConfiguration() const
    {
        for (const char* folder : {"spool/tmp", "cache", "state", "log", "conf"})
            if (!QDir().mkpath(path(QString::fromLatin1(folder))))
                return false;
        const QString files = QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                                             "CacheDir %1/cache\nStateDir %1/state\nAccessLog %1/log/access_log\n"
                                             "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\nFileDevice Yes\n")
                                  .arg(folder_.path());
        const QString server = QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                                              "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n")
                                   .arg(socket());
        return writeFile(path(QStringLiteral("cups-files.conf")), files.toUtf8()) &&
               writeFile(path(QStringLiteral("cupsd.conf")), server.toUtf8());
    }

    bool start()
    {
        const QString cupsd = systemProgram(QStringLiteral("cupsd"));
        if (cupsd.isEmpty() || systemProgram(QStringLiteral("lpadmin")).isEmpty()) {
            whyNot_ = QStringLiteral("cupsd or lpadmin is not installed");
            return false;
        }
        if (!folder_.isValid() || !writeConfiguration()) {
            whyNot_ = QStringLiteral("no folder for the print server");
            return false;
        }
        pid_ = spawn({cupsd.toStdString(), "-f", "-c", path(QStringLiteral("cupsd.conf")).toStdString(), "-s",
                      path(QStringLiteral("cups-files.conf")).toStdString()},
                     {});
        int status = 0;
        bool ended = false;
        const bool answers = waitFor([&] {
            ended = ended || waitpid(pid_, &status, WNOHANG) == pid_;
            // lpstat says whether the scheduler runs, and exits with 0 either way.
            return ended || run(QStringLiteral("lpstat"), {QStringLiteral("-r")})
                                .second.startsWith(QLatin1String("scheduler is running"));
        });
        if (ended || !answers) {
            if (ended)
                pid_ = -1;
            whyNot_ = QStringLiteral("cupsd %1:\n%2")
                          .arg(ended ? QStringLiteral("ended") : QStringLiteral("never answered"), errorLog());
            return false;
        }
        return true;
    }

    void stop()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

    QTemporaryDir folder_;
    pid_t pid_ = -1;
    QString whyNot_;
};

QString pdfInfo(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    return process.waitForFinished(20000) ? QString::fromUtf8(process.readAllStandardOutput()) : QString();
}

// The first page at 50 dots an inch, without smoothing, so each line keeps its colour.
QImage renderedPage(const QString& pdf, const QString& image)
{
    const int status =
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-aaVector"),
                           QStringLiteral("no"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, image});
    return status == 0 ? QImage(image + QStringLiteral(".png")) : QImage();
}

// How many columns of the area hold a pixel of the colour.
int columnsWith(const QImage& page, const QRect& area, QRgb colour)
{
    int columns = 0;
    for (int x = area.left(); x <= area.right(); ++x) {
        bool found = false;
        for (int y = area.top(); y <= area.bottom() && !found; ++y)
            found = page.pixel(x, y) == colour;
        columns += found;
    }
    return columns;
}

TEST_F(ProgramWindow, PrintsTheChartOnOnePageThroughAPrintServer)
{
    PrintServer server;
    if (!server.running())
        GTEST_SKIP() << "no print server: " << server.whyNot().toStdString();
    ASSERT_EQ(server.addQueue(), QString());

    // Dates of its own, so the page is the same on every day.
    QFile settings(folder_.filePath(QStringLiteral("orvanta.cfg")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(settingsRecord({1990, 1, 1, 1985, 7, 21, 2024, 5, 6, 0, 0, 3652, 3652}));
    settings.close();
    // The queue is the user's default printer, so the print dialog opens on it.
    const Window window = start({server.environment(), std::string("LPDEST=") + kQueue});
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(waitFor([&] {
        return pixelAt(display_, window, 104, 64) == Rgb{0, 0, 0};
    })) << "the chart was not drawn";
    handKeyboardTo(display_, window);
    pressCombination(display_, {XK_Control_L}, XK_p);
    ASSERT_TRUE(waitFor([&] {
        const Window keyboard = keyboardWindow(display_);
        return keyboard && keyboard != window;
    })) << "Ctrl+P did not open the print dialog";
    pressKey(display_, XK_Return);  // 打印

    ASSERT_TRUE(waitFor([&] { return server.completedJobs().startsWith(QLatin1String(kQueue) + QLatin1Char('-')); },
                        std::chrono::seconds(30)))
        << "no job was completed; the server's log:\n"
        << server.errorLog().toStdString();
    const QString info = pdfInfo(server.output());
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("^Pages: +1$"), QRegularExpression::MultilineOption)))
        << info.toStdString();

    const QImage page = renderedPage(server.output(), folder_.filePath(QStringLiteral("printed")));
    ASSERT_FALSE(page.isNull()) << "pdftoppm could not render the page";
    // The chart's 528 x 287 pixels, a hundredth of an inch each, from the printable area's corner; each
    // curve runs across it in its colour (where others cross it, a column may hold none of it).
    const QRect chart(qRound(18 / 72.0 * 50), qRound(36 / 72.0 * 50), 264, 143);
    for (const QRgb colour : {qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(0, 0, 255)})
        EXPECT_GE(columnsWith(page, chart, colour), 240) << "curve colour " << std::hex << colour;
}

}  // namespace
