#include "platform/system/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <optional>

namespace orvanta {

namespace {

// What a script changes; the Simplified texts change nothing the desktop set.
struct Chinese {
    std::optional<QLocale> locale;
    const char* programTexts;  // in the resources, or nothing: the source texts
    const char* qtTexts;
    const char* fontLanguage;  // fontconfig's name of the language, or nothing
};

Chinese chineseOf(Script script)
{
    switch (script) {
    case Script::Taiwan:
        return {QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan),
                ":/translations/orvanta_zh_TW.qm", "qtbase_zh_TW", "zh-tw"};
    case Script::HongKong:
        // Qt has no Hong Kong texts of its own; Taiwan's are in the same script.
        return {QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::HongKong),
                ":/translations/orvanta_zh_HK.qm", "qtbase_zh_TW", "zh-hk"};
    case Script::Simplified: break;
    }
    return {std::nullopt, nullptr, "qtbase_zh_CN", nullptr};
}

void installTranslator(QCoreApplication& app, const QString& file, const QString& folder = {})
{
    auto* translator = new QTranslator(&app);
    if (translator->load(file, folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

}  // namespace

Script scriptForLocale(const QString& locale)
{
    // language[_territory][.codeset][@modifier], also with a hyphen or a script: zh_Hant_TW, zh-TW.
    const QString name = locale.section(u'.', 0, 0).section(u'@', 0, 0).replace(u'-', u'_').toLower();
    const QStringList parts = name.split(u'_');
    if (parts.value(0) != QLatin1String("zh"))
        return Script::Simplified;
    if (parts.contains(QLatin1String("hk")) || parts.contains(QLatin1String("mo")))
        return Script::HongKong;
    if (parts.contains(QLatin1String("tw")) || parts.contains(QLatin1String("hant")))
        return Script::Taiwan;
    return Script::Simplified;
}

Script scriptFromEnvironment()
{
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable).section(u':', 0, 0);
        if (!value.isEmpty())
            return scriptForLocale(value);
    }
    return Script::Simplified;
}

void tellFontsTheLanguage(Script script)
{
    const char* language = chineseOf(script).fontLanguage;
    if (language && qEnvironmentVariableIsEmpty("FC_LANG"))
        qputenv("FC_LANG", language);
}

void installProgramLanguage(QCoreApplication& app, Script script)
{
    const Chinese chinese = chineseOf(script);
    if (chinese.locale)
        QLocale::setDefault(*chinese.locale);
    if (chinese.programTexts)
        installTranslator(app, QString::fromLatin1(chinese.programTexts));
    installTranslator(app, QString::fromLatin1(chinese.qtTexts), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool speaksTraditional()
{
    return QLocale().script() == QLocale::TraditionalChineseScript;
}

}  // namespace orvanta
