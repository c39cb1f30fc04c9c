#pragma once

#include <QByteArray>
#include <QString>

namespace orvanta {

// GBK (code page 936) text: a Chinese character takes two bytes, ASCII one.
QByteArray toGbk(const QString& text);
QString fromGbk(const QByteArray& bytes);

}  // namespace orvanta
