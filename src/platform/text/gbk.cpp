#include "platform/text/gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <stdexcept>

namespace orvanta {

QByteArray toGbk(const QString& text)
{
    QStringEncoder encoder("GBK");
    if (!encoder.isValid())
        throw std::runtime_error("GBK text conversion is not available");
    return encoder.encode(text);
}

QString fromGbk(const QByteArray& bytes)
{
    QStringDecoder decoder("GBK");
    if (!decoder.isValid())
        throw std::runtime_error("GBK text conversion is not available");
    return decoder.decode(bytes);
}

}  // namespace orvanta
