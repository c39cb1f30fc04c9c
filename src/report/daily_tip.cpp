/*
 * Composes the daily tip as one UTF-8 string from a day's values, the age and the day of birth.
 * Two or three zeros among intellect, physical and emotion give a ready sentence chosen by age.
 * Other days get a sentence about their character, followed by lists of recommended and
 * discouraged activities. PickActivities selects the words from numbers derived from the values
 * and the birth day, so the same input and language give the same tip.
 */
#include "report/daily_tip.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

namespace orvanta {

namespace {

// A piece of the tip in the user's language, as UTF-8: the pieces are put
// together and cut as bytes.
std::string tipPiece(const char* source)
{
    return QCoreApplication::translate("Report", source).toStdString();
}

const char* tripleCriticalSentence(int age)
{
    if (age <= 1)
        return QT_TRANSLATE_NOOP(
            "Report", "感谢上苍赐予了你生命，愿你珍惜和把握生命中的每一分每一秒，好好的驾驶人生的泰坦尼克号吧！");
    if (age <= 29)
        return QT_TRANSLATE_NOOP(
            "Report", "三临界日，今天是一生中最最危险的日子，每每都有大事发生，忌一切活动、外出、办事，避免不测。");
    if (age <= 59)
        return QT_TRANSLATE_NOOP("Report",
                                 "三临界日，今天是一生中第二个最最危险的日子，好好安排好你的一切活动，避免发生意外。");
    return QT_TRANSLATE_NOOP(
        "Report", "你是如此的长寿，但今天是三临界日，你还是要加倍小心，因为每一个错误都可能导致生命的终止。");
}

struct DoubleCritical {
    const char* heading;
    std::array<const char*, 3> byAge;  // below 20, 20 to 39, 40 and more
};

const DoubleCritical kIntellectPhysical{
    QT_TRANSLATE_NOOP("Report", "智力体力双临界日，"),
    {QT_TRANSLATE_NOOP("Report", "大脑反应迟钝、体力不佳，学习考试不理想，外出、办事、运动等要小心。"),
     QT_TRANSLATE_NOOP("Report", "今天大脑迟钝、体力不佳，学习工作效率极低，忌外出活动、办事、参加运动等。"),
     QT_TRANSLATE_NOOP("Report", "今天智力低，不宜做脑力工作、决策投资，外出办事、运动等要格外小心。")}};
const DoubleCritical kIntellectEmotion{
    QT_TRANSLATE_NOOP("Report", "智力情绪双临界日，"),
    {QT_TRANSLATE_NOOP("Report", "大脑反应迟钝、情绪低落，学习考试不理想，容易与人发生口角。"),
     QT_TRANSLATE_NOOP("Report", "今天智力低、情绪不佳，学习工作效率极低，忌参加各种活动、办喜事等。"),
     QT_TRANSLATE_NOOP("Report", "大脑迟钝、情绪低落，忌脑力工作、决策投资、控制好情绪、避免争吵等。")}};
const DoubleCritical kPhysicalEmotion{
    QT_TRANSLATE_NOOP("Report", "体力情绪双临界日，"),
    {QT_TRANSLATE_NOOP("Report", "体力不佳、情绪低落，要注意身体避免生病，忌外出，避免与人发生争执。"),
     QT_TRANSLATE_NOOP("Report", "要注意身体健康，不宜外出、 办喜事等，控制好情绪，以免酿成苦果。"),
     QT_TRANSLATE_NOOP("Report", "今天体力低，忌外出、旅行、参加运动等，注意身体健康，控制好情绪、避免发生争吵。")}};

std::string doubleCriticalTip(const DoubleCritical& d, int age)
{
    const int band = age < 20 ? 0 : age < 40 ? 1 : 2;
    return tipPiece(d.heading) + tipPiece(d.byAge[band]);
}

// The order of the rules decides: with an intellect of 0, a relative value of -7 and an absolute
// one of 5, the rule for -6 answers before the milder one for -3. The last line is reached with a
// relative value from -2 to 2 and an absolute one of 4 or more.
const char* dayCharacter(const TipValues& v)
{
    const int i = v.intellect, p = v.physical, e = v.emotion, rc = v.relative, ac = v.absolute;
    // The rules read as a table; the first match wins.
    // clang-format off
    if (rc >= 9) return QT_TRANSLATE_NOOP("Report", "你状态最最好");
    if (rc <= -9) return QT_TRANSLATE_NOOP("Report", "你状态最最差");
    if (i == 10 && ac >= 8) return QT_TRANSLATE_NOOP("Report", "你最聪明");
    if (p == 10 && ac >= 8) return QT_TRANSLATE_NOOP("Report", "你精力最旺盛");
    if (e == 10 && ac >= 8) return QT_TRANSLATE_NOOP("Report", "你最高兴");
    if (ac <= 1) return QT_TRANSLATE_NOOP("Report", "万分危险");
    if (ac == 2) return QT_TRANSLATE_NOOP("Report", "比较危险");
    if (i == 0 && rc <= -6) return QT_TRANSLATE_NOOP("Report", "容易干愚蠢");
    if (p == 0 && rc <= -6) return QT_TRANSLATE_NOOP("Report", "容易出事故");
    if (e == 0 && rc <= -6) return QT_TRANSLATE_NOOP("Report", "容易缺乏理智");
    if (i == 0 && rc <= -3) return QT_TRANSLATE_NOOP("Report", "容易犯错误");
    if (p == 0 && rc <= -3) return QT_TRANSLATE_NOOP("Report", "容易生病");
    if (e == 0 && rc <= -3) return QT_TRANSLATE_NOOP("Report", "容易惹麻烦");
    if (i <= -9 && rc <= -3) return QT_TRANSLATE_NOOP("Report", "浑头浑脑");
    if (p <= -9 && rc <= -3) return QT_TRANSLATE_NOOP("Report", "懒惰无力");
    if (e <= -9 && rc <= -3) return QT_TRANSLATE_NOOP("Report", "精神萎靡");
    if (ac <= 3) return QT_TRANSLATE_NOOP("Report", "很糟糕");
    if (rc >= 6) return QT_TRANSLATE_NOOP("Report", "比较愉快");
    if (rc <= -6) return QT_TRANSLATE_NOOP("Report", "比较烦恼");
    if (rc >= 3) return QT_TRANSLATE_NOOP("Report", "愉快");
    if (rc <= -3) return QT_TRANSLATE_NOOP("Report", "较差");
    return QT_TRANSLATE_NOOP("Report", "平常");
    // clang-format on
}

// What follows each activity word.
std::string comma()
{
    return QCoreApplication::translate("Report", "，").toStdString();
}

}  // namespace

// Walks round the ten slots with a step that grows by one at each try, taken slots included. With
// n 10 and start 3 it picks slots 3, 7 and 2, since 7 plus 5 wraps to 2. The words are then joined
// in slot order: 2, 3, 7. The start must not be negative, as that could give a negative index.
std::string PickActivities(int n, int start, const ActivityGroup& group)
{
    // From any start the walk reaches six distinct slots, so never ask for more.
    const int count = std::min((n - 4) / 2, 6);
    // An n of 5 or less gives no words, 6 gives one and 10 gives three.
    if (count <= 0)
        return {};
    std::array<bool, 10> taken{};
    int pos = 0;
    int step = start;
    for (int k = 0; k < count; ++k) {
        do {
            pos = (pos + step) % 10;
            step += 1;
        } while (taken[pos]);
        taken[pos] = true;
    }
    const std::string separator = comma();
    std::string words;
    for (int slot = 0; slot < 10; ++slot)
        if (taken[slot])
            words += group[slot] + separator;
    return words;
}

std::string DailyTip(const TipValues& v, int age, DayNumber birth, const ActivityWords& words)
{
    if (age < 0)
        return {};
    // Tested before the pairs, as three zeros would also satisfy each pair test.
    if (v.intellect == 0 && v.physical == 0 && v.emotion == 0)
        return tipPiece(tripleCriticalSentence(age));
    if (v.intellect == 0 && v.physical == 0)
        return doubleCriticalTip(kIntellectPhysical, age);
    if (v.intellect == 0 && v.emotion == 0)
        return doubleCriticalTip(kIntellectEmotion, age);
    if (v.physical == 0 && v.emotion == 0)
        return doubleCriticalTip(kPhysicalEmotion, age);

    //: The day's character, as in 今天是愉快的一天。
    std::string tip = QCoreApplication::translate("Report", "今天是%1的一天。")
                          .arg(QCoreApplication::translate("Report", dayCharacter(v)))
                          .toStdString();
    // Maps -10..10 to 0..10 with the remainder dropped: -10 gives 0, both 0 and 1 give 5, and 2
    // gives 6, the first value above the middle.
    const int i = (v.intellect + 10) / 2;
    const int p = (v.physical + 10) / 2;
    const int e = (v.emotion + 10) / 2;
    const int rc = (v.relative + 10) / 2;
    // The sum sets the range of h: with s 20 and a birth of -50 the remainder by 21 is -9, and
    // adding 21 makes it 12.
    const int s = i + p + e + rc;
    // Wrapped into 0..s also for a birth before year 0, so the walk stays on the slots.
    const int h = ((s + birth) % (s + 1) + (s + 1)) % (s + 1);
    if (i > 5 || p > 5 || e > 5) {
        tip += QCoreApplication::translate("Report", "宜：").toStdString();
        tip += PickActivities(i, i + h, words[0]);
        tip += PickActivities(p, p + h, words[1]);
        tip += PickActivities(e, e + h, words[2]);
        // The fourth group needs a stronger day: rc - 2 gives a word from rc 8, a relative value
        // of 6, while 9 - rc does so up to rc 3. In between, neither list names this group.
        tip += PickActivities(rc - 2, e + h, words[3]);
    }
    if (i <= 5 || p <= 5 || e <= 5) {
        tip += QCoreApplication::translate("Report", "忌：").toStdString();
        // 11 - i mirrors the scale: i 0 asks for three words, i 5 for one and i 6 for none. So the
        // first three groups each appear in just one of the two lists.
        tip += PickActivities(11 - i, i + h, words[0]);
        tip += PickActivities(11 - p, p + h, words[1]);
        tip += PickActivities(11 - e, e + h, words[2]);
        tip += PickActivities(9 - rc, rc + h, words[3]);
    }
    // The last word ends the tip: its comma gives way to the full stop.
    const std::string separator = comma();
    if (tip.size() >= separator.size() && tip.compare(tip.size() - separator.size(), separator.size(), separator) == 0)
        tip.resize(tip.size() - separator.size());
    return tip + QCoreApplication::translate("Report", "。").toStdString();
}

}  // namespace orvanta
