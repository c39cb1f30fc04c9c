#include "platform/text/gbk.h"

#include "platform/user_error.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QStringEncoder>

namespace orvanta {

namespace {

[[noreturn]] void throwNoGbk()
{
    throw UserError(QCoreApplication::translate("Errors", "无法转换 GBK 文字：系统缺少 GBK 编码。").toStdString());
}

}  // namespace

QByteArray toGbk(const QString& text)
{
    QStringEncoder encoder("GBK");
    if (!encoder.isValid())
        throwNoGbk();
    return encoder.encode(text);
}

QString fromGbk(const QByteArray& bytes)
{
    QStringDecoder decoder("GBK");
    if (!decoder.isValid())
        throwNoGbk();
    return decoder.decode(bytes);
}

// A character counts as held when it reads back as itself, whatever the
// encoder puts in its place otherwise.
std::optional<CharacterNotInGbk> firstCharacterNotInGbk(const QString& text)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (fromGbk(toGbk(character)) != character)
            return CharacterNotInGbk{i, character};
        i += length;
    }
    return std::nullopt;
}

}  // namespace orvanta
