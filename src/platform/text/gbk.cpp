#include "platform/text/gbk.h"

#include "platform/user_error.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace orvanta {

QByteArray toGbk(const QString& text)
{
    QStringEncoder encoder("GBK");
    if (!encoder.isValid())
        throw UserError("无法转换 GBK 文字：系统缺少 GBK 编码。");
    return encoder.encode(text);
}

QString fromGbk(const QByteArray& bytes)
{
    QStringDecoder decoder("GBK");
    if (!decoder.isValid())
        throw UserError("无法转换 GBK 文字：系统缺少 GBK 编码。");
    return decoder.decode(bytes);
}

}  // namespace orvanta
