#include "mainwindow/command_line.h"

#include "mainwindow/critical_export.h"
#include "mainwindow/settings_record.h"
#include "model/cycle_tables.h"
#include "platform/system/clock.h"
#include "platform/system/language.h"
#include "platform/system/paths.h"
#include "report/activity_words.h"
#include "report/daily_tip.h"
#include "report/day_report.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <cstdio>
#include <optional>

namespace orvanta {

namespace {

constexpr int kUsageError = 2;
constexpr int kFailure = 1;

// The command line's texts, for translators in a context of their own.
class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

void print(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

// What went wrong, as a line on standard error.
QString errorLine(const QString& text)
{
    return CommandLine::tr("orvanta：%1").arg(text) + u'\n';
}

// A mistake in the arguments: said on standard error, with where to look.
class UsageError {
public:
    explicit UsageError(QString text) : text_(std::move(text)) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

struct Options {
    QCommandLineOption report{
        QStringLiteral("report"),
        CommandLine::tr("在标准输出上写出查询日的日期、星期、三个节律值、综合值和每日提示，每项一行。")};
    QCommandLineOption ics{QStringLiteral("ics"),
                           CommandLine::tr("把从查询日起的智力、情绪、体力三临界日和双临界日写成 iCalendar 日历文件。"),
                           QStringLiteral("FILE")};
    QCommandLineOption date{QStringLiteral("date"), CommandLine::tr("查询日，默认是今天。"),
                            QStringLiteral("YYYY-MM-DD")};
    QCommandLineOption birth{QStringLiteral("birth"), CommandLine::tr("出生日期，默认是上次保存的第一人的出生日期。"),
                             QStringLiteral("YYYY-MM-DD")};
    QCommandLineOption years{QStringLiteral("years"), CommandLine::tr("日历包括的年数，1 到 100，默认 10。"),
                             QStringLiteral("N")};
};

// A date as YYYY-MM-DD, in the program's calendar: years 0 to 9999, year 0 included.
Date dateFrom(const QString& text, const QString& option, const Calendar& calendar)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch parts = form.match(text);
    if (!parts.hasMatch())
        throw UsageError(
            CommandLine::tr("--%1 的日期“%2”不对：请写成 YYYY-MM-DD，例如 2024-05-06。").arg(option, text));
    const Date date{parts.captured(1).toInt(), parts.captured(2).toInt(), parts.captured(3).toInt()};
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > calendar.monthLength(date.year, date.month))
        throw UsageError(CommandLine::tr("--%1 的日期“%2”不存在。").arg(option, text));
    return date;
}

int yearsFrom(const QString& text)
{
    bool ok = false;
    const int years = text.toInt(&ok);
    if (!ok || years < 1 || years > kMostCalendarYears)
        throw UsageError(
            CommandLine::tr("--years 的“%1”不对：请写 1 到 %2 的整数。").arg(text).arg(kMostCalendarYears));
    return years;
}

// The first person's birth date as the window saved it; today without a saved one.
Date savedBirthDate(const Calendar& calendar, const Date& today)
{
    const ProgramFiles files = ProgramFiles::forProgram(QCoreApplication::applicationFilePath());
    const std::optional<SettingsRecord> record = loadSettingsFile(files.settingsFileToRead());
    if (!record)
        return today;
    return calendar.normalized({record->fields[0], record->fields[1], record->fields[2]});
}

// The lines the status bars show for one person on a day, at the start's zoom.
QString reportLines(const Date& birth, const Date& day, const Calendar& calendar)
{
    const CycleTables tables;
    const DayNumber d = calendar.DayNumberOf(day);
    const DayPercents percents = dayPercentsAt(tables, d - calendar.DayNumberOf(birth));
    QStringList lines{dateWeekdayText(day, weekdayOf(d))};
    for (const auto& [panel, text] : valuePanelTexts(percents, false))
        lines << text;
    lines << QString::fromStdString(
        DailyTip(tipValuesOf(percents), day.year - birth.year, calendar.DayNumberOf(birth), designedActivityWords()));
    return lines.join(u'\n') + u'\n';
}

int writeCalendar(const QString& path, const CriticalExport& what, const Calendar& calendar)
{
    const CycleTables tables;
    const QString error = writeCriticalCalendar(path, criticalCalendarFile(what, tables, calendar));
    if (error.isEmpty())
        return 0;
    print(stderr, errorLine(error));
    return kFailure;
}

int answer(const QCommandLineParser& parser, const Options& options)
{
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(CommandLine::tr("多余的参数：%1").arg(parser.positionalArguments().join(u' ')));
    const bool report = parser.isSet(options.report);
    const bool ics = parser.isSet(options.ics);
    if (report == ics)
        throw UsageError(CommandLine::tr("请给出 --report 或 --ics 中的一个；不带参数则打开窗口。"));
    if (report && parser.isSet(options.years))
        throw UsageError(CommandLine::tr("--years 只和 --ics 一起用。"));
    const Calendar calendar;
    const Date today = SystemClock().today();
    const Date day = parser.isSet(options.date)
                         ? dateFrom(parser.value(options.date), options.date.names().front(), calendar)
                         : today;
    const Date birth = parser.isSet(options.birth)
                           ? dateFrom(parser.value(options.birth), options.birth.names().front(), calendar)
                           : savedBirthDate(calendar, today);
    if (report) {
        print(stdout, reportLines(birth, day, calendar));
        return 0;
    }
    const QString path = parser.value(options.ics);
    if (path.isEmpty())
        throw UsageError(CommandLine::tr("--ics 需要一个文件名。"));
    if (const QString error = calendarDateError(day, calendar); !error.isEmpty())
        throw UsageError(error);
    const int years = parser.isSet(options.years) ? yearsFrom(parser.value(options.years)) : kCalendarYears;
    return writeCalendar(path, {birth, {}, day, years}, calendar);
}

}  // namespace

bool isCommandLine(int argc, char** argv)
{
    if (argc < 2)
        return false;
    const QByteArray first(argv[1]);
    const bool qtWindowOption =
        first.startsWith('-') && !first.startsWith("--") && first != "-h" && first != "-v" && first != "-?";
    return !qtWindowOption;
}

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

int sayThereIsNoDisplay(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    installProgramLanguage(app, scriptFromEnvironment());
    print(stderr, errorLine(CommandLine::tr("没有显示器可以打开窗口（DISPLAY 和 WAYLAND_DISPLAY 都没有设置）。"
                                            "不开窗口也可以用 --report 或 --ics，见 orvanta --help。")));
    return kFailure;
}

int runCommandLine(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvanta"));
    QCoreApplication::setApplicationVersion(programVersion());
    installProgramLanguage(app, scriptFromEnvironment());
    const Options options;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        CommandLine::tr("Orvanta 画出人体生物节律曲线。不带参数时打开窗口；带参数时不开窗口，回答下面的选项。"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addOptions({options.report, options.ics, options.date, options.birth, options.years});
    try {
        if (!parser.parse(QCoreApplication::arguments()))
            throw UsageError(parser.errorText());
        if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
            print(stdout, parser.helpText());
            return 0;
        }
        if (parser.isSet(version)) {
            print(stdout, QStringLiteral("orvanta %1\n").arg(programVersion()));
            return 0;
        }
        return answer(parser, options);
    } catch (const UsageError& error) {
        print(stderr, errorLine(error.text()) + CommandLine::tr("用 orvanta --help 查看用法。") + u'\n');
        return kUsageError;
    }
}

}  // namespace orvanta
