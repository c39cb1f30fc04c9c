#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace orvanta {

// The help text: eleven lines joined by CR LF, the long ones paragraphs.
QString helpText();

// The help window "帮助": the help text in a read-only memo.
class Thelps final : public QDialog {
public:
    static constexpr QSize kClientSize{321, 233};

    explicit Thelps(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
};

}  // namespace orvanta
