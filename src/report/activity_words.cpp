/*
 * Builds the activity words in the user's language from a fixed table of Chinese source words,
 * four groups of ten. The source table is marked for translation but not translated; the lookup
 * happens in each call, so the words follow the translator installed at that time. The order of
 * the groups matters, because DailyTip ties group 0 to the intellect value, 1 to the physical, 2
 * to the emotional and 3 to the relative one.
 */
#include "report/activity_words.h"

#include <QCoreApplication>

namespace orvanta {

namespace {

// The designed words, group by group, slot by slot.
constexpr const char* kDesignedWords[4][10] = {
    {QT_TRANSLATE_NOOP("Report", "学习"), QT_TRANSLATE_NOOP("Report", "考试"), QT_TRANSLATE_NOOP("Report", "搞研究"),
     QT_TRANSLATE_NOOP("Report", "打麻将"), QT_TRANSLATE_NOOP("Report", "购物"), QT_TRANSLATE_NOOP("Report", "设计"),
     QT_TRANSLATE_NOOP("Report", "求职"), QT_TRANSLATE_NOOP("Report", "用脑"), QT_TRANSLATE_NOOP("Report", "谈判"),
     QT_TRANSLATE_NOOP("Report", "存钱")},
    {QT_TRANSLATE_NOOP("Report", "外出"), QT_TRANSLATE_NOOP("Report", "旅行"), QT_TRANSLATE_NOOP("Report", "做家务"),
     QT_TRANSLATE_NOOP("Report", "比赛"), QT_TRANSLATE_NOOP("Report", "打工"), QT_TRANSLATE_NOOP("Report", "玩耍"),
     QT_TRANSLATE_NOOP("Report", "打球"), QT_TRANSLATE_NOOP("Report", "出车"), QT_TRANSLATE_NOOP("Report", "游泳"),
     QT_TRANSLATE_NOOP("Report", "登高")},
    {QT_TRANSLATE_NOOP("Report", "会晤"), QT_TRANSLATE_NOOP("Report", "交际"), QT_TRANSLATE_NOOP("Report", "演讲"),
     QT_TRANSLATE_NOOP("Report", "集体活动"), QT_TRANSLATE_NOOP("Report", "谈恋爱"),
     QT_TRANSLATE_NOOP("Report", "约会"), QT_TRANSLATE_NOOP("Report", "请客"), QT_TRANSLATE_NOOP("Report", "参加舞会"),
     QT_TRANSLATE_NOOP("Report", "逛街"), QT_TRANSLATE_NOOP("Report", "辩论")},
    {QT_TRANSLATE_NOOP("Report", "办喜事"), QT_TRANSLATE_NOOP("Report", "建新房"), QT_TRANSLATE_NOOP("Report", "投资"),
     QT_TRANSLATE_NOOP("Report", "抽大奖"), QT_TRANSLATE_NOOP("Report", "炒股"), QT_TRANSLATE_NOOP("Report", "搬家"),
     QT_TRANSLATE_NOOP("Report", "做生意"), QT_TRANSLATE_NOOP("Report", "求升迁"), QT_TRANSLATE_NOOP("Report", "生育"),
     QT_TRANSLATE_NOOP("Report", "招财进宝")},
};

}  // namespace

ActivityWords designedActivityWords()
{
    ActivityWords words;
    // The lookup must use the same context, Report, that the table is marked with; a word without
    // a translation comes back as its Chinese source.
    for (int group = 0; group < 4; ++group)
        for (int slot = 0; slot < 10; ++slot)
            words[group][slot] = QCoreApplication::translate("Report", kDesignedWords[group][slot]).toStdString();
    return words;  // slot 10 of each group stays empty
}

}  // namespace orvanta
