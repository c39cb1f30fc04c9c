// GBK text, as the people file and the status bars count it.
#include "platform/text/gbk.h"

#include <gtest/gtest.h>

namespace orvanta {
namespace {

TEST(Gbk, ChineseTakesTwoBytesAndRoundTrips)
{
    const QString text = QStringLiteral("2024年 星期日");
    const QByteArray bytes = toGbk(text);
    EXPECT_EQ(bytes.size(), 4 + 2 + 1 + 6);
    EXPECT_EQ(fromGbk(bytes), text);
}

}  // namespace
}  // namespace orvanta
