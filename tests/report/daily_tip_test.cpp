#include "report/daily_tip.h"
#include "support/bracket_translator.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>
#include <opencc/opencc.h>

namespace orvanta {
namespace {

// Built before any test installs a translator, so these words are the plain Chinese ones. A test
// that wants translated words has to build its own set.
const ActivityWords kWords = designedActivityWords();

// The default age of 25 is past the special sentences for the first years of life, so tests of
// ordinary days can leave it out.
std::string tip(TipValues v, int age = 25, DayNumber birth = 730485)
{
    return DailyTip(v, age, birth, kWords);
}

// If s is shorter than the prefix, compare() sees fewer bytes and reports a difference, so a short
// or empty tip gives false.
bool startsWith(const std::string& s, const std::string& prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Counts matches that do not overlap. The part must not be empty: an empty one is found again at
// the same place, and the loop would not end.
int countOf(const std::string& s, const std::string& part)
{
    int n = 0;
    for (std::size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + part.size()))
        ++n;
    return n;
}

// A value of 10 yields three words and 6 yields one, while 5 and anything below yield none. The
// returned text ends with a comma, which is why a tip has to turn its last one into a full stop.
TEST(PickActivities, WalksTheSlotsAndListsThemInSlotOrder)
{
    EXPECT_EQ(PickActivities(10, 10, kWords[0]), "学习，考试，打麻将，");
    for (int group = 0; group < 4; ++group)
        EXPECT_EQ(PickActivities(6, 9, kWords[group]), kWords[group][9] + "，");
    EXPECT_EQ(PickActivities(5, 3, kWords[1]), "");
    EXPECT_EQ(PickActivities(-3, 3, kWords[1]), "");
}

// The count must not depend on where the walk starts, and a walk that did not stop would hang the
// test. A value of 11 gives no more than 10 does, and 30 is held to six words.
TEST(PickActivities, EndsFromEveryStartEvenWhenAskedForTooMany)
{
    for (int start = 0; start < 60; ++start) {
        EXPECT_EQ(countOf(PickActivities(11, start, kWords[2]), "，"), 3) << start;
        EXPECT_EQ(countOf(PickActivities(30, start, kWords[2]), "，"), 6) << start;
    }
}

struct SentenceCase {
    TipValues values;
    int age;
    const char* expected;  // the whole tip, or its start for ordinary days
};

class TipSentences : public ::testing::TestWithParam<SentenceCase> {};

// Only the start of the tip is compared, so the cases need not spell out the activity words that
// follow on ordinary days. The whole text is printed when a case fails.
TEST_P(TipSentences, ChooseTheSentenceByValuesAndAge)
{
    const SentenceCase& c = GetParam();
    const std::string text = tip(c.values, c.age);
    EXPECT_TRUE(startsWith(text, c.expected)) << text;
}

// These cases have at least two zeros among the first three values. The ages stand on both sides
// of each change of wording: 1 and 2, 29 and 30, 59 and 60 for three zeros; 19 and 20, or 39 and
// 40, for two. The value that is not zero may have either sign.
INSTANTIATE_TEST_SUITE_P(
    Critical, TipSentences,
    ::testing::Values(SentenceCase{{0, 0, 0, 0, 0}, 0, "感谢上苍赐予了你生命"},
                      SentenceCase{{0, 0, 0, 0, 0}, 1, "感谢上苍赐予了你生命"},
                      SentenceCase{{0, 0, 0, 0, 0}, 2, "三临界日，今天是一生中最最危险的日子"},
                      SentenceCase{{0, 0, 0, 0, 0}, 29, "三临界日，今天是一生中最最危险的日子"},
                      SentenceCase{{0, 0, 0, 0, 0}, 30, "三临界日，今天是一生中第二个最最危险的日子"},
                      SentenceCase{{0, 0, 0, 0, 0}, 59, "三临界日，今天是一生中第二个最最危险的日子"},
                      SentenceCase{{0, 0, 0, 0, 0}, 60, "你是如此的长寿"},
                      SentenceCase{{0, 0, 7, 9, 9}, 19, "智力体力双临界日，大脑反应迟钝、体力不佳"},
                      SentenceCase{{0, 0, -7, -9, 9}, 20, "智力体力双临界日，今天大脑迟钝、体力不佳"},
                      SentenceCase{{0, 5, 0, 1, 2}, 39, "智力情绪双临界日，今天智力低、情绪不佳"},
                      SentenceCase{{0, 5, 0, 1, 2}, 40, "智力情绪双临界日，大脑迟钝、情绪低落，忌脑力工作"},
                      SentenceCase{{3, 0, 0, 1, 2}, 40, "体力情绪双临界日，今天体力低，忌外出、旅行"},
                      SentenceCase{{3, 0, 0, 1, 2}, 25, "体力情绪双临界日，要注意身体健康，不宜外出、 办喜事等"}));

// Several cases differ just enough to move to another sentence. {4, -3, 2, 1, 3} is a bad day, and
// raising the last value to 4 makes it an ordinary one. A single zero beside two values of -9
// gives a harsher sentence than beside two of -5.
INSTANTIATE_TEST_SUITE_P(Character, TipSentences,
                         ::testing::Values(SentenceCase{{10, 10, 10, 10, 10}, 25, "今天是你状态最最好的一天。"},
                                           SentenceCase{{-10, -9, -9, -9, 9}, 25, "今天是你状态最最差的一天。"},
                                           SentenceCase{{10, 3, 5, 6, 8}, 25, "今天是你最聪明的一天。"},
                                           SentenceCase{{3, 10, 5, 6, 8}, 25, "今天是你精力最旺盛的一天。"},
                                           SentenceCase{{3, 5, 10, 6, 8}, 25, "今天是你最高兴的一天。"},
                                           SentenceCase{{1, 1, -1, 0, 1}, 25, "今天是万分危险的一天。"},
                                           SentenceCase{{3, 1, -2, 1, 2}, 25, "今天是比较危险的一天。"},
                                           SentenceCase{{0, -9, -9, -6, 6}, 25, "今天是容易干愚蠢的一天。"},
                                           SentenceCase{{-9, 0, -9, -6, 6}, 25, "今天是容易出事故的一天。"},
                                           SentenceCase{{-9, -9, 0, -6, 6}, 25, "今天是容易缺乏理智的一天。"},
                                           SentenceCase{{0, -5, -5, -3, 4}, 25, "今天是容易犯错误的一天。"},
                                           SentenceCase{{-5, 0, -5, -3, 4}, 25, "今天是容易生病的一天。"},
                                           SentenceCase{{-5, -5, 0, -3, 4}, 25, "今天是容易惹麻烦的一天。"},
                                           SentenceCase{{-9, 2, 1, -3, 4}, 25, "今天是浑头浑脑的一天。"},
                                           SentenceCase{{2, -9, 1, -3, 4}, 25, "今天是懒惰无力的一天。"},
                                           SentenceCase{{2, 1, -9, -3, 4}, 25, "今天是精神萎靡的一天。"},
                                           SentenceCase{{4, -3, 2, 1, 3}, 25, "今天是很糟糕的一天。"},
                                           SentenceCase{{7, 6, 5, 6, 6}, 25, "今天是比较愉快的一天。"},
                                           SentenceCase{{-7, -6, -5, -6, 6}, 25, "今天是比较烦恼的一天。"},
                                           SentenceCase{{4, 3, 2, 3, 4}, 25, "今天是愉快的一天。"},
                                           SentenceCase{{-4, -3, -2, -3, 4}, 25, "今天是较差的一天。"},
                                           SentenceCase{{4, -3, 2, 1, 4}, 25, "今天是平常的一天。"}));

// The age decides this before the values do: three zeros at age -1 give no tip at all, though they
// have a sentence of their own from age 0 on.
TEST(DailyTip, IsEmptyBeforeTheBirthYearAndGivenInIt)
{
    EXPECT_EQ(tip({0, 0, 0, 0, 0}, -1), "");
    EXPECT_EQ(tip({5, 5, 5, 5, 5}, -40), "");
    EXPECT_FALSE(tip({5, 5, 5, 5, 5}, 0).empty());
}

TEST(DailyTip, EverythingAtTheTopRecommendsAndWarnsOfNothing)
{
    const std::string text = tip({10, 10, 10, 10, 10});
    EXPECT_TRUE(startsWith(text, "今天是你状态最最好的一天。宜："));
    EXPECT_EQ(countOf(text, "忌："), 0);
    // Eleven words are recommended, and the last one ends in a full stop, so ten commas remain.
    // The opening sentence has none of its own to upset the count.
    EXPECT_EQ(countOf(text, "，"), 3 + 3 + 3 + 2 - 1);
    // The full stop 。 takes three bytes in UTF-8.
    EXPECT_EQ(text.substr(text.size() - 3), "。");
}

// Each sentence, word and mark of every kind of tip comes from the
// translation, the words too, and the tip keeps its shape in another language.
TEST(DailyTip, EverySentenceWordAndMarkComesThroughTranslation)
{
    // The translator has to be installed before the words are built, as they are translated at
    // that moment and not when a tip is put together.
    const testing::BracketTranslator translator("Report");
    const ActivityWords words = designedActivityWords();
    EXPECT_EQ(words[0][0], "[学习]");
    EXPECT_EQ(words[3][9], "[招财进宝]");
    // An empty slot stays empty and does not become a pair of brackets, so it can still be told
    // from a word.
    EXPECT_EQ(words[3][10], "");
    // The inner brackets show that the phrase is translated by itself and then placed into a
    // sentence that is translated too.
    EXPECT_TRUE(startsWith(DailyTip({10, 10, 10, 10, 10}, 25, 730485, words), "[今天是[你状态最最好]的一天。][宜：]["));
    EXPECT_EQ(DailyTip({0, 0, 7, 9, 9}, 19, 730485, words),
              "[智力体力双临界日，][大脑反应迟钝、体力不佳，学习考试不理想，外出、办事、运动等要小心。]");
    // These values fill both lists, with three words recommended and two to avoid.
    const std::string mixed = DailyTip({-6, 3, 8, 2, 6}, 25, 730485, words);
    EXPECT_NE(mixed.find("[忌：]"), std::string::npos) << mixed;
    EXPECT_EQ(mixed.substr(mixed.size() - 5), "[。]") << mixed;
    EXPECT_EQ(countOf(mixed, "][，]["), 4) << mixed;  // five words, the last one without its comma

    int tips = 0;
    // The steps give 11 × 5 × 5 × 7 × 5 × 6 = 57750 tips, with ages from the first year of life to
    // old age.
    for (int i = -10; i <= 10; i += 2)
        for (int p = -10; p <= 10; p += 5)
            for (int e = -10; e <= 10; e += 5)
                for (int rc = -10; rc <= 10; rc += 3)
                    for (int ac : {0, 2, 3, 8, 10})
                        for (int age : {0, 19, 25, 45, 70}) {
                            // The birth day shifts with the product of two values, from 100 days
                            // before the usual one to 100 after it, so the sweep does not rest on
                            // one birth date.
                            const std::string text = DailyTip({i, p, e, rc, ac}, age, 730485 + i * p, words);
                            // An assertion, so the sweep stops at the first bad tip and does not
                            // print thousands of them.
                            ASSERT_TRUE(testing::translatedThroughout(QString::fromStdString(text))) << text;
                            ++tips;
                        }
    // Guards the sweep itself: if a changed loop bound left it nearly empty, the test would
    // otherwise pass without checking much.
    EXPECT_GT(tips, 10000);
}

// A tip put together from its translated pieces reads as the whole tip
// converted at once would: a place's words do not change across a piece's
// edge. Over a table of values, ages and birth days, for Taiwan and Hong Kong.
struct Place {
    const char* translations;
    const char* conversion;
};

class TraditionalTips : public ::testing::TestWithParam<Place> {};

TEST_P(TraditionalTips, ReadAsTheWholeTipConverted)
{
    const opencc::SimpleConverter converter(GetParam().conversion);
    std::vector<std::pair<std::string, TipValues>> simplified;
    for (int i = -10; i <= 10; i += 4)
        for (int p = -10; p <= 10; p += 5)
            for (int e = -10; e <= 10; e += 5)
                for (int rc : {-9, 0, 5})
                    for (int ac : {0, 3, 8, 10})
                        simplified.push_back({tip({i, p, e, rc, ac}, 25, 730485 + i * 7 + e), {i, p, e, rc, ac}});
    QTranslator translator;
    ASSERT_TRUE(translator.load(QString::fromLatin1(GetParam().translations)));
    QCoreApplication::installTranslator(&translator);
    const ActivityWords words = designedActivityWords();
    int differing = 0;
    for (const auto& [whole, values] : simplified) {
        const int i = values.intellect, e = values.emotion;
        const std::string pieces = DailyTip(values, 25, 730485 + i * 7 + e, words);
        EXPECT_EQ(pieces, converter.Convert(whole)) << whole;
        differing += pieces != whole;
    }
    for (int age : {0, 19, 25, 45, 70})
        for (const TipValues critical :
             {TipValues{0, 0, 0, 9, 9}, TipValues{0, 0, 7, 9, 9}, TipValues{0, 7, 0, 9, 9}, TipValues{7, 0, 0, 9, 9}}) {
            const std::string pieces = DailyTip(critical, age, 730485, words);
            QCoreApplication::removeTranslator(&translator);
            const std::string whole = DailyTip(critical, age, 730485, designedActivityWords());
            QCoreApplication::installTranslator(&translator);
            EXPECT_EQ(pieces, converter.Convert(whole)) << whole;
        }
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(differing, int(simplified.size())) << "a tip came out in Simplified characters";
}

INSTANTIATE_TEST_SUITE_P(Places, TraditionalTips,
                         ::testing::Values(Place{":/translations/orvanta_zh_TW.qm", "s2twp.json"},
                                           Place{":/translations/orvanta_zh_HK.qm", "s2hk.json"}));

struct ListCase {
    TipValues values;
    int recommended;  // words after "宜："
    int avoided;      // words after "忌："
};

class TipLists : public ::testing::TestWithParam<ListCase> {};

TEST_P(TipLists, HoldAsManyWordsAsTheValuesAsk)
{
    const std::string text = tip(GetParam().values);
    // The colon is part of the search because 宜 also occurs inside sentences, as in 不宜.
    const std::size_t yi = text.find("宜：");
    const std::size_t ji = text.find("忌：");
    const std::size_t end = text.size();
    // Every word is followed by "，", except the tip's last word, followed by "。".
    auto words = [&](std::size_t from, std::size_t to) {
        // With {-6, 3, 8, 2, 6}, the first list stops where 忌： begins and its three commas mean
        // three words. The second runs to the end of the tip, so its one comma and the closing
        // full stop mean two.
        return countOf(text.substr(from, to - from), "，") + (to == end ? 1 : 0);
    };
    // A missing mark means an empty list, and the check for npos has to come first, since substr()
    // throws when it starts past the end. The recommended list, when present, comes before the one
    // to avoid and ends at its mark or at the end of the tip.
    EXPECT_EQ(yi == std::string::npos ? 0 : words(yi, ji == std::string::npos ? end : ji), GetParam().recommended)
        << text;
    EXPECT_EQ(ji == std::string::npos ? 0 : words(ji, end), GetParam().avoided) << text;
}

// i' = (i + 10) / 2 and so on: 2 or more gives 6 or more.
INSTANTIATE_TEST_SUITE_P(Values, TipLists,
                         ::testing::Values(ListCase{{10, 10, 10, 10, 10}, 11, 0},  // 3+3+3+2
                                           ListCase{{6, 2, 4, 4, 5}, 2 + 1 + 1, 0},
                                           ListCase{{-10, -10, -10, -10, 10}, 0, 3 + 3 + 3 + 2},
                                           ListCase{{-6, 3, 8, 2, 6}, 1 + 2, 2},
                                           ListCase{{2, -4, -10, -4, 6}, 1, 2 + 3 + 1}));

}  // namespace
}  // namespace orvanta
