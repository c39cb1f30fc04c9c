#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QString>
#include <QTranslator>

namespace orvanta::testing {

// A translation into brackets. While it is installed, every text of its
// context comes out as "[source]", source unchanged, so a test sees which
// pieces of a shown text went through Qt's translation under that context;
// texts of other contexts stay as they are.
class BracketTranslator final : public QTranslator {
public:
    explicit BracketTranslator(const char* context) : context_(context) { QCoreApplication::installTranslator(this); }
    ~BracketTranslator() override { QCoreApplication::removeTranslator(this); }

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (context_ != context)
            return {};
        return u'[' + QString::fromUtf8(source) + u']';
    }

private:
    QByteArray context_;
};

// The text without its bracketed, translated pieces, inner ones first.
inline QString withoutTranslatedPieces(QString text)
{
    static const QRegularExpression innermost(QStringLiteral("\\[[^\\[\\]]*\\]"));
    for (qsizetype before = -1; before != text.size();) {
        before = text.size();
        text.remove(innermost);
    }
    return text;
}

// Whether a text holds Chinese: CJK characters or the punctuation written
// with them.
inline bool holdsChinese(const QString& text)
{
    static const QRegularExpression chinese(
        QStringLiteral("[\\x{00B7}\\x{2014}-\\x{2026}\\x{3000}-\\x{9FFF}\\x{F900}-\\x{FAFF}\\x{FF00}-\\x{FFEF}]"));
    return text.contains(chinese);
}

// Whether all Chinese of a shown text came through translation.
inline bool translatedThroughout(const QString& text)
{
    return !holdsChinese(withoutTranslatedPieces(text));
}

}  // namespace orvanta::testing
