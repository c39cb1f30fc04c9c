#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace orvanta {

// The help text: thirteen lines joined by CR LF, the long ones paragraphs.
// The keyboard section opens with the window's command keys, as the window
// that offers them writes them ("F1 使用说明，Ctrl+P 打印，…").
QString helpText(const QString& commandKeys);

// The help window "帮助": the help text in a read-only memo.
class HelpWindow final : public QDialog {
    Q_OBJECT

public:
    static constexpr QSize kClientSize{321, 233};

    explicit HelpWindow(const QString& commandKeys, QWidget* parent = nullptr);

private:
    QPlainTextEdit* text_ = nullptr;
};

}  // namespace orvanta
