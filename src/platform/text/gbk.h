#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace orvanta {

// GBK (code page 936) text: a Chinese character takes two bytes, ASCII one.
QByteArray toGbk(const QString& text);
QString fromGbk(const QByteArray& bytes);

// A character of a text that GBK cannot hold (Korean, an emoji, some rare
// Chinese characters): encoded, it would come back as a question mark.
struct CharacterNotInGbk {
    qsizetype position;  // in UTF-16 units
    QString character;   // one or two UTF-16 units
};
// The first such character, or nothing when GBK holds the whole text.
std::optional<CharacterNotInGbk> firstCharacterNotInGbk(const QString& text);

}  // namespace orvanta
