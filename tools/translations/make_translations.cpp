// Writes the program's Traditional Chinese translations: every source text
// lupdate finds (Simplified Chinese) converted by OpenCC's phrase-level
// configurations, Taiwan's (s2twp) and Hong Kong's (s2hk), as Qt Linguist
// files that lrelease builds into the program.
//   make_translations <source .ts from lupdate> <folder for orvanta_zh_TW.ts and orvanta_zh_HK.ts>
#include <opencc/opencc.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Message {
    QString source;
    QString comment;       // the disambiguation, if any
    QString extraComment;  // what the developer told translators
};

struct Context {
    QString name;
    std::vector<Message> messages;
};

struct Variant {
    const char* language;  // as Qt names it
    const char* config;    // OpenCC's configuration
};

constexpr Variant kVariants[] = {{"zh_TW", "s2twp.json"}, {"zh_HK", "s2hk.json"}};

std::vector<Context> readSource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    QXmlStreamReader xml(&file);
    std::vector<Context> contexts;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("context")) {
            contexts.push_back({});
        } else if (xml.name() == QLatin1String("name") && !contexts.empty()) {
            contexts.back().name = xml.readElementText();
        } else if (xml.name() == QLatin1String("message") && !contexts.empty()) {
            contexts.back().messages.push_back({});
        } else if (!contexts.empty() && !contexts.back().messages.empty()) {
            Message& message = contexts.back().messages.back();
            if (xml.name() == QLatin1String("source"))
                message.source = xml.readElementText();
            else if (xml.name() == QLatin1String("comment"))
                message.comment = xml.readElementText();
            else if (xml.name() == QLatin1String("extracomment"))
                message.extraComment = xml.readElementText();
        }
    }
    if (xml.hasError())
        throw std::runtime_error(path.toStdString() + ": " + xml.errorString().toStdString());
    return contexts;
}

void writeTranslation(const std::vector<Context>& contexts, const Variant& variant, const QString& path)
{
    const opencc::SimpleConverter converter(variant.config);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    xml.writeStartElement(QStringLiteral("TS"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    xml.writeAttribute(QStringLiteral("language"), QLatin1String(variant.language));
    xml.writeAttribute(QStringLiteral("sourcelanguage"), QStringLiteral("zh_CN"));
    for (const Context& context : contexts) {
        xml.writeStartElement(QStringLiteral("context"));
        xml.writeTextElement(QStringLiteral("name"), context.name);
        for (const Message& message : context.messages) {
            xml.writeStartElement(QStringLiteral("message"));
            xml.writeTextElement(QStringLiteral("source"), message.source);
            if (!message.comment.isEmpty())
                xml.writeTextElement(QStringLiteral("comment"), message.comment);
            if (!message.extraComment.isEmpty())
                xml.writeTextElement(QStringLiteral("extracomment"), message.extraComment);
            const std::string converted = converter.Convert(message.source.toStdString());
            xml.writeTextElement(QStringLiteral("translation"), QString::fromStdString(converted));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    if (!file.flush() || file.error() != QFile::NoError)
        throw std::runtime_error("cannot write " + path.toStdString());
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <source .ts> <translations folder>\n", argv[0]);
        return 2;
    }
    try {
        const std::vector<Context> contexts = readSource(QString::fromLocal8Bit(argv[1]));
        if (contexts.empty())
            throw std::runtime_error("no texts in the source");
        const QDir out(QString::fromLocal8Bit(argv[2]));
        for (const Variant& variant : kVariants)
            writeTranslation(contexts, variant,
                             out.filePath(QStringLiteral("orvanta_%1.ts").arg(QLatin1String(variant.language))));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_translations: %s\n", error.what());
        return 1;
    }
    return 0;
}
