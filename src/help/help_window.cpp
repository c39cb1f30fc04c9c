#include "help/help_window.h"

#include "platform/drawing/fonts.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace orvanta {

namespace {

// Part of the lookup key for each line, so it must match the context in the table's macros letter
// for letter; otherwise the lookup finds nothing and the source text appears untranslated.
constexpr char kContext[] = "orvanta::HelpWindow";

// The lines of the help text; the empty one stands between the greeting and the rest.
const char* const kLines[] = {
    QT_TRANSLATE_NOOP("orvanta::HelpWindow", "       欢迎使用【Orvanta】软件"),
    "",
    QT_TRANSLATE_NOOP("orvanta::HelpWindow",
                      "    根据科学理论，每个人都有一个生物钟，生物钟的运动直接影响到人的智力、体力和情绪的变化，"
                      "三者呈正弦曲线分布，"
                      "并且按各自不同的周期运动。正确掌握自己的生物钟，把握好自己智力 "
                      "、体力和情绪的最佳状态，将有助于您的工作、学习和健康。"),
    QT_TRANSLATE_NOOP("orvanta::HelpWindow", "    一、曲线说明"),
    QT_TRANSLATE_NOOP("orvanta::HelpWindow",
                      "    1.智力曲线：描绘智力、思维、记忆力、逻辑判断能力等的变化情况.2.情绪曲线：描绘情绪、"
                      "精神状况、精力、毅力、"
                      "创造力等的变化情况.3.体力曲线：描绘体力、身体状况、运动能力、抵抗力等的变化情况.4.综合曲线: "
                      "描绘一个人的综合状况，白色曲线波峰为安全区，波谷为危险区；黄色曲线波峰为综合高潮区，"
                      "波谷为综合低潮区。"
                      "5.双人综合曲线: 描绘两个人配合、协调的综合能力，白色曲线波峰为和谐区，波谷为不和谐区；"
                      "黄色曲线波峰为高和谐区，"
                      "波谷为综合低和谐区。如果两人的和谐区较多，表示两比较合得来，否则反之。"),
    QT_TRANSLATE_NOOP("orvanta::HelpWindow",
                      "    输入女性月经期后，坐标横轴将用不同的颜色表示“月经期”、“安全期”和“受孕期”，"
                      "如果在“受孕期”内，"
                      "男女双方生物节律处于最佳状态，那将是选择怀孕的最好时机，一定要好好把握哟。"),
    QT_TRANSLATE_NOOP("orvanta::HelpWindow", "    二、曲线含义"),
    QT_TRANSLATE_NOOP("orvanta::HelpWindow",
                      "    1.高潮期：坐标上方为正值部分，值越高表示状态越好，"
                      "此时就是你工作学习效率高或者办事成功率大的最佳时机。"
                      "2.临界日：坐标中间为０值的部分，此时人将处于一个极不稳定的危险状态，"
                      "因此在临界日期内必须谨慎行事，"
                      "以免发生意外。3."
                      "低潮期：坐标下方为负值部分，值越低表示状态越差，此时是办事效率较低的时候，"
                      "宜多加休息，养精蓄锐。"),
    QT_TRANSLATE_NOOP("orvanta::HelpWindow",
                      "    由于人的生物钟会受外界因素影响，实际的情况会与计算的结果有一个很小的出入，"
                      "但是总体情况和趋势不会变化，"
                      "使用者可以根据自己近期情况来对照和调整，以便把握好良机，跨越过危险期，达到事半功倍的效果。"),
    QT_TRANSLATE_NOOP("orvanta::HelpWindow", "    三、使用说明"),
    QT_TRANSLATE_NOOP("orvanta::HelpWindow",
                      "    "
                      "日期是按阳历，日期范围是0000年1月1日-"
                      "9999年12月31日，可以键盘输入，也可以用鼠标输入。增大窗口尺寸可以获得更多信息。"),
    QT_TRANSLATE_NOOP("orvanta::HelpWindow", "    四、键盘操作"),
    // %1: the command keys.
    QT_TRANSLATE_NOOP("orvanta::HelpWindow",
                      "    %1。Tab 和 Shift+Tab 在各控件间移动，空格或回车按下按钮；人员选择框用 "
                      "Alt+↓ 或 F4 打开，回车选定。曲线图有焦点时，←、→ 前后移动一天，PageUp、PageDown 翻页，+、- "
                      "缩放；在临界日表中用方向键移动，回车选定日期。"),
};

}  // namespace

QString helpText(const QString& commandKeys)
{
    QStringList lines;
    // The empty entry is not marked for translation, so it skips the lookup and becomes a blank
    // line.
    for (const char* line : kLines)
        lines << (*line ? QCoreApplication::translate(kContext, line) : QString());
    // The placeholder is expected in the last entry. A new line added at the end of the table
    // would receive the keys instead, and the keyboard line would keep a bare %1. Filling it after
    // translation lets a translator move the marker within the sentence.
    lines.last() = lines.last().arg(commandKeys);  // the keyboard section's line
    // The separator goes only between entries: 13 lines give 12 breaks and none at the end.
    return lines.join(QStringLiteral("\r\n"));
}

HelpWindow::HelpWindow(const QString& commandKeys, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("帮助"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientSize);
    text_ = new QPlainTextEdit(this);
    text_->setAccessibleName(tr("帮助内容"));
    text_->verticalScrollBar()->setAccessibleName(tr("帮助内容卷动板"));
    text_->setGeometry(8, 8, 305, 217);
    text_->setReadOnly(true);
    text_->setFont(QFont(QString::fromUtf8(kChineseFace), 9));
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // every line wraps
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette p = text_->palette();
    p.setColor(QPalette::Base, QColor(192, 192, 192));
    text_->setPalette(p);
    // The memo shows the lines; CR LF is how the text keeps them apart.
    text_->setPlainText(helpText(commandKeys).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    text_->verticalScrollBar()->setValue(0);
}

}  // namespace orvanta
